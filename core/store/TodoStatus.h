#pragma once
// What the to-do status item is drawn from: the latest snapshot together with
// the store's clock. The store publishes a new pair whenever either changes.
#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct TodoStatus {
    TodoSnapshot snapshot;
    Date now;

    friend bool operator==(const TodoStatus&, const TodoStatus&) = default;
};

}  // namespace quillon
