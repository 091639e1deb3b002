#pragma once
// The arithmetic estimate of the list page's height, from the snapshot, the
// expanded to-dos and any open editor, without drawing anything: the panel sizes
// its window from it. The figures mirror the task card and subtask row layouts;
// a row whose layout changes must change here too.
#include <QHash>
#include <QSet>
#include <QString>
#include <QUuid>
#include <limits>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "preferences/SettingEnums.h"
#include "todo-panel/heights/TodoTextMeasure.h"

namespace quillon {

// What, besides the snapshot, decides the list page's height.
struct TodoListSizingInputs {
    QSet<QUuid> expanded;                 // to-dos whose subtasks show
    bool taskCreation = false;            // a new-to-do editor is open
    std::optional<QUuid> creationParentID;  // a new-subtask editor is open under this to-do
    double creationChildHeight = 0;       // its text height
    double creationTaskHeight = 0;        // the new-to-do editor's text height
    std::optional<QUuid> durationItemID;  // the countdown set-up is shown on this to-do
    std::optional<QUuid> footerTimerItemID;  // counts as the timer's to-do for the footer
    QHash<QUuid, double> taskReserves;    // extra room under a to-do's title
    QHash<QUuid, QString> childTitles;    // subtask titles measured instead of the stored ones
    QHash<QUuid, double> childReserves;   // extra room under a subtask
};

namespace TodoPopoverSizing {

inline constexpr double kHeaderHeight = 62;
inline constexpr double kFirstTaskHeight = 352;
inline constexpr double kListFloor = 210;

// The list page's scrolling content, without the header.
double contentHeight(const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs, const TodoTextMeasure& measure);

// One to-do's card: its row, reminder line, timer card or set-up, subtasks and add row,
// and the separator under the current to-do. The list stacks cards by these heights
// without building them, so a card built later lands exactly where the sum puts it.
double cardHeight(const TodoItem& item, const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs,
                  const TodoTextMeasure& measure);
// Every listed to-do's card height, in list order (`snapshot.popoverItems()`).
QList<double> cardHeights(const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs,
                          const TodoTextMeasure& measure);

// The height the panel opens with before its view exists.
double initialHeight(const TodoSnapshot& snapshot, SubtaskExpansion expansion, double maximumHeight,
                     const TodoTextMeasure& measure);

// The width a title is measured at: its single-line width, plus the icon's room when
// selected, plus 2, at most 245.
double titleMeasureWidth(const QString& title, bool selected, bool displayed, const TodoTextMeasure& measure);

}  // namespace TodoPopoverSizing

}  // namespace quillon
