#pragma once
// The question the to-do panel asks before a timer request would end a session
// that is still running or paused, with the session it was asked about: the
// answer acts only while the store's session still equals that copy.
#include <QString>
#include <optional>

#include "core/todo/ClockSession.h"
#include "todo-panel/model/TodoTimerIntent.h"

namespace quillon {

struct TodoTimerConfirmation {
    TodoTimerIntent intent;
    ClockSession session;
    QString title;
    QString detail;
    QString confirmTitle;

    // None when nothing needs asking: no session, or an expired one.
    static std::optional<TodoTimerConfirmation> make(const TodoTimerIntent& intent,
                                                     const std::optional<ClockSession>& session);

    // What the alert shows while no confirmation is set.
    static QString fallbackTitle() { return QStringLiteral("结束本次计时？"); }
    static QString fallbackConfirmTitle() { return QStringLiteral("结束计时"); }

    friend bool operator==(const TodoTimerConfirmation&, const TodoTimerConfirmation&) = default;
};

}  // namespace quillon
