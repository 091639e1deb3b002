/*
 * Shows the closed hand through Qt's stack of override cursors, so each push() needs one pop() to
 * uncover the previous cursor.
 */
#include "todo-panel/drag/controller/TodoSortCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace quillon {

void QtSortCursor::push() { QGuiApplication::setOverrideCursor(QCursor(Qt::ClosedHandCursor)); }

void QtSortCursor::pop() { QGuiApplication::restoreOverrideCursor(); }

QtSortCursor& QtSortCursor::shared() {
    static QtSortCursor cursor;
    return cursor;
}

}  // namespace quillon
