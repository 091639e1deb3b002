/*
 * Translates a clock session at a given moment into the texts and flags a timer card draws,
 * keeping no state between calls. of() builds the whole readout, while the title and symbol
 * lookups serve the buttons separately.
 */
#include "todo-panel/model/TodoTimerReadout.h"

#include <algorithm>

namespace quillon {

TodoTimerReadout TodoTimerReadout::of(const ClockSession& session, Date at) {
    TodoTimerReadout readout;
    readout.caption = captionOf(session);
    readout.time = timeText(session.displayedSeconds(at));
    // The two flags exclude each other, and an expired session sets neither.
    readout.offersPause = session.phase == ClockPhase::running;
    readout.offersResume = session.phase == ClockPhase::paused;
    return readout;
}

QString TodoTimerReadout::captionOf(const ClockSession& session) {
    switch (session.phase) {
    case ClockPhase::running:
        return session.mode == ClockMode::countdown ? QStringLiteral("剩余") : QStringLiteral("已用时间");
    case ClockPhase::paused:
        return QStringLiteral("已暂停");
    case ClockPhase::expired:
        return QStringLiteral("时间到");
    }
    return {};
}

QString TodoTimerReadout::timeText(qint64 seconds) {
    // Negative seconds count as zero and give 00:00. 65 gives 01:05, and 6000 gives 100:00, since
    // two digits are only the minimum width.
    const qint64 whole = std::max<qint64>(seconds, 0);
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

QString TodoTimerReadout::title(Button button) {
    switch (button) {
    case Button::pause: return QStringLiteral("暂停");
    case Button::resume: return QStringLiteral("继续");
    case Button::stop: return QStringLiteral("结束");
    }
    return {};
}

QString TodoTimerReadout::symbol(Button button) {
    switch (button) {
    case Button::pause: return QStringLiteral("pause.fill");
    case Button::resume: return QStringLiteral("play.fill");
    case Button::stop: return QStringLiteral("stop.fill");
    }
    return {};
}

}  // namespace quillon
