/*
 * Holds what a status item shows and passes each real change to a virtual hook for the backend:
 * changed() with an Aspect, or menuChanged() and squareFormChanged(). The value is stored before
 * the hook runs, so the backend can read the new state from the getters. Setters that affect the
 * natural width also drop its cached value, which fittingSize() works out again when next asked.
 */
#include "platform/menubar/StatusButton.h"

#include <QFontDatabase>
#include <QMenu>
#include <QWidget>

namespace quillon {

StatusButton::StatusButton(double barThickness, QObject* parent)
    : QObject(parent), thickness_(barThickness), font_(defaultFont()) {}

StatusButton::~StatusButton() {
    // The QPointer is null if something else, such as a parent widget, has already deleted the
    // view; deleting null does nothing.
    delete contentView_.data();
}

QFont StatusButton::defaultFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(13);
    return font;
}

void StatusButton::setImage(const StatusImage& image) {
    if (image_.sameAs(image)) return;
    image_ = image;
    // Negative means not measured. It is reset before changed(), because the hook may ask for
    // fittingSize() at once.
    fittingWidth_ = -1;
    changed(Aspect::image);
}

void StatusButton::setImagePosition(ImagePosition position) {
    if (imagePosition_ == position) return;
    imagePosition_ = position;
    fittingWidth_ = -1;
    changed(Aspect::imagePosition);
}

void StatusButton::setTitle(const StatusItemTitle& title) {
    if (title_ == title) return;
    title_ = title;
    fittingWidth_ = -1;
    changed(Aspect::title);
}

void StatusButton::setFont(const QFont& font) {
    if (font_ == font) return;
    font_ = font;
    fittingWidth_ = -1;
    changed(Aspect::font);
}

void StatusButton::setToolTip(const QString& text) {
    if (toolTip_ == text) return;
    toolTip_ = text;
    changed(Aspect::toolTip);
}

void StatusButton::setAccessibilityLabel(const QString& text) {
    if (accessibilityLabel_ == text) return;
    accessibilityLabel_ = text;
    changed(Aspect::accessibility);
}

void StatusButton::setAccessibilityHelp(const QString& text) {
    if (accessibilityHelp_ == text) return;
    accessibilityHelp_ = text;
    changed(Aspect::accessibility);
}

void StatusButton::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    changed(Aspect::highlight);
}

void StatusButton::setContentView(QWidget* view) {
    if (contentView_ == view) return;
    QWidget* previous = contentView_.data();
    contentView_ = view;
    // The backend hears of the new view while the old one still exists, so it can detach the old
    // one first. deleteLater() then keeps that widget valid until control is back in the event
    // loop.
    changed(Aspect::contentView);
    if (previous) {
        previous->hide();
        previous->deleteLater();
    }
}

void StatusButton::setMarquee(const std::optional<StatusMarquee>& marquee) {
    // The first test makes sure both are present or both absent, so marquee_ holds a value
    // whenever it is dereferenced.
    if (marquee_.has_value() == marquee.has_value() && (!marquee || marquee_->sameAs(*marquee))) return;
    marquee_ = marquee;
    changed(Aspect::marquee);
}

void StatusButton::setMarqueeColumn(int column) {
    if (marqueeColumn_ == column) return;
    marqueeColumn_ = column;
    // Without a band the column is only stored; a band set later starts from it.
    if (marquee_) changed(Aspect::marqueeColumn);
}

QMenu* StatusButton::menu() const {
    return menu_.data();
}

void StatusButton::setMenu(QMenu* menu) {
    if (menu_ == menu) return;
    menu_ = menu;
    menuChanged();
}

void StatusButton::setSquareForm(const std::optional<StatusSquareForm>& form) {
    if (squareForm_.has_value() == form.has_value() &&
        (!form || (squareForm_->key == form->key && squareForm_->text == form->text))) {
        return;
    }
    squareForm_ = form;
    squareFormChanged();
}

StatusCellContent StatusButton::cellContent() const {
    StatusCellContent content;
    content.imageSize = image_.size();
    content.title = title_;
    content.font = font_;
    content.position = imagePosition_;
    return content;
}

QSizeF StatusButton::fittingSize() const {
    if (fittingWidth_ < 0) {
        // Bounds of zero width will do here, since cellSize depends on the content alone and the
        // bounds only place the rectangles.
        fittingWidth_ = layoutStatusCell(cellContent(), QRectF(0, 0, 0, thickness_)).cellSize.width();
    }
    return {fittingWidth_, thickness_};
}

void StatusButton::performClick() {
    emit clicked(StatusClick{});
}

}  // namespace quillon
