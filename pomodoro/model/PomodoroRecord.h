#pragma once
// One finished or stopped focus session in the history. Its id is the item id
// of the session that produced it.
#include <QList>
#include <QUuid>

#include "pomodoro/model/PomodoroPeriod.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct PomodoroRecord {
    QUuid id;
    Date startedAt;
    Date endedAt;
    QList<PomodoroPeriod> periods;
    bool completed = false;  // true: the countdown ran out; false: stopped early

    // The focus time actually run: the sum of the periods, backwards ones counting 0.
    double seconds() const {
        double total = 0;
        for (const PomodoroPeriod& period : periods) total += period.seconds();
        return total;
    }

    friend bool operator==(const PomodoroRecord&, const PomodoroRecord&) = default;
};

}  // namespace quillon
