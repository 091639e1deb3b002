#pragma once
// What the timer card of a to-do shows for a clock session at a moment: the
// caption, the time digits and which buttons it offers.
#include <QString>
#include <QtGlobal>

#include "core/todo/ClockSession.h"

namespace quillon {

struct TodoTimerReadout {
    enum class Button { pause, resume, stop };

    QString caption;      // "剩余", "已用时间", "已暂停" or "时间到"
    QString time;         // minutes and seconds, "%02d:%02d"; minutes are not capped
    bool offersPause = false;
    bool offersResume = false;  // a paused session; the stop button is always offered

    static TodoTimerReadout of(const ClockSession& session, Date at);
    static QString captionOf(const ClockSession& session);
    static QString timeText(qint64 seconds);

    // The title and symbol of a timer button.
    static QString title(Button button);
    static QString symbol(Button button);
};

}  // namespace quillon
