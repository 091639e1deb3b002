#pragma once
// The announcement that a Pomodoro phase ended: a fresh id for each ending
// (the ringing status item keys its animation on it) and the kind that ended.
#include <QUuid>

#include "pomodoro/model/PomodoroKind.h"

namespace quillon {

struct PomodoroCompletionReminder {
    QUuid id;
    PomodoroKind kind = PomodoroKind::focus;

    friend bool operator==(const PomodoroCompletionReminder&, const PomodoroCompletionReminder&) = default;
};

}  // namespace quillon
