// The to-do store: construction and loading, the gate every change goes
// through, the published values' setters and the read-only views.
#include "core/store/AppStore.h"

#include <QThread>
#include <algorithm>

#include "core/log/DiagnosticFields.h"
#include "core/log/DiagnosticLog.h"
#include "core/storage/SQLiteRepository.h"
#include "core/errors/FailureSentence.h"
#include "core/store/MenuBarText.h"
#include "core/store/ReminderDates.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

// Sets `field` and tells whether it changed, so a signal goes out only for a new value.
template <typename Value>
bool assign(std::optional<Value>& field, const std::optional<Value>& value) {
    // Two empty optionals compare equal, so clearing a value that is already clear emits nothing.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

AppStore::AppStore(const QString& databasePath, bool startTicking, DiagnosticLog& diagnostics, const Clock& clock,
                   TimerSource& timers, QObject* parent)
    : QObject(parent),
      time_(clock),
      diagnostics_(diagnostics),
      clock_(clock.now()),
      clockTimer_(timers.makeTimer()),
      feedbackTimer_(timers.makeTimer()),
      highlightTimer_(timers.makeTimer()) {
    // This covers moves of the clock; changes of the snapshot emit the same signal from
    // publishSnapshot.
    connect(&clock_, &TodoClock::nowChanged, this, [this] { emit statusUpdates(status()); });
    // The timers belong to the store and fire on its thread, so they never outlive it.
    clockTimer_->setCallback([this] { tick(time_.now()); });
    feedbackTimer_->setCallback([this] { feedbackTimerFired(); });
    highlightTimer_->setCallback([this] { highlightTimerFired(); });

    // Loading comes before the clock is armed, because updateClockTimer decides from the loaded
    // session and reminders. Until ticking_ is set, that method returns without touching the
    // timer.
    loadFrom(databasePath);
    ticking_ = startTicking;
    updateClockTimer();
}

void AppStore::setTimeShown(bool shown) {
    if (timeShown_ == shown) return;
    // The flag is set before updateClockTimer reads it. The catch-up tick below is skipped while
    // the timer is active, since the clock is then already kept current.
    timeShown_ = shown;
    // A resting clock may be far behind: a view that starts showing it sees the present.
    if (shown && ticking_ && !clockTimer_->isActive()) tick(time_.now());
    updateClockTimer();
}

void AppStore::updateClockTimer() {
    if (!ticking_) return;
    const bool running = snapshot_.session && snapshot_.session->phase == ClockPhase::running;
    // Any open to-do with a reminder counts, whether it is due or not.
    const bool reminded = std::any_of(snapshot_.active.begin(), snapshot_.active.end(),
                                      [](const TodoItem& item) { return item.reminder.has_value(); });
    const bool wanted = running || reminded || timeShown_;
    // publishSnapshot calls this after every change, so a timer already in the wanted state is
    // left alone and its beat is not restarted. For example, with no running session, no reminders
    // and the time hidden, wanted is false and an active timer stops.
    if (wanted == clockTimer_->isActive()) return;
    if (wanted) {
        // On the shared second tick: the clock's seconds wake the app with every other timer's.
        clockTimer_->startOnSecondTick(1.0, true);
    } else {
        clockTimer_->stop();
    }
}

AppStore::~AppStore() = default;

void AppStore::loadFrom(const QString& databasePath) {
    try {
        auto repository = std::make_unique<SQLiteRepository>(databasePath);
        snapshot_ = repository->load();
        // The member is filled only after load has returned, so a non-null repository_ means the
        // file was both opened and read. isWritable and change rely on that; if load throws,
        // snapshot_ keeps its empty value too.
        repository_ = std::move(repository);
    } catch (...) {
        // The storage is dropped: a file that could not be read is never written.
        const std::exception_ptr failure = std::current_exception();
        // Assigned directly, without a signal: the constructor is still running, so nobody can be
        // connected to this store yet.
        storageError_ = failureSentence(failure);
        diagnosticLoadError_ = DiagnosticLog::errorCode(failure);
        diagnostics_.record(kModule, QStringLiteral("load.failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticLoadError_}, {QStringLiteral("read_only"), QStringLiteral("true")}});
        return;
    }
    diagnostics_.record(kModule, QStringLiteral("load.succeeded"), logLevel::info, DiagnosticFields::todo(snapshot_, clock_.now()));
}

// The mutation sees only a copy, so an exception from it or from the save leaves snapshot_ as it
// was and publishes no snapshot. A caller that gets false can therefore go on using the current
// state.
bool AppStore::change(const Mutation& mutation, const QString& event) {
    assertMainThread();
    // Each attempt gets its own id, which goes into whichever outcome is recorded.
    const QString operation = uuidString(makeUuid());
    // Taken now because publishSnapshot replaces the snapshot; the transition recorded at the end
    // needs both sides.
    const LogFields before = DiagnosticFields::todo(snapshot_, clock_.now());

    if (!repository_) {
        // An existing text is kept, but published again.
        storageError_ = storageError_.value_or(kReadOnlyText);
        // Emitted directly because setStorageError drops an unchanged text, and a repeated attempt
        // must bring the banner up again.
        emit storageErrorChanged(storageError_);
        diagnostics_.record(kModule, event + QStringLiteral(".blocked"), logLevel::warning,
                            {{QStringLiteral("error"), QStringLiteral("read_only")}, {QStringLiteral("operation"), operation}});
        return false;
    }

    TodoSnapshot copy;
    try {
        // A refused mutation and a failed save are handled alike; the storage rolls back its own transaction.
        copy = snapshot_;
        mutation(copy);
        repository_->save(copy);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // Kept for diagnosticStatus until a later change is saved.
        diagnosticWriteError_ = DiagnosticLog::errorCode(failure);
        setStorageError(failureSentence(failure));
        diagnostics_.record(kModule, event + QStringLiteral(".failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticWriteError_}, {QStringLiteral("operation"), operation}});
        return false;
    }

    // Publishing follows the save, so listeners never see a state that is not stored. The reminder
    // callback comes next and already gets the new open to-dos; it may be unset, hence the check.
    // Clearing the storage error then removes the banner left by an earlier failed attempt.
    publishSnapshot(std::move(copy));
    if (remindersDidChange_) remindersDidChange_(snapshot_.active);
    setStorageError(std::nullopt);
    diagnosticWriteError_.reset();

    LogFields fields = DiagnosticFields::transition(before, DiagnosticFields::todo(snapshot_, clock_.now()));
    fields[QStringLiteral("operation")] = operation;
    diagnostics_.record(kModule, event + QStringLiteral(".saved"), logLevel::info, std::move(fields));
    return true;
}

void AppStore::publishSnapshot(TodoSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    // The timer is settled before the signals go out, so a listener that asks isClockTicking gets
    // the answer for the new snapshot.
    updateClockTimer();
    emit snapshotChanged(snapshot_);
    emit statusUpdates(status());
}

void AppStore::assertMainThread() const {
    // Q_ASSERT_X is compiled out when Qt's debug checks are off, so this catches wrong-thread use
    // during development only.
    Q_ASSERT_X(QThread::currentThread() == thread(), "AppStore", "the to-do store is used on its own thread only");
}

// --- Published values --------------------------------------------------------

void AppStore::setStorageError(const std::optional<QString>& text) {
    if (assign(storageError_, text)) emit storageErrorChanged(storageError_);
}

void AppStore::setReminderError(const std::optional<QString>& text) {
    if (assign(reminderError_, text)) emit reminderErrorChanged(reminderError_);
}

void AppStore::setReminderDeliveryWarning(const std::optional<QString>& text) {
    if (assign(reminderDeliveryWarning_, text)) emit reminderDeliveryWarningChanged(reminderDeliveryWarning_);
}

void AppStore::setReminderDeliveryAdvice(const std::optional<QString>& text) {
    if (assign(reminderDeliveryAdvice_, text)) emit reminderDeliveryAdviceChanged(reminderDeliveryAdvice_);
}

void AppStore::setReminderLocation(const std::optional<ReminderLocation>& location) {
    if (assign(reminderLocation_, location)) emit reminderLocationChanged(reminderLocation_);
}

void AppStore::setHighlightedReminderID(const std::optional<QUuid>& itemID) {
    if (assign(highlightedReminderID_, itemID)) emit highlightedReminderIDChanged(highlightedReminderID_);
}

void AppStore::setFeedback(std::optional<Feedback> feedback) {
    if (assign(feedback_, feedback)) emit feedbackChanged(feedback_);
}

// The text from menuBarText depends on showTodoTime, yet a new preference is announced by
// preferencesChanged alone and not by statusUpdates.
void AppStore::setPreferences(const Preferences& preferences) {
    if (preferences_ == preferences) return;
    preferences_ = preferences;
    emit preferencesChanged(preferences_);
}

// Installing the callback does not call it: the to-dos loaded at start are not handed over until a
// change is saved.
void AppStore::setRemindersDidChange(std::function<void(const QList<TodoItem>&)> callback) {
    remindersDidChange_ = std::move(callback);
}

void AppStore::setReminderDidSave(std::function<void()> callback) { reminderDidSave_ = std::move(callback); }

void AppStore::setOpenReminderSettings(std::function<void()> callback) {
    // An empty callback becomes a no-op, because openReminderSettings calls it unchecked and an
    // empty std::function would throw.
    openReminderSettings_ = callback ? std::move(callback) : [] {};
}

void AppStore::openReminderSettings() const { openReminderSettings_(); }

void AppStore::setMenuTrackingProbe(std::function<bool()> probe) {
    // Without a probe the answer is that no menu is open, so the member can be called without a
    // check.
    menuIsTracking_ = probe ? std::move(probe) : [] { return false; };
}

// --- Read-only views ---------------------------------------------------------

QList<TodoItem> AppStore::pendingReminders() const { return dueReminders(snapshot_, clock_.now()); }

// Uses the store clock's moment, not the injected time source, so the text agrees with the last
// published status even while the clock rests.
QString AppStore::menuBarText() const { return todoMenuBarText(snapshot_, clock_.now(), preferences_.showTodoTime); }

Subscription AppStore::subscribeToStatus(QObject* context, std::function<void(const TodoStatus&)> handler) {
    return subscribe<AppStore, TodoStatus>(this, &AppStore::statusUpdates, context, [this] { return status(); },
                                           std::move(handler), Delivery::queued);
}

// The load error comes from loadFrom; the write error is set by a refused mutation or failed save
// and reset by the next saved change. A change blocked by read-only storage touches neither.
LogFields AppStore::diagnosticStatus() const {
    return DiagnosticFields::storeStatus(isWritable(), diagnosticLoadError_, diagnosticWriteError_);
}

}  // namespace quillon
