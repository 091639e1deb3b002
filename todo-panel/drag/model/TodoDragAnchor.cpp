/*
 * Hashes an anchor over the same three fields its equality compares, as QHash needs, and merges
 * frame maps key by key.
 */
#include "todo-panel/drag/model/TodoDragAnchor.h"

namespace quillon {

size_t qHash(const TodoDragAnchor& anchor, size_t seed) noexcept {
    return qHashMulti(seed, static_cast<quint8>(anchor.kind), anchor.id, anchor.childID);
}

void mergeDragFrames(TodoDragFrames& into, const TodoDragFrames& later) {
    for (auto it = later.cbegin(); it != later.cend(); ++it) into.insert(it.key(), it.value());
}

}  // namespace quillon
