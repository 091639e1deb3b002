#pragma once
// One to-do notification as the scheduler wants it, or as it reads one back from
// the notification centre: which to-do, its title (the notification's body), the
// reminder (revision and date) and whether the notification carries a sound.
#include <QString>
#include <QUuid>

#include "core/todo/TodoReminder.h"

namespace quillon {

struct TodoReminderRequest {
    QUuid itemID;
    QString title;
    TodoReminder reminder;
    // Always false in wanted requests; true when a request read back has a sound.
    bool playsSystemSound = false;

    friend bool operator==(const TodoReminderRequest&, const TodoReminderRequest&) = default;
};

}  // namespace quillon
