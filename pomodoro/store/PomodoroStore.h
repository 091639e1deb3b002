#pragma once
// The one owner of the Pomodoro state at run time. It loads "pomodoro.json"
// at start, advances its clock once a second, and applies every change through
// one gate: copy the state, change the copy, validate it, write the file,
// publish it, then record the outcome in the event log ("<operation>.saved",
// ".failed" or ".blocked", module "pomodoro"). A store whose file could not be
// read, decoded or validated runs read-only for the rest of the process and
// never overwrites that file.
//
// The cycle: idle → focus running ⇄ focus paused → (countdown at zero) rest
// running ⇄ rest paused → (countdown at zero) idle; an early stop returns to
// idle from any session. A phase ends at the moment its countdown reached zero,
// however late the tick that notices it comes (after sleep or a clock change),
// and a rest that is already over by then is skipped.
//
// Main thread only. Time comes from the injected Clock and TimerSource; every
// signal fires after its new value is in place. Operations never throw:
// failures arrive as the `error` text.
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "core/log/LogRecord.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "pomodoro/model/PomodoroState.h"
#include "pomodoro/readouts/DayCalendar.h"
#include "pomodoro/store/PomodoroCompletionReminder.h"

namespace quillon {

class DiagnosticLog;

class PomodoroStore final : public QObject {
    Q_OBJECT

public:
    static inline const QString kModule = QStringLiteral("pomodoro");
    // How long a confirmation stays in the panel's feedback line, and how late a
    // focus completion may be noticed and still be announced there.
    static constexpr double kFeedbackLifetime = 3.0;
    static constexpr double kTickInterval = 1.0;

    using Mutation = std::function<void(PomodoroState&)>;

    // Loads the file at `url` (its folder is created on the first save) and, with
    // `startTicking`, starts the one-second tick.
    PomodoroStore(QString url, bool startTicking, DiagnosticLog& diagnostics, const Clock& clock, TimerSource& timers,
                  QObject* parent = nullptr);
    ~PomodoroStore() override;

    // --- Published state ---------------------------------------------------

    const PomodoroState& state() const { return state_; }
    Date now() const { return now_; }
    // The sentence of the last failed load or write; cleared by every successful write.
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QString>& feedback() const { return feedback_; }
    const std::optional<PomodoroCompletionReminder>& completionReminder() const { return completionReminder_; }
    // False after a failed load, for the rest of the process.
    bool isWritable() const { return writable_; }
    const QString& url() const { return url_; }

    // The panel clears the error when its toast is dismissed, and the reminder with
    // its stop-ringing control.
    void setError(const std::optional<QString>& text);
    void clearCompletionReminder();

    // Called after a phase ended and was saved, with the kind that ended.
    void setOnCompletion(std::function<void(PomodoroKind)> callback) { onCompletion_ = std::move(callback); }

    // --- The settings retry -------------------------------------------------
    // A duration or settings change whose write failed is kept for one more try.

    bool hasSettingsRetry() const { return static_cast<bool>(settingsRetry_); }
    // Runs the pending retry (if any); a retry that fails again stays pending.
    void retrySettings();
    // The error toast was dismissed: the error and any pending retry are dropped.
    void dismissError();

    // --- The cycle ----------------------------------------------------------

    // Moves the clock to `date`; ends the running phase when its countdown is at zero.
    void tick(Date date);
    // Whether a view that shows the time (the open Pomodoro panel, with today's
    // figures) is on screen. The one-second tick runs only while it can change what
    // anyone sees: a session (running or paused: a missing date means `now`), a
    // confirmation waiting for its deadline, or such a view. Otherwise the clock
    // rests and the process is not woken; a view that starts showing the time gets
    // a tick at once.
    void setTimeShown(bool shown);
    // True while the one-second tick timer runs.
    bool isTicking() const { return timer_ && timer_->isActive(); }
    // Starts a focus when idle and both custom drafts are usable; true when saved.
    bool startFocus(Date at);
    // Missing dates mean the store's `now`.
    void pause(std::optional<Date> at = std::nullopt);
    void resume(std::optional<Date> at = std::nullopt);
    // Ends the session early, but only the one whose item id is `sessionID` (the
    // current one when none): a confirmation left open across a completion stops nothing.
    void stop(std::optional<QUuid> sessionID = std::nullopt, std::optional<Date> at = std::nullopt);

    // --- Duration choices (only while no session exists) --------------------

    void select(qint64 minutes, PomodoroKind kind);
    void beginCustom(PomodoroKind kind);
    void editCustom(const QString& text, PomodoroKind kind);
    void commitCustom(PomodoroKind kind);
    void cancelCustom(PomodoroKind kind);
    // The panel closed: both open editors are committed (an unusable draft stays).
    void closeEditor();

    // --- The preferences' default lengths -----------------------------------

    // The first preferences of the process seed the selections once (until then
    // `hasSelections` is false). `replacingSelections` also replaces selections made
    // earlier; the application passes false.
    void configureDefaults(qint64 focusMinutes, qint64 restMinutes, bool replacingSelections = false);
    // A later change of one default replaces that kind's selection; a running session
    // keeps its planned lengths.
    void setDefault(qint64 minutes, PomodoroKind kind);

    // --- Read-outs ---------------------------------------------------------

    QString displayTime() const;
    QString menuText() const;
    // Today's figures, read against the present wherever they are read: the clock rests
    // with the tick, and no tick moves it across midnight or a night's sleep.
    double todaySeconds(const DayCalendar& calendar = DayCalendar()) const;
    int todayCompletions(const DayCalendar& calendar = DayCalendar()) const;
    QList<PomodoroRecord> todayRecords(const DayCalendar& calendar = DayCalendar()) const;
    // "loaded", "writable", "load_error", "last_write_error", "schema".
    LogFields diagnosticStatus() const;

signals:
    void stateChanged(const quillon::PomodoroState& state);
    void nowChanged(const quillon::Date& now);
    void errorChanged(const std::optional<QString>& text);
    void feedbackChanged(const std::optional<QString>& text);
    void completionReminderChanged(const std::optional<quillon::PomodoroCompletionReminder>& reminder);
    void settingsRetryChanged(bool pending);

private:
    // The gate: runs `mutation` on a copy, validates, saves and publishes it; true when saved.
    bool change(const Mutation& mutation, const QString& event);
    // The gate, keeping the change for a retry when its write failed.
    void changeSettings(const Mutation& mutation, const QString& event);
    void load();
    void complete(Date date, Date end);
    // The moment the day's figures are read at: `now` while the tick keeps it current,
    // the clock's own time while the tick rests.
    Date present() const;

    void publishState(PomodoroState state);
    // Starts or stops the tick timer by whether a tick can change anything.
    void updateTimer();
    void publishNow(Date now);
    void publishError(std::optional<QString> text);
    void publishFeedback(std::optional<QString> text, std::optional<Date> until);
    void publishCompletionReminder(std::optional<PomodoroCompletionReminder> reminder);
    void setSettingsRetry(std::function<void()> retry);
    void record(const QString& event, const QString& level, LogFields fields);
    void assertMainThread() const;

    PomodoroState state_;
    Date now_;
    std::optional<QString> error_;
    std::optional<QString> feedback_;
    std::optional<Date> feedbackUntil_;
    std::optional<PomodoroCompletionReminder> completionReminder_;
    std::function<void(PomodoroKind)> onCompletion_;
    std::function<void()> settingsRetry_;
    DiagnosticLog& diagnostics_;
    const Clock& clock_;
    std::optional<QString> diagnosticLoadError_;
    std::optional<QString> diagnosticWriteError_;
    QString url_;
    std::unique_ptr<Timer> timer_;
    bool timeShown_ = false;
    bool writable_ = true;
};

}  // namespace quillon
