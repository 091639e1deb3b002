#include "pomodoro/store/PomodoroStore.h"

#include <QPointer>
#include <QThread>

#include "core/errors/FailureSentence.h"
#include "core/log/DiagnosticFields.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/engine/PomodoroCycle.h"
#include "pomodoro/log/PomodoroDiagnosticFields.h"
#include "pomodoro/readouts/PomodoroReadouts.h"
#include "pomodoro/store/PomodoroFile.h"

namespace quillon {

namespace {

const QString kInitEvent = QStringLiteral("init(url:startTicking:diagnostics:)");


}  // namespace

PomodoroStore::PomodoroStore(QString url, bool startTicking, DiagnosticLog& diagnostics, const Clock& clock,
                             TimerSource& timers, QObject* parent)
    : QObject(parent), now_(clock.now()), diagnostics_(diagnostics), clock_(clock), url_(std::move(url)) {
    load();
    if (startTicking) {
        // The timer belongs to the store and dies with it, so its callback never
        // outlives the store. Each firing is one main-thread task that reads the
        // wall clock, so time slept through is noticed at the next firing.
        timer_ = timers.makeTimer();
        timer_->setCallback([this] { tick(clock_.now()); });
        updateTimer();
    }
}

void PomodoroStore::setTimeShown(bool shown) {
    if (timeShown_ == shown) return;
    timeShown_ = shown;
    // A resting clock may be far behind: a view that starts showing it sees the present.
    if (shown && timer_ && !timer_->isActive()) tick(clock_.now());
    updateTimer();
}

void PomodoroStore::updateTimer() {
    if (!timer_) return;
    const bool wanted = state_.session.has_value() || feedbackUntil_.has_value() || timeShown_;
    if (wanted == timer_->isActive()) return;
    if (wanted) {
        timer_->startOnSecondTick(kTickInterval, true);
    } else {
        timer_->stop();
    }
}

PomodoroStore::~PomodoroStore() = default;

void PomodoroStore::load() {
    std::optional<PomodoroState> loaded;
    try {
        loaded = pomodoroFile::read(url_, now_);
        if (loaded) {
            // A state that decodes but breaks a rule stays visible while nothing can be saved.
            state_ = *loaded;
            state_.validate();
        }
    } catch (...) {
        const auto failure = std::current_exception();
        writable_ = false;
        error_ = failureSentence(failure);
        diagnosticLoadError_ = DiagnosticLog::errorCode(failure);
        record(QStringLiteral("load.failed"), logLevel::error,
               {{QStringLiteral("error"), *diagnosticLoadError_}, {QStringLiteral("read_only"), QStringLiteral("true")}});
        return;
    }
    // The store never leaves a session expired; one from an old file is dropped.
    if (state_.session && state_.session->phase == ClockPhase::expired) {
        change(PomodoroCycle::removeSession, kInitEvent);
    }
    record(QStringLiteral("load.succeeded"), logLevel::info, DiagnosticFields::pomodoro(state_, now_));
}

bool PomodoroStore::change(const Mutation& mutation, const QString& event) {
    assertMainThread();
    const QString operation = uuidString(makeUuid());
    const LogFields before = DiagnosticFields::pomodoro(state_, now_);

    if (!writable_) {
        record(event + QStringLiteral(".blocked"), logLevel::warning,
               {{QStringLiteral("error"), QStringLiteral("read_only")}, {QStringLiteral("operation"), operation}});
        return false;
    }

    setSettingsRetry({});
    PomodoroState changed = state_;
    try {
        mutation(changed);
        changed.validate();
        pomodoroFile::write(url_, changed);
    } catch (...) {
        const auto failure = std::current_exception();
        diagnosticWriteError_ = DiagnosticLog::errorCode(failure);
        publishError(failureSentence(failure));
        record(event + QStringLiteral(".failed"), logLevel::error,
               {{QStringLiteral("error"), *diagnosticWriteError_}, {QStringLiteral("operation"), operation}});
        return false;
    }

    diagnosticWriteError_.reset();
    publishState(std::move(changed));
    publishError(std::nullopt);

    // Typing a custom length saves on every keystroke; only its failures are worth a record.
    if (!event.startsWith(QStringLiteral("editCustom"))) {
        LogFields fields = DiagnosticFields::transition(before, DiagnosticFields::pomodoro(state_, now_));
        fields[QStringLiteral("operation")] = operation;
        record(event + QStringLiteral(".saved"), logLevel::info, std::move(fields));
    }
    return true;
}

void PomodoroStore::changeSettings(const Mutation& mutation, const QString& event) {
    if (change(mutation, event) || !writable_) return;
    // The write failed: keep the change so that the error toast can offer to try again.
    QPointer<PomodoroStore> store(this);
    std::function<void()> retry;
    retry = [store, mutation, event] {
        if (store) store->changeSettings(mutation, event);
    };
    setSettingsRetry(std::move(retry));
}

void PomodoroStore::retrySettings() {
    if (!settingsRetry_) return;
    // Copied out first: the gate replaces the pending retry while it runs.
    const std::function<void()> retry = settingsRetry_;
    retry();
}

void PomodoroStore::dismissError() {
    setError(std::nullopt);
    setSettingsRetry({});
}

void PomodoroStore::setError(const std::optional<QString>& text) {
    if (error_ != text) publishError(text);
}

void PomodoroStore::clearCompletionReminder() {
    if (completionReminder_) publishCompletionReminder(std::nullopt);
}

// --- Read-outs ---------------------------------------------------------------

QString PomodoroStore::displayTime() const { return PomodoroReadouts::displayTime(state_, now_); }

QString PomodoroStore::menuText() const {
    return PomodoroReadouts::menuText(state_, now_, completionReminder_.has_value());
}

Date PomodoroStore::present() const {
    // While the tick runs `now` is at most a second old and agrees with the countdown on
    // show. At rest (nothing running, no notice, no panel) it may be days old, and nothing
    // it reads depends on a session: the clock's time is the present.
    return isTicking() ? now_ : clock_.now();
}

double PomodoroStore::todaySeconds(const DayCalendar& calendar) const {
    return PomodoroReadouts::todaySeconds(state_, present(), calendar);
}

int PomodoroStore::todayCompletions(const DayCalendar& calendar) const {
    return PomodoroReadouts::todayCompletions(state_, present(), calendar);
}

QList<PomodoroRecord> PomodoroStore::todayRecords(const DayCalendar& calendar) const {
    return PomodoroReadouts::todayRecords(state_, present(), calendar);
}

LogFields PomodoroStore::diagnosticStatus() const {
    return DiagnosticFields::storeStatus(writable_, diagnosticLoadError_, diagnosticWriteError_);
}

// --- Publishing --------------------------------------------------------------

void PomodoroStore::publishState(PomodoroState state) {
    state_ = std::move(state);
    updateTimer();
    emit stateChanged(state_);
}

void PomodoroStore::publishNow(Date now) {
    now_ = now;
    emit nowChanged(now_);
}

void PomodoroStore::publishError(std::optional<QString> text) {
    error_ = std::move(text);
    emit errorChanged(error_);
}

void PomodoroStore::publishFeedback(std::optional<QString> text, std::optional<Date> until) {
    feedbackUntil_ = until;
    updateTimer();
    if (feedback_ == text) return;
    feedback_ = std::move(text);
    emit feedbackChanged(feedback_);
}

void PomodoroStore::publishCompletionReminder(std::optional<PomodoroCompletionReminder> reminder) {
    completionReminder_ = std::move(reminder);
    emit completionReminderChanged(completionReminder_);
}

void PomodoroStore::setSettingsRetry(std::function<void()> retry) {
    const bool wasPending = static_cast<bool>(settingsRetry_);
    settingsRetry_ = std::move(retry);
    const bool pending = static_cast<bool>(settingsRetry_);
    if (wasPending || pending) emit settingsRetryChanged(pending);
}

void PomodoroStore::record(const QString& event, const QString& level, LogFields fields) {
    diagnostics_.record(kModule, event, level, std::move(fields));
}

void PomodoroStore::assertMainThread() const { Q_ASSERT(QThread::currentThread() == thread()); }

}  // namespace quillon
