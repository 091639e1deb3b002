#pragma once
// The content of the Pomodoro panel window, 344 points wide: the upper region
// (header with the stop-ringing control and the settings button, the title, the
// countdown and the two timer buttons), the duration area (the choices while
// idle, the planned lengths while a session runs) and today's section as the
// footer, stacked with PomodoroPanelLayout's fixed heights; the error toast at
// the bottom and the early-stop question over everything.
//
// It draws what PomodoroPanelController says and forwards every click and key
// to it; it reports the footer's height to it. The controller must outlive the
// view while it is shown. While the panel is closed the store's every second
// changes nothing here but today's section (its height sizes the next opening),
// the toast and the question; the rest catches up when the view is shown, before
// its first paint. Main thread only.
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "pomodoro/panel/PomodoroPanelController.h"
#include "pomodoro/panel/PomodoroStopQuestion.h"
#include "pomodoro/panel/PomodoroTodaySection.h"
#include "ui-kit/confirmation/PanelQuestionCover.h"
#include "ui-kit/toast/PanelToastPresentation.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon {

class HeaderIcon;
class PomodoroDurationChoices;
class PomodoroStopRingingButton;
class PomodoroTimeReadout;
class PomodoroTodaySection;
class TimerActionButton;

class PomodoroPanelView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 344;
    static constexpr int kHorizontalInset = 20;

    // `reduceMotion` is asked at every toast slide; `clock` and `timers` drive the toast.
    PomodoroPanelView(PomodoroPanelController& controller, PanelToastPresentation::ReduceMotion reduceMotion,
                      const Clock& clock = SystemClock::shared(), TimerSource& timers = QtTimerSource::shared(),
                      QWidget* parent = nullptr);
    ~PomodoroPanelView() override;

    PomodoroPanelController& controller() const { return controller_; }
    // How often the texts and the layout were redrawn from the controller.
    int refreshCount() const { return refreshCount_; }

    // The expansion today's section takes on every appearance.
    void setQaExpanded(bool expanded);

    // Parts, for the tests and the shell.
    QLabel* headerTitle() const { return headerTitle_; }
    HeaderIcon* settingsButton() const { return settings_; }
    PomodoroStopRingingButton* stopRingingButton() const { return stopRinging_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    PomodoroTimeReadout* timeReadout() const { return time_; }
    TimerActionButton* firstActionButton() const { return firstAction_; }
    TimerActionButton* secondActionButton() const { return secondAction_; }
    QWidget* durationArea() const { return durationArea_; }
    PomodoroDurationChoices* choices() const { return choices_; }
    QLabel* summaryLabel() const { return summary_; }
    PomodoroTodaySection* today() const { return today_; }
    PanelToastView* errorToast() const { return toast_; }
    PomodoroStopQuestion* stopQuestion() const { return question_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void refreshToast();
    void refreshQuestion();
    void refreshToday();
    PomodoroTodaySection::Content todayContent() const;
    void relayout();
    void applyLanguage();

    PomodoroPanelController& controller_;
    QPointer<PomodoroPanelController> driving_;  // null once the controller is gone
    QWidget* content_;  // the header, the timer, the durations and today's section
    QLabel* headerTitle_;
    HeaderIcon* settings_;
    PomodoroStopRingingButton* stopRinging_;
    QLabel* title_;
    QLabel* subtitle_;
    PomodoroTimeReadout* time_;
    TimerActionButton* firstAction_;
    TimerActionButton* secondAction_;
    QWidget* durationArea_;
    PomodoroDurationChoices* choices_;
    QLabel* summary_;
    PomodoroTodaySection* today_;
    PanelToastPresentation toastPresentation_;
    QPointer<PanelToastView> toast_;
    QPointer<PomodoroStopQuestion> question_;
    PanelQuestionCover cover_{this};
    bool qaExpanded_ = false;
    bool english_ = false;
    bool stale_ = false;  // the controller changed while the view was not shown
    int refreshCount_ = 0;
};

}  // namespace quillon
