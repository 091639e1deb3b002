/*
 * Stacks a draft editor and its limit message in one fixed-size widget. Changing the editor or the
 * invalid state lays the frame out again at the last width given, which is 0 until the first
 * relayout. The editor's height is read at layout time, so whoever resizes the editor must call
 * relayout afterwards.
 */
#include "todo-panel/drafts/TodoDraftValidationFrame.h"

#include <QAccessible>
#include <cmath>

#include "todo-panel/model/TodoDraftText.h"
#include "ui-kit/controls/InputValidationMessage.h"

namespace quillon {

TodoDraftValidationFrame::TodoDraftValidationFrame(QWidget* parent)
    : QWidget(parent), message_(new InputValidationMessage(TodoDraftText::limitMessage(), this)) {
    message_->setObjectName(QStringLiteral("todo-draft-validation"));
    message_->hide();
}

void TodoDraftValidationFrame::setEditor(QWidget* editor) {
    editor_ = editor;
    if (editor) {
        editor->setParent(this);
        editor->move(0, 0);
        editor->show();
    }
    relayout(width_);
}

void TodoDraftValidationFrame::setInvalid(bool invalid) {
    if (invalid_ == invalid) return;
    invalid_ = invalid;
    message_->setVisible(invalid);
    relayout(width_);
    if (invalid) {
        // Screen readers hear the message as it appears.
        QAccessibleEvent alert(message_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void TodoDraftValidationFrame::relayout(double width) {
    width_ = width;
    const int editorHeight = editor_ ? editor_->height() : 0;
    const int messageTop = editorHeight + int(kMessageGap);
    message_->setGeometry(0, messageTop, int(std::ceil(width)), int(kMessageHeight));
    // An editor 24 px high gives a frame of 24, or 24 + 18 = 42 while the message shows.
    const int height = editorHeight + (invalid_ ? int(kAllowance) : 0);
    setFixedSize(int(std::ceil(width)), height);
}

}  // namespace quillon
