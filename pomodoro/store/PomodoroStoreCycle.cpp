// The focus and rest cycle of the Pomodoro store: the tick, start, pause,
// resume and early stop.
#include <cmath>

#include "pomodoro/engine/PomodoroCycle.h"
#include "pomodoro/store/PomodoroStore.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

const QString kRestEnded = QStringLiteral("休息已结束");

QString focusCompletedText(double durationSeconds) {
    const double minutes = std::trunc(durationSeconds / 60.0);
    return QStringLiteral("已完成 ") + QString::number(static_cast<qint64>(minutes)) + QStringLiteral(" 分钟专注");
}

}  // namespace

void PomodoroStore::tick(Date date) {
    publishNow(date);
    // A confirmation ends at its deadline, or at once when the clock was set back
    // to before it appeared (else it could stay for as long as the clock moved).
    if (feedbackUntil_ && (date >= *feedbackUntil_ || date < feedbackUntil_->addingSeconds(-kFeedbackLifetime))) {
        publishFeedback(std::nullopt, std::nullopt);
    }
    // Ordinary ticks write nothing; only a countdown at zero changes the state.
    if (const auto end = PomodoroCycle::phaseEnd(state_, date)) complete(date, *end);
}

void PomodoroStore::complete(Date date, Date end) {
    const PomodoroKind ended = PomodoroCycle::endedKind(state_, date, end);
    const double duration = state_.session->duration.value_or(0);
    // A completion that cannot be saved is announced by none; the next tick tries again.
    if (!change([date, end](PomodoroState& state) { PomodoroCycle::complete(state, date, end); },
                QStringLiteral("tick(at:)"))) {
        return;
    }
    publishCompletionReminder(PomodoroCompletionReminder{makeUuid(), ended});
    if (ended == PomodoroKind::rest) {
        publishFeedback(kRestEnded, date.addingSeconds(kFeedbackLifetime));
    } else if (date.secondsSince(end) < kFeedbackLifetime) {
        // A focus noticed late (the machine slept through its end) is not announced in the panel.
        publishFeedback(focusCompletedText(duration), end.addingSeconds(kFeedbackLifetime));
    }
    if (onCompletion_) onCompletion_(ended);
}

bool PomodoroStore::startFocus(Date at) {
    if (state_.session || !state_.focus.isValid() || !state_.rest.isValid()) return false;
    publishNow(at);
    if (!change([at](PomodoroState& state) { PomodoroCycle::startFocus(state, at); }, QStringLiteral("startFocus(at:)"))) {
        return false;
    }
    publishFeedback(std::nullopt, std::nullopt);
    clearCompletionReminder();
    return true;
}

void PomodoroStore::pause(std::optional<Date> at) {
    const Date when = at.value_or(now_);
    const std::optional<QUuid> itemID = state_.session ? std::optional(state_.session->itemID) : std::nullopt;
    // A session whose time is already up completes instead of pausing; the rest that
    // follows it is another session and is not paused.
    tick(when);
    if (!state_.session || !itemID || *itemID != state_.session->itemID) return;
    if (state_.session->phase != ClockPhase::running) return;
    change([when](PomodoroState& state) { PomodoroCycle::pause(state, when); }, QStringLiteral("pause(at:)"));
}

void PomodoroStore::resume(std::optional<Date> at) {
    const Date when = at.value_or(now_);
    publishNow(when);
    if (!state_.session || state_.session->phase != ClockPhase::paused) return;
    change([when](PomodoroState& state) { PomodoroCycle::resume(state, when); }, QStringLiteral("resume(at:)"));
}

void PomodoroStore::stop(std::optional<QUuid> sessionID, std::optional<Date> at) {
    const Date when = at.value_or(now_);
    const std::optional<QUuid> expected =
        sessionID ? sessionID : state_.session ? std::optional(state_.session->itemID) : std::nullopt;
    tick(when);
    if (!state_.session || !expected || *expected != state_.session->itemID) return;
    const bool focus = state_.kind == PomodoroKind::focus;
    if (!change([when](PomodoroState& state) { PomodoroCycle::stop(state, when); }, QStringLiteral("stop(sessionID:at:)"))) {
        return;
    }
    clearCompletionReminder();
    publishFeedback(focus ? QStringLiteral("本次专注已结束") : QStringLiteral("本次休息已结束"),
                    when.addingSeconds(kFeedbackLifetime));
}

}  // namespace quillon
