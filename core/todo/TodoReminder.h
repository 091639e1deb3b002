#pragma once
// A reminder on a to-do. `revision` is fresh every time a reminder is set or
// changed, so the notification scheduler and the menu-bar alert can tell one
// setting of a reminder from the next even when the date is the same.
#include <QUuid>

#include "platform/foundation/Date.h"

namespace quillon {

struct TodoReminder {
    QUuid revision;
    Date date;

    friend bool operator==(const TodoReminder&, const TodoReminder&) = default;
};

}  // namespace quillon
