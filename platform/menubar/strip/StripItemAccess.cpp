/*
 * Gives assistive technology a real button for a painted strip item, passing its clicks on to the
 * status button and copying that button's texts in refresh.
 */
#include "platform/menubar/strip/StripItemAccess.h"

#include "platform/menubar/StatusButton.h"

namespace quillon::strip {

StripItemAccess::StripItemAccess(StatusButton& button, QWidget* strip) : QAbstractButton(strip), button_(&button) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The QPointer turns null when the status button is destroyed, so a late press does
        // nothing.
        if (button_) button_->performClick();
    });
    refresh();
}

void StripItemAccess::refresh() {
    if (!button_) return;
    const QString label = button_->accessibilityLabel();
    setAccessibleName(label.isEmpty() ? button_->toolTip() : label);
    setAccessibleDescription(button_->accessibilityHelp());
}

void StripItemAccess::paintEvent(QPaintEvent*) {}

}  // namespace quillon::strip
