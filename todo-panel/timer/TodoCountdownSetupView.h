#pragma once
// The countdown set-up shown inside a to-do's card in place of the timer card:
// the caption "倒计时", a large preview of the chosen length, "取消" and "开始",
// and under them the duration chooser (15, 25, 45, 60 minutes or a custom value)
// with its range hint. Choosing never starts the timer; only "开始" does, through
// the owner's start action. The owner keeps the selection: every change the user
// makes is handed to `changed`, and the owner passes the selection back.
#include <QWidget>
#include <functional>

#include "todo-panel/model/TodoCountdownSelection.h"

class QAbstractButton;
class QLabel;

namespace quillon {

class DurationSelector;
class TimerActionButton;

class TodoCountdownSetupView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 167;

    struct Actions {
        std::function<void(const TodoCountdownSelection&)> changed;
        std::function<void()> cancel;
        std::function<void(int minutes)> start;
    };

    explicit TodoCountdownSetupView(Actions actions, QWidget* parent = nullptr);

    void setSelection(const TodoCountdownSelection& selection);
    const TodoCountdownSelection& selection() const { return selection_; }

    // The start action: starts with the current value when it is valid.
    void start();

    QAbstractButton* cancelButton() const { return cancel_; }
    TimerActionButton* startButton() const { return start_; }
    DurationSelector* selector() const { return selector_; }
    QLabel* hintLabel() const { return hint_; }
    QString previewText() const { return selection_.preview(); }

    QSize sizeHint() const override { return {404, int(kHeight)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void apply(const TodoCountdownSelection& next, std::optional<bool> editing);
    void refresh();
    void relayout();
    void setEditing(bool editing);

    Actions actions_;
    TodoCountdownSelection selection_;
    QAbstractButton* cancel_;
    TimerActionButton* start_;
    DurationSelector* selector_;
    QLabel* hint_;
    double guide_ = 0;
};

}  // namespace quillon
