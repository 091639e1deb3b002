/*
 * Turns a timer request and the current session into the words of an alert. The result holds its
 * own copies of both, so it stays valid after the caller's values change. The request's kind picks
 * the text, and the session's mode and to-do refine it.
 */
#include "todo-panel/model/TodoTimerConfirmation.h"

namespace quillon {

namespace {

const QString kRestartDetail = QStringLiteral("当前计时将结束，新计时会从头开始。待办和子任务会保留。");
const QString kConfigureDetail =
    QStringLiteral("当前计时将结束，随后选择新的倒计时时长。选择时长时不会自动开始计时。");
const QString kStopDetail = QStringLiteral("结束后将停止本次计时，待办和子任务会保留。");

}  // namespace

std::optional<TodoTimerConfirmation> TodoTimerConfirmation::make(const TodoTimerIntent& intent,
                                                                 const std::optional<ClockSession>& session) {
    if (!session || session->phase == ClockPhase::expired) return std::nullopt;

    TodoTimerConfirmation confirmation{intent, *session, {}, {}, {}};
    // Taken from the session, not the intent: a stop intent carries the default stopwatch mode
    // even while a countdown runs.
    const bool countdownRuns = session->mode == ClockMode::countdown;
    switch (intent.kind) {
    case TodoTimerIntent::Kind::start:
        // The minutes of a start never take part: only the to-do and the mode do.
        if (intent.itemID == session->itemID && intent.mode == session->mode) {
            confirmation.title = QStringLiteral("重新开始本次计时？");
        } else if (intent.mode == ClockMode::stopwatch) {
            // Also reached when only the to-do differs: a stopwatch requested for one to-do while
            // another's stopwatch runs gets this title too.
            confirmation.title = QStringLiteral("切换为正计时？");
        } else {
            confirmation.title = QStringLiteral("开始新的倒计时？");
        }
        confirmation.detail = kRestartDetail;
        confirmation.confirmTitle = QStringLiteral("结束并开始");
        break;
    case TodoTimerIntent::Kind::configureCountdown:
        confirmation.title = countdownRuns ? QStringLiteral("重新设置倒计时？") : QStringLiteral("切换为倒计时？");
        confirmation.detail = kConfigureDetail;
        confirmation.confirmTitle = QStringLiteral("结束并选择时长");
        break;
    case TodoTimerIntent::Kind::stop:
        confirmation.title = countdownRuns ? QStringLiteral("提前结束本次倒计时？") : QStringLiteral("结束本次计时？");
        confirmation.detail = kStopDetail;
        confirmation.confirmTitle = countdownRuns ? QStringLiteral("结束倒计时") : QStringLiteral("结束计时");
        break;
    }
    return confirmation;
}

}  // namespace quillon
