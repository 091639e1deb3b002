/*
 * Adds up the list's height from fixed layout figures and measured text. cardHeight does the work
 * for one to-do; contentHeight sums the cards and adds the list's fixed part, the growth of a
 * new-to-do editor and the footer gap, while cardHeights returns the same card figures one by one.
 * Because both use cardHeight, stacked positions and the total agree. initialHeight runs the same
 * sum with nothing but the expansion set, so no open editor or countdown set-up counts.
 */
#include "todo-panel/heights/TodoPopoverSizing.h"

#include <algorithm>
#include <cmath>

#include "todo-panel/heights/TodoListSpacing.h"
#include "todo-panel/model/TodoExpansion.h"
#include "todo-panel/typography/TodoSubtaskTypography.h"
#include "todo-panel/typography/TodoTitleLayout.h"
#include "todo-panel/typography/TodoTypography.h"

namespace quillon::TodoPopoverSizing {

namespace {

constexpr double kFixedListHeight = 55;   // includes one line of an open new-to-do editor
constexpr double kNewTaskBaseline = 24;
constexpr double kTitleWidthCap = 245;
constexpr double kSelectionExtraWidth = 27;
constexpr double kTitleWidthSlack = 2;
constexpr double kOrdinaryRow = 44.5;
constexpr double kSelectedRowPadding = 15;
constexpr double kSelectedRowMinimum = 47;
constexpr double kReminderLine = 22;
constexpr double kCountdownSetupCard = 167;
constexpr double kTimerCard = 90;
constexpr double kAddSubtaskRow = 44;
constexpr double kCompactTail = -8;

// Title lines of a to-do: a selected title splits beside its icon; any other wraps, at most twice.
int titleLines(const QString& title, double width, bool selected, bool displayed, const TodoTextMeasure& measure) {
    if (selected) return TodoTitleLayout::firstLine(title, width, displayed, measure).second.isEmpty() ? 1 : 2;
    return std::clamp(measure.lines(title, width, TodoOrdinaryTypography::style(), std::nullopt, 2).withCaretLine(), 1, 2);
}

}  // namespace

double titleMeasureWidth(const QString& title, bool selected, bool displayed, const TodoTextMeasure& measure) {
    const TodoTextStyle font = displayed ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    // The extra room is taken off before measuring and added back after. For a selected title it
    // is 29, leaving 216 for text: a width of 100.3 gives 101 + 29 = 130, and a head that
    // overflows 216 always ends at the cap of 245.
    const double extra = (selected ? kSelectionExtraWidth : 0) + kTitleWidthSlack;
    // Only as much of the title as the widest card can show is measured.
    const double width = std::ceil(measure.overflowingHeadWidth(title, kTitleWidthCap - extra, font)) + extra;
    return std::min(width, kTitleWidthCap);
}

double contentHeight(const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs, const TodoTextMeasure& measure) {
    const std::optional<QUuid> sessionItem =
        snapshot.session ? std::optional<QUuid>(snapshot.session->itemID) : std::nullopt;
    const std::optional<QUuid> footerTimer = inputs.footerTimerItemID ? inputs.footerTimerItemID : sessionItem;
    const QList<TodoItem> items = snapshot.popoverItems();

    double total = kFixedListHeight;
    // The fixed height already holds one 24 px editor line, so only the growth beyond it counts:
    // an editor of 72 adds 48. The default height of 0 adds nothing.
    if (inputs.taskCreation && inputs.creationTaskHeight >= kNewTaskBaseline) {
        total += inputs.creationTaskHeight - kNewTaskBaseline;
    }
    total += TodoListSpacing::footerClearance(items.isEmpty() ? nullptr : &items.last(), snapshot.selectedID,
                                              inputs.expanded, footerTimer);
    for (const TodoItem& item : items) total += cardHeight(item, snapshot, inputs, measure);
    return total;
}

QList<double> cardHeights(const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs,
                          const TodoTextMeasure& measure) {
    const QList<TodoItem> items = snapshot.popoverItems();
    QList<double> heights;
    heights.reserve(items.size());
    for (const TodoItem& item : items) heights.append(cardHeight(item, snapshot, inputs, measure));
    return heights;
}

double cardHeight(const TodoItem& item, const TodoSnapshot& snapshot, const TodoListSizingInputs& inputs,
                  const TodoTextMeasure& measure) {
    // Selected and displayed are separate states: the first decides how the title splits and its
    // padding, the second which typography is used.
    const bool selected = snapshot.selectedID == item.id;
    const bool displayed = snapshot.displayedID() == item.id;
    const bool timed = snapshot.session && snapshot.session->itemID == item.id;

    double total = 0;
    const double width = titleMeasureWidth(item.title, selected, displayed, measure);
    const int lines = titleLines(item.title, width, selected, displayed, measure);
    const double reserve = inputs.taskReserves.value(item.id, 0);
    if (selected) {
        const double lineHeight = displayed ? TodoTitleTypography::lineHeight : TodoOrdinaryTypography::lineHeight;
        // The reserve counts inside the minimum. With 24 px lines, a single line gives 24 + 15 =
        // 39 and is raised to 47, so the first 8 of a reserve add no height.
        total += std::max(lineHeight * lines + kSelectedRowPadding + reserve, kSelectedRowMinimum);
        total += timed ? 17.5 : 21.5;
    } else {
        // The row figure already includes the first title line, so only a second one adds a line
        // height.
        total += kOrdinaryRow + TodoOrdinaryTypography::lineHeight * (lines - 1) + reserve;
    }

    if (item.reminder) total += kReminderLine;

    // The set-up gives way to any running session, even one on another to-do, so a card gets the
    // set-up, the timer card or neither, but not both.
    const bool showsSetup = inputs.durationItemID == item.id && !snapshot.session;
    if (showsSetup) {
        total += kCountdownSetupCard;
    } else if (timed) {
        total += kTimerCard;
    }

    // A collapsed card ends here; everything below belongs to the subtasks and the add row.
    if (!inputs.expanded.contains(item.id)) return total;

    const qsizetype count = item.subtasks.size();
    total -= 2.0 * double(count);
    if (selected) total -= 4;
    const TodoTextStyle subtaskStyle = TodoSubtaskTypography::style(displayed);
    // Half the free space of a one-line row. With a row of 32 and 20 px lines, say, it is 6: one
    // line gives 26 and is raised to 32, two lines give 46.
    const double padding = (TodoSubtaskTypography::kRowHeight - subtaskStyle.lineHeight) / 2;
    for (const TodoSubitem& subtask : item.subtasks) {
        const QString text = inputs.childTitles.value(subtask.id, subtask.title);
        const int subtaskLines =
            std::max(measure.lines(text, TodoListSpacing::kSubtaskWidth, subtaskStyle).withCaretLine(), 1);
        total += std::max(subtaskLines * subtaskStyle.lineHeight + padding, TodoSubtaskTypography::kRowHeight);
        total += inputs.childReserves.value(subtask.id, 0);
    }

    double addRow = kAddSubtaskRow;
    // The add row has room for one editor line, so just the further lines of an open editor are
    // added.
    if (inputs.creationParentID == item.id && inputs.creationChildHeight >= subtaskStyle.lineHeight) {
        addRow += inputs.creationChildHeight - subtaskStyle.lineHeight;
    }
    total += addRow;
    if (!selected) total += 1;

    // A selected card with nothing but its title and add row gets a tighter tail. Expanding it
    // adds -4 + 44 - 8 = 32 in all, against 44 + 1 - 2.5 = 42.5 for an empty card that is neither
    // selected nor displayed.
    const bool compact = selected && count == 0 && !item.reminder && inputs.durationItemID != item.id && !timed;
    if (compact) {
        total += kCompactTail;
    } else {
        std::optional<QString> lastTitle;
        // The gap must be measured from the same text as the last subtask's row above, the typed
        // one during a rename.
        if (count > 0) lastTitle = inputs.childTitles.value(item.subtasks.last().id, item.subtasks.last().title);
        total += TodoListSpacing::addActionClearance(lastTitle, displayed, measure);
        if (displayed) {
            total += count == 0 ? 0 : -2;
        } else {
            total += count == 0 ? -2.5 : 1.5;
        }
    }
    return total;
}

double initialHeight(const TodoSnapshot& snapshot, SubtaskExpansion expansion, double maximumHeight,
                     const TodoTextMeasure& measure) {
    if (snapshot.active.isEmpty()) return std::min(kFirstTaskHeight, maximumHeight);
    TodoListSizingInputs inputs;
    inputs.expanded = TodoExpansion::settingSet(expansion, snapshot);
    const double height = contentHeight(snapshot, inputs, measure);
    return std::min(maximumHeight, std::max(std::ceil(height + kHeaderHeight) + 2, kListFloor));
}

}  // namespace quillon::TodoPopoverSizing
