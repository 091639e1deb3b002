#pragma once
// The running-timer card of the timed to-do's card: a caption ("剩余", "已用时间",
// "已暂停", "时间到"), the time in large light digits and the timer buttons (pause
// or resume, and stop). The owner hands it the session and the moment to show
// after every clock tick; it keeps no timer of its own. The buttons only forward
// the user's intent. While the card is not on screen (its panel is closed) a tick
// only keeps the readout: the buttons, the accessible name and the layout catch up
// when it is shown, before its first paint.
#include <QWidget>
#include <functional>

#include "core/todo/ClockSession.h"
#include "todo-panel/model/TodoTimerReadout.h"

namespace quillon {

class TimerActionButton;

class TodoTimerCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kHeight = 90;
    static constexpr double kLeading = 55.5;
    static constexpr double kTrailing = 22;

    struct Actions {
        std::function<void()> pause;
        std::function<void()> resume;
        std::function<void()> stop;
    };

    explicit TodoTimerCard(Actions actions, QWidget* parent = nullptr);

    void display(const ClockSession& session, Date at);
    const TodoTimerReadout& readout() const { return readout_; }
    // How often the card was laid out (the layout measures the digits' ink).
    int layoutCount() const { return layoutCount_; }

    TimerActionButton* pauseButton() const { return pause_; }
    TimerActionButton* resumeButton() const { return resume_; }
    TimerActionButton* stopButton() const { return stop_; }
    // Where the digits are drawn, and at what scale (never below 0.8).
    QRectF digitsRect() const { return digitsRect_; }
    double digitsScale() const { return digitsScale_; }

    QSize sizeHint() const override { return {404, int(kHeight)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the readout: the buttons it offers, the accessible name, the layout.
    void present();
    void relayout();

    Actions actions_;
    TodoTimerReadout readout_;
    TimerActionButton* pause_;
    TimerActionButton* resume_;
    TimerActionButton* stop_;
    QRectF digitsRect_;
    double digitsBaseline_ = 0;
    double digitsScale_ = 1;
    bool presented_ = false;  // the buttons, name and layout show readout_
    int layoutCount_ = 0;
};

}  // namespace quillon
