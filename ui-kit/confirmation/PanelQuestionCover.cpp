#include "ui-kit/confirmation/PanelQuestionCover.h"

#include <QWidget>

#include "ui-kit/accessibility/AccessibleHiding.h"

namespace quillon {

void PanelQuestionCover::add(QWidget* content, QAccessible::Role role) {
    AccessibleHiding::allow(content, role);
    content_.append({content, content->testAttribute(Qt::WA_TransparentForMouseEvents)});
    if (covered_) apply(true);
}

void PanelQuestionCover::cover() {
    if (covered_) return;
    covered_ = true;
    // The window's focus, not the application's: a panel asks while it is not active too.
    focusBefore_ = panel_ ? panel_->window()->focusWidget() : nullptr;
    apply(true);
}

void PanelQuestionCover::uncover() {
    if (!covered_) return;
    covered_ = false;
    apply(false);
    QWidget* target = focusBefore_;
    focusBefore_ = nullptr;
    if (!target || !target->isVisible() || !target->isEnabled()) target = panel_;
    if (target) target->setFocus(Qt::OtherFocusReason);
}

void PanelQuestionCover::apply(bool covered) {
    for (const Content& content : content_) {
        if (!content.widget) continue;
        // Disabled, the content takes no keys and its controls refuse accessibility actions;
        // withdrawn, a screen reader passes over it.
        content.widget->setAttribute(Qt::WA_TransparentForMouseEvents, covered || content.passesClicks);
        content.widget->setEnabled(!covered);
        AccessibleHiding::setHidden(content.widget, covered);
    }
}

}  // namespace quillon
