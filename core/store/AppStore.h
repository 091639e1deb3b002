#pragma once
// The to-do store: the one owner of the to-do module's state at run time. It
// loads the snapshot from the SQLite storage once, publishes it, and applies
// every change through one gate: copy the snapshot, change the copy, save it,
// publish it, hand the open to-dos to the reminder scheduler, then record the
// outcome in the event log ("<operation>.saved", ".failed" or ".blocked").
// A store whose storage could not be opened or read runs read-only: it keeps
// the empty snapshot, refuses every change and never writes to the file.
//
// Besides the snapshot it publishes its clock (ticking once a second while a tick
// can change something: see setTimeShown), the
// panel's toast with a one-step undo, the banner texts and the state that
// reveals a reminded to-do. Every value is published by a signal emitted after
// the new value is set; `subscribeToStatus` adds the current value first.
//
// Main thread only. Time comes from the injected Clock and TimerSource. The
// store keeps a mirror of the app's preferences, set by the shell, and reads
// only `todoMinutes`, `completionDisplay` and `showTodoTime` of it. (The record
// is a plain value; the store uses it without calling into the preferences
// library, so that library can keep depending on this one.)
//
// Operations never throw and never show anything themselves: failures arrive
// as `storageError` / `reminderError` texts.
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "core/log/LogRecord.h"
#include "core/store/Feedback.h"
#include "core/store/Subscription.h"
#include "core/store/TodoClock.h"
#include "core/store/TodoStatus.h"
#include "core/store/UndoRecord.h"
#include "core/todo/ClockMode.h"
#include "core/todo/ReminderLocation.h"
#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/Preferences.h"

namespace quillon {

class DiagnosticLog;
class SQLiteRepository;

class AppStore final : public QObject {
    Q_OBJECT

public:
    // How long a toast stays, in seconds of running (paused time does not count).
    static constexpr double kFeedbackLifetime = 3.0;
    // How long a revealed to-do stays highlighted.
    static constexpr double kRevealHighlight = 1.2;
    // How far the snooze answer of a reminder notification moves it.
    static constexpr double kSnoozeSeconds = 600.0;
    // While a menu is open, an expiring toast looks again this often.
    static constexpr double kMenuTrackingRecheck = 0.1;
    static inline const QString kModule = QStringLiteral("todo");
    static inline const QString kReadOnlyText = QStringLiteral("数据不可写，请先检查本地存储");

    // Opens and loads the database at `databasePath`; a failure leaves the store
    // read-only. `startTicking` starts the one-second clock timer.
    AppStore(const QString& databasePath, bool startTicking, DiagnosticLog& diagnostics, const Clock& clock,
             TimerSource& timers, QObject* parent = nullptr);
    ~AppStore() override;

    // --- Published state ---------------------------------------------------

    const TodoSnapshot& snapshot() const { return snapshot_; }
    TodoClock& clock() { return clock_; }
    const TodoClock& clock() const { return clock_; }
    const std::optional<Feedback>& feedback() const { return feedback_; }
    const std::optional<QString>& storageError() const { return storageError_; }
    const std::optional<QString>& reminderError() const { return reminderError_; }
    const std::optional<QString>& reminderDeliveryWarning() const { return reminderDeliveryWarning_; }
    const std::optional<QString>& reminderDeliveryAdvice() const { return reminderDeliveryAdvice_; }
    const std::optional<ReminderLocation>& reminderLocation() const { return reminderLocation_; }
    const std::optional<QUuid>& highlightedReminderID() const { return highlightedReminderID_; }
    const Preferences& preferences() const { return preferences_; }
    // Whether the storage is open (false: read-only for the life of the process).
    bool isWritable() const { return repository_ != nullptr; }

    // The panel and the reminder editor clear the banners; the shell sets the
    // delivery warning and advice from the reminder delivery status.
    void setStorageError(const std::optional<QString>& text);
    void setReminderError(const std::optional<QString>& text);
    void setReminderDeliveryWarning(const std::optional<QString>& text);
    void setReminderDeliveryAdvice(const std::optional<QString>& text);
    // The panel may clear the reveal once it has scrolled to the to-do.
    void setReminderLocation(const std::optional<ReminderLocation>& location);
    // The shell mirrors the preferences store's value here on every change.
    void setPreferences(const Preferences& preferences);

    // --- Callbacks installed by the shell ----------------------------------

    // After every saved change, with the new open to-dos (for the reminder scheduler).
    void setRemindersDidChange(std::function<void(const QList<TodoItem>&)> callback);
    // After a reminder was set.
    void setReminderDidSave(std::function<void()> callback);
    // What `openReminderSettings()` runs (the desktop's notification settings).
    void setOpenReminderSettings(std::function<void()> callback);
    void openReminderSettings() const;
    // Whether a pop-up menu is being tracked; a toast does not expire meanwhile.
    void setMenuTrackingProbe(std::function<bool()> probe);

    // --- Operations (each saved change is one transaction) -----------------
    // To-dos, subtasks and ids are taken by value: callers pass them straight
    // out of `snapshot()`, which a saved change replaces.

    bool add(const QString& title);
    bool rename(QUuid itemID, const QString& title);
    bool addSubtask(const QString& title, QUuid itemID);
    bool renameSubtask(QUuid subtaskID, QUuid itemID, const QString& title);
    bool deleteSubtask(QUuid subtaskID, QUuid itemID);
    void toggleSubtask(TodoSubitem subtask, TodoItem item);
    void complete(TodoItem item);
    void deleteItem(TodoItem item);  // the "delete(_:)" operation
    void restore(TodoItem item);
    void moveInPopover(QUuid itemID, qsizetype destination);
    void moveBy(QUuid itemID, qsizetype offset);
    void moveSubtask(QUuid subtaskID, QUuid itemID, qsizetype destination);
    void moveSubtaskBy(QUuid subtaskID, QUuid itemID, qsizetype offset);
    void select(QUuid itemID);
    void hideMenuBarTitle();
    // A countdown given no minutes runs for the preferences' `todoMinutes`.
    void start(QUuid itemID, ClockMode mode, std::optional<qint64> minutes, Date at);
    void stop();
    void pause(Date at);
    void resume(Date at);
    void undo();

    // Reminders: dates are floored to the minute and must lie after `now`.
    bool setReminder(QUuid itemID, Date date, Date now);
    bool removeReminder(QUuid itemID);
    // The answer to a delivered reminder: snooze ten minutes, or reveal the to-do.
    // False for an unknown to-do or a stale revision.
    bool handleReminderAction(QUuid itemID, QUuid revision, bool snooze, Date now);
    // Reveals an open to-do in the panel and highlights it for a moment.
    void locateReminder(QUuid itemID, Date now);

    // Moves the clock to `at` and turns a countdown that has reached its end into an expired one.
    void tick(Date at);

    // Whether a view that shows the time (the open to-do panel) is on screen. The
    // one-second clock runs only while a tick can change what anyone sees: a timer
    // is running, an open to-do has a reminder, or such a view is shown. Otherwise
    // the clock rests at its last moment and the process is not woken; a view that
    // starts showing the time gets a tick at once, and wake-ups and clock changes
    // tick the store as before.
    void setTimeShown(bool shown);
    // True while the one-second clock timer runs.
    bool isClockTicking() const { return clockTimer_->isActive(); }

    // The toast: dismiss it now; hold its expiry while the user rests on it
    // (true) and let it run again (false); expire it when its time is up.
    void dismissFeedback();
    void pauseFeedback(bool paused);
    void expireFeedback(Date at);

    // --- Read-only views ---------------------------------------------------

    // Open to-dos whose reminder is due at the clock's moment, earliest first.
    QList<TodoItem> pendingReminders() const;
    // The title of the to-do status item.
    QString menuBarText() const;
    // The latest snapshot with the clock's moment.
    TodoStatus status() const { return TodoStatus{snapshot_, clock_.now()}; }
    // Delivers `status()` on a later pass of the event loop, then every change,
    // each on a later pass (after the operation that made it has finished).
    Subscription subscribeToStatus(QObject* context, std::function<void(const TodoStatus&)> handler);
    // "loaded", "writable", "load_error", "last_write_error", "schema".
    LogFields diagnosticStatus() const;

signals:
    void snapshotChanged(const quillon::TodoSnapshot& snapshot);
    void feedbackChanged(const std::optional<quillon::Feedback>& feedback);
    void storageErrorChanged(const std::optional<QString>& text);
    void reminderErrorChanged(const std::optional<QString>& text);
    void reminderDeliveryWarningChanged(const std::optional<QString>& text);
    void reminderDeliveryAdviceChanged(const std::optional<QString>& text);
    void reminderLocationChanged(const std::optional<quillon::ReminderLocation>& location);
    void highlightedReminderIDChanged(const std::optional<QUuid>& itemID);
    void preferencesChanged(const quillon::Preferences& preferences);
    // Every change of the snapshot or of the clock's moment, with both latest values.
    void statusUpdates(const quillon::TodoStatus& status);

private:
    using Mutation = std::function<void(TodoSnapshot&)>;

    // The gate. Runs `mutation` on a copy, saves and publishes it; true when saved.
    bool change(const Mutation& mutation, const QString& event);
    void loadFrom(const QString& databasePath);
    void publishSnapshot(TodoSnapshot snapshot);
    // Starts or stops the clock timer by what a tick could change now.
    void updateClockTimer();
    void assertMainThread() const;

    std::optional<bool> changeIfExpiration(Date at);
    void expireCountdownToast();
    void showFeedback(const QString& title, const QString& detail, bool offersUndo);
    void scheduleFeedbackDismissal();
    void feedbackTimerFired();
    void highlightTimerFired();
    Mutation undoMutation(const UndoRecord& record);

    void setFeedback(std::optional<Feedback> feedback);
    void setHighlightedReminderID(const std::optional<QUuid>& itemID);

    const Clock& time_;
    DiagnosticLog& diagnostics_;
    std::unique_ptr<SQLiteRepository> repository_;

    TodoSnapshot snapshot_;
    TodoClock clock_;
    std::optional<Feedback> feedback_;
    std::optional<QString> storageError_;
    std::optional<QString> reminderError_;
    std::optional<QString> reminderDeliveryWarning_;
    std::optional<QString> reminderDeliveryAdvice_;
    std::optional<ReminderLocation> reminderLocation_;
    std::optional<QUuid> highlightedReminderID_;
    Preferences preferences_;

    std::function<void(const QList<TodoItem>&)> remindersDidChange_;
    std::function<void()> reminderDidSave_;
    std::function<void()> openReminderSettings_ = [] {};
    std::function<bool()> menuIsTracking_ = [] { return false; };

    std::optional<QString> diagnosticLoadError_;
    std::optional<QString> diagnosticWriteError_;
    std::optional<UndoRecord> undoRecord_;

    // Made once and only stopped and restarted: a timer may be re-armed from its own callback.
    std::unique_ptr<Timer> clockTimer_;
    bool ticking_ = false;    // the clock may run at all (`startTicking`)
    bool timeShown_ = false;  // see setTimeShown
    std::unique_ptr<Timer> feedbackTimer_;
    std::unique_ptr<Timer> highlightTimer_;
    QUuid feedbackTimerFor_;        // the toast the pending expiry was made for
    QUuid highlightTimerFor_;       // the reveal whose highlight the pending timer ends
    std::optional<Date> feedbackDeadline_;
    std::optional<Date> feedbackPausedAt_;
};

}  // namespace quillon
