#pragma once
// Withdraws a widget from assistive technology while it stays on screen: a hint line
// that only fades out, or the content that stays drawn, dimmed, behind a modal question.
// While withdrawn the widget's accessible node reads as invisible, without a name,
// actions or children, so a screen reader meets nothing of it or of what it holds.
//
// A widget takes part once `allow` has been called on it, as it is built, before it is
// first shown (assistive tools keep the node they were first given). Its node then has
// `role`, and a label's name is its text unless an accessible name is set, as for any label.
#include <QAccessible>

class QWidget;

namespace quillon::AccessibleHiding {

void allow(QWidget* widget, QAccessible::Role role);
// Withdraws the widget (true) or gives it back (false); tells assistive tools of the change.
void setHidden(QWidget* widget, bool hidden);
bool isHidden(const QWidget* widget);

}  // namespace quillon::AccessibleHiding
