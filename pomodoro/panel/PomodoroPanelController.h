#pragma once
// The Pomodoro panel's behaviour, apart from drawing. It follows the Pomodoro
// store (and the module's alert player), derives what the panel shows (title,
// action buttons, the stop-ringing control, the error toast, today's figures),
// carries out every control's intent through store operations, keeps the panel's
// own state (the focused custom-minutes field, today's records shown or not, the
// early-stop question, the layout being shown) and reports the panel's height:
// changes of the footer at once, and the switch between the idle and the running
// layout as an animated resize the window presents.
//
// Views read it, redraw on `changed` and forward intents; nothing here draws.
// Main thread only.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/motion/ReducedMotion.h"
#include "pomodoro/layout/PomodoroHeightMeasurement.h"
#include "pomodoro/model/PomodoroKind.h"
#include "pomodoro/model/PomodoroRecord.h"
#include "pomodoro/panel/PomodoroPanelResize.h"
#include "pomodoro/readouts/DayCalendar.h"
#include "ui-kit/controls/DurationSelectionState.h"

namespace quillon {

class ModuleSoundPlayer;
class PomodoroStore;

class PomodoroPanelController final : public QObject {
    Q_OBJECT

public:
    // What the application hands the panel.
    struct Callbacks {
        std::function<void()> openSettings;
        std::function<void()> close;
        // The panel's content height (the shell rounds it up).
        std::function<void(double)> onHeightChange;
        // Optional: the animated switch between the idle and the running layout.
        std::function<void(const PomodoroPanelResize&)> onHeightTransition;
        // Whether the panel window is on screen; none counts as hidden.
        std::function<bool()> isPresented;
    };

    enum class Action { start, pause, resume, end };

    // One of the two timer buttons as drawn.
    struct ActionButton {
        Action action = Action::start;
        QString title;
        QString symbol;
        bool primary = true;  // blue; else the secondary colour
        bool enabled = true;
        QString accessibilityLabel;

        bool operator==(const ActionButton&) const = default;
    };

    struct ErrorToast {
        QString message;
        bool offersRetry = false;
        QString accessibilityMessage;  // the failure's own sentence

        bool operator==(const ErrorToast&) const = default;
    };

    static constexpr int kShownRecords = 3;

    // `measurement` is the application's shared footer height; `clock` gives the
    // moment of every start, pause, resume and stop; `calendar` decides "today".
    PomodoroPanelController(PomodoroStore& store, PomodoroHeightMeasurement& measurement, const Clock& clock,
                            Callbacks callbacks, DayCalendar calendar = DayCalendar(), QObject* parent = nullptr);
    ~PomodoroPanelController() override;

    PomodoroStore& store() const { return store_; }

    // --- Inputs from the application ---------------------------------------

    // The module's alert player (not owned; may be null).
    void setSound(ModuleSoundPlayer* sound);
    // The desktop's reduce-motion setting, read at each layout switch (not owned).
    void followReducedMotion(ReducedMotion* motion) { motion_ = motion; }
    void setReduceMotion(bool reduced) { reduceMotionOverride_ = reduced; }
    bool reduceMotion() const;

    // --- What the panel shows ----------------------------------------------

    bool ready() const;   // no session
    bool paused() const;  // a session exists and is paused
    // The layout the regions are drawn in: it follows `ready`, during an animated
    // resize only when the window shows the new content.
    bool layoutReady() const { return layoutReady_.value_or(ready()); }
    bool isTransitioning() const { return transitioning_; }
    // "准备专注", "专注已暂停", "正在休息", ...
    QString title() const;
    // "时长" idle, "剩余时间" with a session (a key of the panel's texts).
    QString subtitleKey() const;
    QString displayTime() const;
    QString timeAccessibilityLabel() const;
    // The first slot (pause or resume while a session exists) and the second
    // (start idle, end with a session).
    std::optional<ActionButton> firstAction() const;
    ActionButton secondAction() const;
    bool isAlerting() const;
    bool showsStopRinging() const;
    std::optional<ErrorToast> errorToast() const;
    // The session whose early end awaits an answer.
    const std::optional<QUuid>& endingID() const { return endingID_; }

    // Durations (idle) and the running summary.
    DurationSelectionState selection(PomodoroKind kind) const;
    bool showsHint(PomodoroKind kind) const;  // a custom draft is open
    bool durationsEnabled() const;            // the store is writable
    // Clicks reach the choices only while idle and no layout switch runs.
    bool choicesTakeClicks() const { return ready() && !transitioning_; }
    std::optional<QString> feedback() const;
    qint64 plannedFocusMinutes() const;
    qint64 plannedRestMinutes() const;
    const std::optional<PomodoroKind>& editing() const { return editing_; }
    const DayCalendar& calendar() const { return calendar_; }

    // Today.
    bool isExpanded() const { return expanded_; }
    qint64 todayMinutes() const;
    int todayCompletions() const;
    // Newest first, at most three.
    QList<PomodoroRecord> shownRecords() const;
    QString disclosureAccessibilityLabel() const;

    // --- Intents -------------------------------------------------------------

    void perform(Action action);
    void start();
    void pause();
    void resume();
    void end();
    void confirmEnd();
    void cancelEnd();
    void stopRinging();
    void openSettings();
    void retrySettings();
    void dismissError();
    // Escape anywhere in the panel; always handled.
    void escape();

    void select(qint64 minutes, PomodoroKind kind);
    void beginCustom(PomodoroKind kind);
    void editCustom(const QString& text, PomodoroKind kind);
    // Return in a custom field: commits a usable draft, else the field stays open.
    void submitCustom(PomodoroKind kind);
    // The keyboard focus is now in `kind`'s custom field, or in none; a field that
    // lost it has its draft committed.
    void setEditing(std::optional<PomodoroKind> kind);
    void toggleExpanded();

    // --- Lifecycle and heights -----------------------------------------------

    // The panel came on screen; `expanded` starts as `qaExpanded`.
    void appeared(bool qaExpanded = false);
    void setQaExpanded(bool qaExpanded);
    // The panel was hidden: open drafts are committed, the question and a running
    // layout switch are dropped.
    void disappeared();
    // The footer's measured height.
    void footerHeightChanged(double height);

signals:
    void changed();

private:
    void storeStateChanged();
    void readyChanged(bool ready);
    void silenceAlert();
    void setEndingID(std::optional<QUuid> id);
    Date now() const { return clock_.now(); }

    PomodoroStore& store_;
    PomodoroHeightMeasurement& measurement_;
    const Clock& clock_;
    Callbacks callbacks_;
    DayCalendar calendar_;
    QPointer<ModuleSoundPlayer> sound_;
    QPointer<ReducedMotion> motion_;
    std::optional<bool> reduceMotionOverride_;
    QMetaObject::Connection soundConnection_;

    std::optional<PomodoroKind> editing_;
    bool expanded_ = false;
    std::optional<QUuid> endingID_;
    bool transitioning_ = false;
    std::optional<bool> layoutReady_;
    quint64 transitionID_ = 0;  // a newer switch (or closing the panel) makes older callbacks no-ops
    bool lastReady_;
    std::optional<QUuid> lastItemID_;
};

}  // namespace quillon
