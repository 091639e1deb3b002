#include "platform/menubar/tray/SwitchingStatusItem.h"

namespace quillon {

SwitchingStatusButton::SwitchingStatusButton(double thickness, SwitchingStatusItem& item)
    : StatusButton(thickness, &item) {}

// Without a target there is no place on screen, so this and the questions below answer with an
// empty or missing value.
QRectF SwitchingStatusButton::bounds() const {
    return target_ ? target_->bounds() : QRectF();
}

std::optional<QRectF> SwitchingStatusButton::convertToScreen(const QRectF& rect) const {
    return target_ ? target_->convertToScreen(rect) : std::nullopt;
}

std::optional<StatusItemWindow> SwitchingStatusButton::window() const {
    return target_ ? target_->window() : std::nullopt;
}

std::optional<StatusItemPlace> SwitchingStatusButton::reportedPlace() const {
    return target_ ? target_->reportedPlace() : std::nullopt;
}

bool SwitchingStatusButton::supportsMarquee() const {
    return target_ && target_->supportsMarquee();
}

void SwitchingStatusButton::attach(StatusButton* target) {
    for (const QMetaObject::Connection& connection : connections_) disconnect(connection);
    connections_.clear();
    target_ = target;
    if (!target) return;
    for (Aspect aspect : {Aspect::font, Aspect::image, Aspect::imagePosition, Aspect::title, Aspect::toolTip,
                          Aspect::accessibility, Aspect::highlight, Aspect::marquee, Aspect::marqueeColumn,
                          Aspect::contentView}) {
        write(aspect);
    }
    // The menu and the square form are not among the aspects, so their own hooks copy them.
    menuChanged();
    squareFormChanged();
    connections_.append(connect(target, &StatusButton::clicked, this, &StatusButton::clicked));
    connections_.append(connect(target, &StatusButton::hoverEntered, this, &StatusButton::hoverEntered));
    connections_.append(connect(target, &StatusButton::hoverExited, this, &StatusButton::hoverExited));
}

void SwitchingStatusButton::changed(Aspect aspect) {
    write(aspect);
}

// Reads the value from this button and takes only its kind, so the same code serves a single
// change and the full copy in attach.
void SwitchingStatusButton::write(Aspect aspect) {
    if (!target_) return;
    switch (aspect) {
    case Aspect::image: target_->setImage(image()); return;
    case Aspect::imagePosition: target_->setImagePosition(imagePosition()); return;
    case Aspect::title: target_->setTitle(title()); return;
    case Aspect::font: target_->setFont(font()); return;
    case Aspect::toolTip: target_->setToolTip(toolTip()); return;
    case Aspect::accessibility:
        // One aspect covers two texts, so both are written whichever of them changed.
        target_->setAccessibilityLabel(accessibilityLabel());
        target_->setAccessibilityHelp(accessibilityHelp());
        return;
    case Aspect::highlight: target_->setHighlighted(isHighlighted()); return;
    // The view is owned by whichever button has it last; this one keeps a guarded pointer.
    case Aspect::contentView: target_->setContentView(contentView()); return;
    case Aspect::marquee: target_->setMarquee(marquee()); return;
    case Aspect::marqueeColumn: target_->setMarqueeColumn(marqueeColumn()); return;
    }
}

void SwitchingStatusButton::menuChanged() {
    if (target_) target_->setMenu(menu());
}

void SwitchingStatusButton::squareFormChanged() {
    if (target_) target_->setSquareForm(squareForm());
}

SwitchingStatusItem::SwitchingStatusItem(const QString& autosaveName, double length, double thickness)
    : StatusItem(autosaveName, length), button_(new SwitchingStatusButton(thickness, *this)) {}

// Copies the item's own values first and then lets the button do the same with its target. A
// hidden item is therefore hidden in the new bar too, as visibility is written even when it never
// changed since the last attach.
void SwitchingStatusItem::attach(StatusItem* target) {
    target_ = target;
    if (!target) {
        button_->attach(nullptr);
        return;
    }
    target->setAutosaveName(autosaveName());
    target->setVisible(isVisible());
    target->setLength(length());
    button_->attach(target->button());
}

// The hooks from here on write the current value through; without a target it stays in the item
// until attach.
void SwitchingStatusItem::autosaveNameChanged(const QString&) {
    if (target_) target_->setAutosaveName(autosaveName());
}

void SwitchingStatusItem::visibilityChanged() {
    if (target_) target_->setVisible(isVisible());
}

void SwitchingStatusItem::lengthChanged() {
    if (target_) target_->setLength(length());
}

}  // namespace quillon
