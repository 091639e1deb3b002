/*
 * Wraps one status item of the bar: it forwards the button's clicks and hover to the owner and
 * answers where the item sits on screen. The item is reached through statusItem() and button(),
 * which give null once the slot is removed, so the geometry queries then report nothing. Frames
 * arrive in y-down coordinates and are converted to y-up for results and log fields. remove() ends
 * the slot's use for good and also runs from the destructor if it has not been called before.
 */
#include "shell/menubar/MenuBarSlot.h"

#include <algorithm>

#include "platform/foundation/TextFormat.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "shell/menubar/GeometryText.h"
#include "shell/menubar/StatusItemHoverRegion.h"

namespace quillon {

MenuBarSlot::MenuBarSlot(StatusBar& bar, const QString& name, StatusItemPlacement placement)
    : bar_(bar), name_(name), item_(bar.createItem(name, StatusItemLength::square, placement)) {
    StatusButton* owned = button();
    // Without a button there is nothing to connect, and the slot stays usable but gets no clicks
    // or hover.
    if (!owned) return;
    connections_.append(
        connect(owned, &StatusButton::clicked, this, [this](const StatusClick& click) { clicked(click); }));
    connections_.append(
        connect(owned, &StatusButton::hoverEntered, this, [this](quint64 window) { mouseEntered(window); }));
    connections_.append(connect(owned, &StatusButton::hoverExited, this, [this](quint64) { mouseExited(); }));
}

MenuBarSlot::~MenuBarSlot() {
    if (!removed_) {
        // Replaced by a no-op rather than cleared, because remove() calls it unconditionally and
        // calling an empty std::function throws.
        nativeHoverChanged = [](bool) {};  // the owner may already be gone
        remove();
    }
}

StatusItem* MenuBarSlot::statusItem() const {
    return removed_ ? nullptr : item_.data();
}

StatusButton* MenuBarSlot::button() const {
    const StatusItem* item = statusItem();
    return item ? item->button() : nullptr;
}

bool MenuBarSlot::isVisible() const {
    const StatusItem* item = statusItem();
    return item && item->isVisible();
}

void MenuBarSlot::rename(const QString& name) {
    // The name is kept even when there is no item left to pass it to.
    name_ = name;
    if (StatusItem* item = statusItem()) item->setAutosaveName(name);
}

void MenuBarSlot::invoke() {
    activate();
}

void MenuBarSlot::clicked(const StatusClick& click) {
    if (removed_) return;
    if (click.kind == StatusClick::Kind::primary) {
        invoke();
    } else {
        secondaryActivate();
    }
}

void MenuBarSlot::mouseEntered(quint64 windowNumber) {
    if (removed_ || !isVisible()) return;
    const StatusButton* owned = button();
    const std::optional<StatusItemWindow> window = owned ? owned->window() : std::nullopt;
    // The event carries the number of the window it came from; one that does not match the
    // button's present window is stale and must not start a hover.
    if (!window || window->number != windowNumber) return;
    nativeHoverChanged(true);
}

void MenuBarSlot::mouseExited() {
    // Unlike entering, leaving is reported without checks, so a hover cannot stay on because the
    // item was hidden or its window changed meanwhile.
    nativeHoverChanged(false);
}

void MenuBarSlot::remove() {
    if (removed_) return;
    // Set first, so that a hover handler calling back into the slot finds it already removed and a
    // nested remove() returns at once.
    removed_ = true;
    nativeHoverChanged(false);
    // The button's signals are cut before the item is taken off the bar, so nothing emitted during
    // removal reaches this slot.
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
    if (item_) bar_.removeItem(item_.data());
    item_ = nullptr;
}

std::optional<QRectF> MenuBarSlot::screenFrame() const {
    if (!isVisible()) return std::nullopt;
    const StatusButton* owned = button();
    if (!owned) return std::nullopt;
    const std::optional<StatusItemWindow> window = owned->window();
    // The negated comparisons also turn away a NaN width or height, which a plain "<= 0" would let
    // through.
    if (!window || !window->visible || !(window->frame.width() > 0) || !(window->frame.height() > 0)) {
        return std::nullopt;
    }
    const std::optional<QRectF> onScreen = owned->convertToScreen(owned->bounds());
    if (!onScreen) return std::nullopt;
    return bar_.coordinates().toYUp(*onScreen);
}

double MenuBarSlot::menuBarHeight() const {
    const double thickness = bar_.thickness();
    const StatusButton* owned = button();
    const std::optional<StatusItemWindow> window = owned ? owned->window() : std::nullopt;
    // With no screen to measure against, only the bar's own thickness counts, raised to zero if
    // negative.
    if (!window || !window->screen) return std::max(0.0, thickness);
    const ScreenInfo& screen = *window->screen;
    // In y-down terms the band is the visible frame's top minus the screen's top.
    const double band = screen.visibleFrame.y() - screen.frame.y();
    // The largest value wins: thickness 24, an inset of 32 and a visible frame starting 37 below
    // the screen's top give 37. Subtracting the screen's own top keeps this right for a screen
    // placed below another, where 1104 - 1080 gives 24.
    return std::max({0.0, thickness, screen.topSafeAreaInset, band});
}

std::optional<StatusItemAnchor> MenuBarSlot::anchor() const {
    if (!isVisible()) return std::nullopt;
    return statusItemAnchor(button(), bar_);
}

std::optional<QString> MenuBarSlot::menuBarAnchorRejection() const {
    // A bar that does not report geometry is judged by the anchor found for the item, since the
    // button's own frame cannot be relied on there. The other path uses that frame together with
    // the menu bar height.
    if (!bar_.reportsGeometry()) {
        if (!isVisible() || !button()) return anchorRejection::unavailableButton;
        const std::optional<StatusItemAnchor> found = anchor();
        if (!found) return anchorRejection::missingScreen;
        return StatusItemHoverRegion::trayRejectionReason(found->rect, found->screen.frame, found->screen.visibleFrame);
    }
    const std::optional<QRectF> frame = screenFrame();
    if (!frame) return anchorRejection::unavailableButton;
    // button() needs no null check here, because screenFrame() has a value only when there is a
    // button.
    const std::optional<StatusItemWindow> window = button()->window();
    std::optional<QRectF> screenFrameUp;
    // An unknown screen stays empty and is passed on, leaving the verdict to rejectionReason.
    if (window && window->screen) screenFrameUp = bar_.coordinates().toYUp(window->screen->frame);
    return StatusItemHoverRegion::rejectionReason(*frame, screenFrameUp, menuBarHeight());
}

LogFields MenuBarSlot::anchorDiagnosticFields(QPointF pointer) const {
    LogFields fields;
    fields[QStringLiteral("pointer")] = pointText(pointer);
    fields[QStringLiteral("menu_bar_height")] = QString::fromStdString(shortestDecimal(menuBarHeight()));
    // A field is written only when its value is known, so a missing key in the record itself tells
    // which lookup failed.
    if (const std::optional<QRectF> frame = screenFrame()) {
        fields[QStringLiteral("button_frame")] = rectText(*frame);
        fields[QStringLiteral("pointer_inside_button")] = flagText(StatusItemHoverRegion::rectContains(*frame, pointer));
    }
    const StatusButton* owned = button();
    const std::optional<StatusItemWindow> window = owned ? owned->window() : std::nullopt;
    if (window) {
        const YUpCoordinates coordinates = bar_.coordinates();
        fields[QStringLiteral("anchor_window_frame")] = rectText(coordinates.toYUp(window->frame));
        fields[QStringLiteral("anchor_window_number")] = QString::number(window->number);
        fields[QStringLiteral("anchor_window_on_active_space")] = flagText(window->onActiveDesktop);
        if (window->screen) {
            fields[QStringLiteral("screen_frame")] = rectText(coordinates.toYUp(window->screen->frame));
            fields[QStringLiteral("screen_visible_frame")] = rectText(coordinates.toYUp(window->screen->visibleFrame));
        }
    }
    // Runs last on purpose: the anchor's screen replaces any screen fields written from the window
    // above, so they match the anchor_frame logged beside them.
    if (!bar_.reportsGeometry()) {
        if (const std::optional<StatusItemAnchor> found = anchor()) {
            const YUpCoordinates coordinates = bar_.coordinates();
            fields[QStringLiteral("anchor_source")] = anchorSourceText(found->source);
            fields[QStringLiteral("anchor_frame")] = rectText(coordinates.toYUp(found->rect));
            fields[QStringLiteral("screen_frame")] = rectText(coordinates.toYUp(found->screen.frame));
            fields[QStringLiteral("screen_visible_frame")] = rectText(coordinates.toYUp(found->screen.visibleFrame));
        }
    }
    return fields;
}

}  // namespace quillon
