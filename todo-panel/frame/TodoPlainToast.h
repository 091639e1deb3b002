#pragma once
// A one-line toast: the message, an optional action and a dismiss button on a
// raised card. The panel's own toast when the shell gives it no other.
#include <QWidget>

#include "todo-panel/frame/TodoPanelParts.h"

class QAbstractButton;

namespace quillon {

class TodoPlainToast final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    TodoPlainToast(TodoToastContent content, QWidget* parent);

    const TodoToastContent& content() const { return content_; }
    QAbstractButton* actionButton() const { return action_; }
    QAbstractButton* dismissButton() const { return dismiss_; }

    QSize sizeHint() const override { return {372, kHeight}; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TodoToastContent content_;
    QAbstractButton* action_ = nullptr;
    QAbstractButton* dismiss_;
};

}  // namespace quillon
