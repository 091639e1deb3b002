/*
 * Connects the alert to a status button through a QPointer, which turns null when the button is
 * destroyed, so both methods test it.
 */
#include "reminders/menubar/StatusButtonAlertSink.h"

namespace quillon {

QFont StatusButtonAlertSink::alertFont() const {
    return button_ ? button_->font() : StatusButton::defaultFont();
}

void StatusButtonAlertSink::showAlertPicture(const StatusImage& picture) {
    if (!button_) return;
    if (!button_->title().isEmpty()) button_->setTitle(StatusItemTitle());
    button_->setImagePosition(ImagePosition::imageOnly);
    button_->setImage(picture);
}

}  // namespace quillon
