/*
 * Ties a status item and its button to the strip. Values live in the shared bases, the button's
 * geometry is worked out on request from the slot the bar holds, and changes go up to the bar,
 * which lays out or repaints. Both classes hold plain references to the bar, so it must outlive
 * their use.
 */
#include "platform/menubar/strip/StripStatusItem.h"

#include "platform/menubar/strip/StripMetrics.h"
#include "platform/menubar/strip/StripStatusBar.h"

namespace quillon {

StripStatusButton::StripStatusButton(StripStatusBar& bar, StripStatusItem& item)
    : StatusButton(strip::thickness, &item), bar_(bar), item_(item) {}

QRectF StripStatusButton::bounds() const {
    return QRectF(0, 0, bar_.slotRect(&item_).width(), strip::thickness);
}

std::optional<QRectF> StripStatusButton::convertToScreen(const QRectF& rect) const {
    // Button coordinates start at the slot's corner: with the strip at x 1500 and the slot at 40,
    // the button's x 5 is 1545 on screen.
    const QPointF origin = bar_.stripOrigin() + bar_.slotRect(&item_).topLeft();
    return rect.translated(origin);
}

std::optional<StatusItemWindow> StripStatusButton::window() const {
    StatusItemWindow window;
    window.visible = bar_.isShown(&item_);
    window.frame = bar_.slotRect(&item_).translated(bar_.stripOrigin());
    window.number = bar_.windowNumber();
    window.onActiveDesktop = true;  // the strip is sticky
    window.screen = bar_.mainScreen();
    window.level = kStatusWindowLevel;
    return window;
}

StatusImage StripStatusButton::drawableImage(const QColor& ink) {
    if (!image().isTemplate || image().isNull()) return image();
    return StatusImage{tint_.tinted(image().image, ink), false};
}

const QImage& StripStatusButton::drawableMarquee(const QColor& ink) {
    // Returned by reference, so the empty image has to outlive the call.
    static const QImage none;
    if (!marquee()) return none;
    return marqueeTint_.tinted(marquee()->segment, ink);
}

void StripStatusButton::changed(Aspect aspect) {
    bar_.buttonChanged(&item_, aspect);
}

StripStatusItem::StripStatusItem(StripStatusBar& bar, const QString& autosaveName, double length)
    : StatusItem(autosaveName, length), bar_(bar), button_(new StripStatusButton(bar, *this)) {}

strip::StripItemAccess* StripStatusItem::makeAccess(QWidget* strip) {
    // The QPointer turns null when the access object is destroyed, and the next call then makes a
    // new one.
    if (!access_) access_ = new strip::StripItemAccess(*button_, strip);
    return access_;
}

void StripStatusItem::visibilityChanged() {
    bar_.itemGeometryChanged(this);
}

void StripStatusItem::lengthChanged() {
    bar_.itemGeometryChanged(this);
}

}  // namespace quillon
