/*
 * Passes the motto view's frames to the motto slot's button and answers its questions from the bar
 * and the status items. The slot is looked up afresh on each call, because a rebuild replaces it
 * and a stored pointer would go stale. While there is no slot or button, drawing calls do nothing
 * and availability is false. showMarquee() must come before moveMarquee(), since it sets the
 * column shift that the later moves add.
 */
#include "shell/menubar/MottoStatusItemSink.h"

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/MenuBarSlot.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/MenuBarStatusItems.h"

namespace quillon {

bool MottoStatusItemSink::isAvailable() const {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    return slot && slot->button() && slot->isVisible();
}

void MottoStatusItemSink::show(const StatusImage& picture, const QRectF& ink) {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    if (!slot) return;
    MenuBarSpacing::show(MenuBarSpacing::Layout{picture, ink}.image(), ink.width(), *slot,
                         items_.titles().lockedWidth(SettingsModule::motto));
    // A still picture ends the band that an earlier showMarquee() may have left running over the
    // item.
    if (StatusButton* button = slot->button()) button->setMarquee(std::nullopt);
}

void MottoStatusItemSink::describe(const QString& toolTip, const QString& accessibilityLabel) {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    StatusButton* button = slot ? slot->button() : nullptr;
    if (!button) return;
    button->setToolTip(toolTip);
    button->setAccessibilityLabel(accessibilityLabel);
}

bool MottoStatusItemSink::runsMarquee() const {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    return slot && slot->button() && slot->button()->supportsMarquee();
}

void MottoStatusItemSink::showMarquee(const StatusImage& picture, const QRectF& ink, const StatusMarquee& band,
                                      int column) {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    if (!slot) return;
    const MenuBarSpacing::Layout layout{picture, ink};
    MenuBarSpacing::show(layout.image(), ink.width(), *slot, items_.titles().lockedWidth(SettingsModule::motto));
    StatusButton* button = slot->button();
    if (!button) return;
    // The spacing layout can move the picture inside the item image, so the view's columns need
    // this shift: with a source column of 3, column 10 becomes 13, and a later moveMarquee(11)
    // sets 14.
    marqueeShift_ = layout.sourceColumn();
    button->setMarqueeColumn(column + marqueeShift_);
    button->setMarquee(layout.marquee(band));
}

void MottoStatusItemSink::moveMarquee(int column) {
    MenuBarSlot* slot = items_.menuBar().slot(SettingsModule::motto);
    if (StatusButton* button = slot ? slot->button() : nullptr) button->setMarqueeColumn(column + marqueeShift_);
}

std::optional<QRectF> MottoStatusItemSink::inkBounds(const QImage& image) const {
    return MenuBarSpacing::inkBounds(image);
}

double MottoStatusItemSink::scale() const { return bar_.largestScale(); }

bool MottoStatusItemSink::pointerInside() const {
    // The pointer has to lie over the item's frame and the motto item must also be the one last
    // entered, so a missing enter report gives false.
    const QPointF pointer = bar_.coordinates().toYUp(bar_.mouseLocation());
    return items_.menuBar().module(pointer, true) == SettingsModule::motto;
}

bool MottoStatusItemSink::reportsHover() const {
    return bar_.reportsHover();
}

bool MottoStatusItemSink::showsMotion() const {
    return bar_.showsMotion();
}

bool MottoStatusItemSink::isWidthLocked() const {
    return items_.titles().lockedWidth(SettingsModule::motto).has_value();
}

}  // namespace quillon
