#pragma once
// One subtask of a to-do; ticked off while `completedAt` is present.
#include <QString>
#include <QUuid>
#include <optional>

#include "platform/foundation/Date.h"

namespace quillon {

struct TodoSubitem {
    QUuid id;
    QString title;
    std::optional<Date> completedAt;

    bool isComplete() const { return completedAt.has_value(); }

    friend bool operator==(const TodoSubitem&, const TodoSubitem&) = default;
};

}  // namespace quillon
