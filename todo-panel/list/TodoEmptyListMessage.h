#pragma once
// What the list shows in place of its cards while no to-do is open and the first-task
// screen does not apply (the countdown page, sort mode, or another draft open):
// "从一件事开始" and a line of encouragement.
#include <QWidget>

class QLabel;

namespace quillon {

class TodoEmptyListMessage final : public QWidget {
    Q_OBJECT

public:
    explicit TodoEmptyListMessage(QWidget* parent = nullptr);

    // The message's height at the list's width.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    QLabel* title_;
    QLabel* detail_;
};

}  // namespace quillon
