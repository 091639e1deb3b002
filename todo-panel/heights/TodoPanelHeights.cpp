#include "todo-panel/heights/TodoPanelHeights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "todo-panel/heights/TodoArchiveLayout.h"
#include "todo-panel/heights/TodoListSpacing.h"
#include "todo-panel/heights/TodoPopoverSizing.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/typography/TodoTitleLayout.h"
#include "todo-panel/typography/TodoTypography.h"

namespace quillon::TodoPanelHeights {

namespace {

constexpr double kEmptyFloor = 260;
constexpr double kSubtaskEditorWidth = 223;
constexpr double kTaskEditorWidth = 253.5;
constexpr double kTrailingExclusion = 27;
constexpr double kSelectedEditorCorrection = 8;
constexpr double kUnselectedEditorWidth = 245;

QString editingTextOf(const TodoPanelHeightInputs& inputs) {
    return TodoDraftText::editingText(inputs.draftText, inputs.draftComposition);
}

bool exceeds(const TodoPanelHeightInputs& inputs) {
    return TodoDraftText::exceedsLimit(inputs.draft, editingTextOf(inputs));
}

bool draftIs(const TodoPanelHeightInputs& inputs, Draft::Kind kind) {
    return inputs.draft && inputs.draft->kind == kind;
}

double pageHeight(double content, double floor) {
    return std::max(floor, std::ceil(content + TodoPopoverSizing::kHeaderHeight) + 2);
}

}  // namespace

std::optional<QString> panelError(const std::optional<QString>& storageError,
                                  const std::optional<QString>& reminderError) {
    return storageError ? storageError : reminderError;
}

std::optional<QString> deliveryNotice(const std::optional<QString>& warning, const std::optional<QString>& advice) {
    // Two different texts are joined as they stand, with nothing put between them; equal texts
    // collapse into one.
    if (warning && advice && *warning != *advice) return *warning + *advice;
    return warning ? warning : advice;
}

std::optional<QString> bannerText(const std::optional<QString>& error, const std::optional<QString>& notice) {
    return error ? error : notice;
}

double bannerLineHeight(const TodoTextMeasure& measure) {
    return std::ceil(measure.naturalLineHeight(kBannerFontSize));
}

double errorBannerHeight(const std::optional<QString>& error, const TodoTextMeasure& measure) {
    if (!error) return 0;
    const double lineHeight = bannerLineHeight(measure);
    // An empty text may lay out to no lines, so the banner keeps at least one. With a line height
    // of 15, two lines take 2 × 15 + 16 = 46.
    const int lines = std::max(
        measure.lines(*error, kBannerTextWidth, TodoTextStyle{kBannerFontSize, QFont::Normal, lineHeight}).count, 1);
    return lines * lineHeight + kBannerPadding;
}

bool showsFirstTaskEmptyState(const TodoPanelHeightInputs& inputs) {
    return inputs.page.isList() && inputs.snapshot.active.isEmpty() && !draftIs(inputs, Draft::Kind::task);
}

bool showsFirstTaskComposer(const TodoPanelHeightInputs& inputs) {
    return inputs.page.isList() && inputs.snapshot.active.isEmpty() && draftIs(inputs, Draft::Kind::task);
}

double creationEditorHeight(bool isChild, const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    // Width and line height follow isChild while the font size follows the draft, so the two must
    // agree; listSizing calls this only when the draft is of the matching kind. A new-subtask
    // editor under a to-do that is not current takes 19 per line, so three lines need 57.
    const bool currentChild = TodoDraftText::editingCurrentChild(inputs.draft, inputs.snapshot);
    const double lineHeight = isChild ? (currentChild ? 24 : 19) : 24;
    const TodoTextStyle style{TodoDraftText::editorFontSize(inputs.draft, inputs.snapshot), QFont::Normal, lineHeight};
    const int lines = std::max(
        measure.lines(editingTextOf(inputs), isChild ? kSubtaskEditorWidth : kTaskEditorWidth, style, std::nullopt,
                      kEditorLineLimit)
            .withCaretLine(),
        1);
    return lines * lineHeight;
}

// Compares the lines the editor needs with the lines the card already counts for the static title,
// and returns the difference in height. A result below zero becomes 0, so a short edit never
// shrinks the card.
double taskTitleEditorReserve(const QString& title, const QString& editingText, bool selected, double width,
                              bool prominent, const TodoTextMeasure& measure) {
    const double fontSize = prominent ? TodoTitleTypography::fontSize : TodoOrdinaryTypography::fontSize;
    const double lineHeight = prominent ? TodoTitleTypography::lineHeight : TodoOrdinaryTypography::lineHeight;

    int staticLines = 1;
    if (selected) {
        staticLines = TodoTitleLayout::firstLine(title, width, prominent, measure).second.isEmpty() ? 1 : 2;
    } else {
        // The clamp covers both ends: an empty title still takes one line, and two full lines
        // followed by a line break would otherwise count as three.
        staticLines =
            std::clamp(measure.lines(title, width, TodoOrdinaryTypography::style(), std::nullopt, 2).withCaretLine(), 1, 2);
    }

    const TodoTextStyle editorStyle{fontSize, selected ? TodoTitleTypography::weight : QFont::Normal, lineHeight};
    std::optional<QRectF> exclusion;
    // Keeps the top right corner free on the first line only; the later lines use the full width.
    // At a width of 245 the free area starts at 218.
    if (selected) exclusion = QRectF(width - kTrailingExclusion, 0, kTrailingExclusion, lineHeight);
    const int editorLines = std::max(
        measure.lines(editingText, selected ? width : kUnselectedEditorWidth, editorStyle, exclusion, kEditorLineLimit)
            .withCaretLine(),
        1);

    // With 24 px lines, a selected title of one static line and three editor lines needs 24 × 2 -
    // 8 = 40. With a single editor line it comes to -8, which ends as 0.
    double reserve = lineHeight * (editorLines - staticLines);
    if (selected) reserve -= kSelectedEditorCorrection;
    return std::max(reserve, 0.0);
}

namespace {

// What the list's arithmetic needs besides the snapshot: the open editor's text and
// room, the countdown set-up and the expanded to-dos.
TodoListSizingInputs listSizing(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    const TodoSnapshot& snapshot = inputs.snapshot;
    const QString editing = editingTextOf(inputs);
    const bool overLimit = exceeds(inputs);
    const std::optional<QUuid> displayedID = snapshot.displayedID();

    TodoListSizingInputs sizing;
    for (const TodoItem& item : snapshot.popoverItems()) {
        const bool selected = snapshot.selectedID == item.id;
        const bool displayed = displayedID == item.id;
        // cardHeight derives its width from the same call with the same flags, so the static lines
        // and the reserve are measured at one width.
        const double width = TodoPopoverSizing::titleMeasureWidth(item.title, selected, displayed, measure);
        const bool renaming = draftIs(inputs, Draft::Kind::rename) && inputs.draft->itemID == item.id;
        double reserve =
            taskTitleEditorReserve(item.title, renaming ? editing : item.title, selected, width, displayed, measure);
        // The message sits below the editor and takes its room even when the editor itself needs
        // no reserve.
        if (renaming && overLimit) reserve += kLimitAllowance;
        sizing.taskReserves.insert(item.id, reserve);
    }
    // The typed text replaces the stored subtask title in cardHeight, so the row's wrapping
    // follows the edit. The reserve therefore carries just the room for the length message.
    if (draftIs(inputs, Draft::Kind::renameSubtask)) {
        sizing.childTitles.insert(inputs.draft->subtaskID, editing);
        sizing.childReserves.insert(inputs.draft->subtaskID, overLimit ? kLimitAllowance : 0);
    }
    if (draftIs(inputs, Draft::Kind::child)) sizing.creationParentID = inputs.draft->itemID;
    sizing.taskCreation = draftIs(inputs, Draft::Kind::task);
    // The page's to-do also counts as timed for the footer, which drops the footer gap under it
    // before any session has started.
    if (inputs.page.isDuration()) {
        sizing.durationItemID = inputs.page.itemID;
        sizing.footerTimerItemID = inputs.page.itemID;
    }
    sizing.expanded = inputs.effectiveExpanded;
    const double allowance = overLimit ? kLimitAllowance : 0;
    // Both heights depend on the flags set above, so they come last. Without a matching draft they
    // stay 0, and the sizing code then adds nothing for an editor.
    if (sizing.creationParentID) sizing.creationChildHeight = creationEditorHeight(true, inputs, measure) + allowance;
    if (sizing.taskCreation) sizing.creationTaskHeight = creationEditorHeight(false, inputs, measure) + allowance;
    return sizing;
}

}  // namespace

double estimatedListContentHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    return TodoPopoverSizing::contentHeight(inputs.snapshot, listSizing(inputs, measure), measure);
}

// Uses the same sizing inputs as estimatedListContentHeight, so card positions stacked from these
// values match the total.
QList<double> estimatedCardHeights(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    return TodoPopoverSizing::cardHeights(inputs.snapshot, listSizing(inputs, measure), measure);
}

double contentNaturalHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    // The first-task screen has one fixed height for both its states. It is returned as it is,
    // with no header, rounding or floor applied on top.
    if (showsFirstTaskEmptyState(inputs) || showsFirstTaskComposer(inputs)) return TodoPopoverSizing::kFirstTaskHeight;
    switch (inputs.page.kind) {
    case PopoverPage::Kind::archive:
        return pageHeight(TodoArchiveLayout::contentHeight(inputs.snapshot.archived, inputs.now),
                          inputs.snapshot.archived.isEmpty() ? kEmptyFloor : TodoPopoverSizing::kListFloor);
    case PopoverPage::Kind::list:
        return pageHeight(estimatedListContentHeight(inputs, measure),
                          inputs.snapshot.active.isEmpty() ? kEmptyFloor : TodoPopoverSizing::kListFloor);
    case PopoverPage::Kind::duration:
        // The countdown set-up page keeps the higher floor of 260 even with to-dos present, where
        // the list page would use 210.
        return pageHeight(estimatedListContentHeight(inputs, measure), kEmptyFloor);
    }
    // Reached only for a page kind outside the three cases above.
    return kEmptyFloor;
}

double naturalHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure) {
    // The banner adds to the content's height instead of taking room from it, and it comes after
    // the page floor has been applied.
    return contentNaturalHeight(inputs, measure) +
           errorBannerHeight(bannerText(panelError(inputs.storageError, inputs.reminderError), inputs.deliveryNotice),
                             measure);
}

// Gives a row the same gap that cardHeight adds for it. While the last subtask is being renamed,
// the typed text is measured, just as listSizing passes it on through childTitles; without
// subtasks no title is set and the gap is 0.
double addChildClearance(const TodoItem& item, std::optional<bool> current, const TodoPanelHeightInputs& inputs,
                         const TodoTextMeasure& measure) {
    std::optional<QString> lastTitle;
    if (!item.subtasks.isEmpty()) {
        const TodoSubitem& last = item.subtasks.last();
        const bool renamingLast = draftIs(inputs, Draft::Kind::renameSubtask) && inputs.draft->itemID == item.id &&
                                  inputs.draft->subtaskID == last.id;
        lastTitle = renamingLast ? editingTextOf(inputs) : last.title;
    }
    // A caller that already knows whether the to-do is current can say so; otherwise the displayed
    // to-do of the snapshot decides.
    const bool isCurrent = current.value_or(inputs.snapshot.displayedID() == item.id);
    return TodoListSpacing::addActionClearance(lastTitle, isCurrent, measure);
}

double footerClearance(const PopoverPage& page, const TodoSnapshot& snapshot, const QSet<QUuid>& expanded) {
    std::optional<QUuid> timerItem;
    // The set-up page's to-do goes before the running session's, the same order contentHeight uses
    // for its footer timer.
    if (page.isDuration()) {
        timerItem = page.itemID;
    } else if (snapshot.session) {
        timerItem = snapshot.session->itemID;
    }
    // The list is held in a local because the pointer passed below refers into it.
    const QList<TodoItem> items = snapshot.popoverItems();
    return TodoListSpacing::footerClearance(items.isEmpty() ? nullptr : &items.last(), snapshot.selectedID, expanded,
                                            timerItem);
}

double initialHeight(const TodoSnapshot& snapshot, SubtaskExpansion expansion,
                     const std::optional<QString>& storageError, const std::optional<QString>& reminderError,
                     double maximumHeight, const TodoTextMeasure& measure,
                     const std::optional<QString>& deliveryNotice) {
    const double base =
        TodoPopoverSizing::initialHeight(snapshot, expansion, std::numeric_limits<double>::max(), measure);
    const std::optional<QString> error = bannerText(panelError(storageError, reminderError), deliveryNotice);
    // Despite its name, the value may hold a delivery notice, which gets the same banner height as
    // an error.
    if (!error) return std::min(base, maximumHeight);
    return std::min(base + errorBannerHeight(error, measure), maximumHeight);
}

}  // namespace quillon::TodoPanelHeights
