#pragma once
// Small builders for drag tests: fixed ids, to-dos with subtasks, frame tables.
#include <QRectF>
#include <QString>
#include <QUuid>
#include <ostream>

#include "core/todo/TodoSnapshot.h"
#include "todo-panel/drag/model/TodoDragAnchor.h"

inline void PrintTo(const QRectF& r, std::ostream* out) {
    *out << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
inline void PrintTo(const QUuid& id, std::ostream* out) { *out << id.toString().toStdString(); }

namespace quillon::test {

// A stable id per small number, readable in failure messages.
inline QUuid dragID(int n) { return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'))); }

inline TodoItem dragItem(int n, int subtaskCount = 0) {
    TodoItem item;
    item.id = dragID(n);
    item.title = QStringLiteral("To-do %1").arg(n);
    item.createdAt = Date(800000000.0 + n);
    for (int s = 1; s <= subtaskCount; ++s) {
        item.subtasks.append(TodoSubitem{dragID(n * 100 + s), QStringLiteral("Step %1.%2").arg(n).arg(s), std::nullopt});
    }
    return item;
}

// Open to-dos 1…count; none is shown in the menu bar unless `displayed` names one.
inline TodoSnapshot dragSnapshot(int count, std::optional<int> displayed = std::nullopt, int subtasks = 0) {
    TodoSnapshot snapshot;
    for (int n = 1; n <= count; ++n) snapshot.active.append(dragItem(n, subtasks));
    if (displayed) {
        snapshot.selectedID = dragID(*displayed);
        snapshot.menuBarEntry = false;
    } else {
        snapshot.menuBarEntry = true;
    }
    return snapshot;
}

// Rows stacked without gaps from `top`, 404 wide, one height per row.
inline TodoDragFrames stackedRows(const QList<QUuid>& ids, double top, const QList<double>& heights) {
    TodoDragFrames frames;
    double y = top;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        frames.insert(TodoDragAnchor::row(ids[i]), QRectF(0, y, 404, heights[i]));
        y += heights[i];
    }
    return frames;
}

}  // namespace quillon::test
