#pragma once
// The height of the archive page's content: the sections of completed to-dos with
// their titles, rows (44 each) and the divider between "今天" and "更早".
#include <QList>

#include "core/todo/TodoItem.h"

namespace quillon::TodoArchiveLayout {

// `now` decides which local day is today.
double contentHeight(const QList<TodoItem>& items, Date now);

}  // namespace quillon::TodoArchiveLayout
