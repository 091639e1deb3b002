#pragma once
// What a to-do's three-dot menu offers, as plain values: the entries in order with their
// titles (Chinese or English), glyphs and commands. The menu widget builds a native menu
// from them each time it opens; the panel decides what each command does.
#include <QList>
#include <QString>
#include <optional>

#include "core/todo/ClockMode.h"
#include "core/todo/TodoItem.h"
#include "core/todo/TodoSnapshot.h"

namespace quillon {

enum class TodoItemMenuCommand { toggleDisplay, rename, addChild, editReminder, startStopwatch, startCountdown, deleteItem };

// The glyph in front of an entry.
enum class TodoItemMenuGlyph { display, rename, add, bell, stopwatch, countdown, deleteItem };

struct TodoItemMenuValues {
    QString title;                       // the to-do's title
    bool isDisplayed = false;            // the menu bar shows this to-do
    std::optional<ClockMode> timerMode;  // the session's mode when it times this to-do
    bool hasReminder = false;
    bool offersReminder = true;          // false leaves the reminder entry and its separator out

    friend bool operator==(const TodoItemMenuValues&, const TodoItemMenuValues&) = default;
};

struct TodoItemMenuEntry {
    std::optional<TodoItemMenuCommand> command;  // none: a separator
    QString title;
    std::optional<TodoItemMenuGlyph> glyph;
    bool destructive = false;                    // drawn in red

    bool isSeparator() const { return !command; }
};

namespace TodoItemMenuModel {

// The values of one to-do's menu in `snapshot`.
TodoItemMenuValues values(const TodoSnapshot& snapshot, const TodoItem& item);
// The entries in menu order.
QList<TodoItemMenuEntry> entries(const TodoItemMenuValues& values, bool english);
// The button's accessible name ("更多：" + title) and tooltip ("更多操作").
QString buttonName(const QString& title, bool english);
QString buttonToolTip(bool english);

}  // namespace TodoItemMenuModel

}  // namespace quillon
