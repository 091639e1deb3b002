#pragma once
// The to-do panel's heights from its live state: the natural height of each page,
// the error banner, the room an in-place editor needs, and the height the panel
// opens with. Plain values in, points out; nothing is drawn or measured on screen.
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "preferences/SettingEnums.h"
#include "todo-panel/heights/TodoTextMeasure.h"
#include "todo-panel/model/Draft.h"
#include "todo-panel/model/PopoverPage.h"

namespace quillon {

// The panel state the heights depend on.
struct TodoPanelHeightInputs {
    TodoSnapshot snapshot;
    std::optional<QString> storageError;
    std::optional<QString> reminderError;
    PopoverPage page;
    std::optional<Draft> draft;
    QString draftText;
    std::optional<QString> draftComposition;
    QSet<QUuid> effectiveExpanded;
    Date now;  // which day the archive counts as today
    // The reminder delivery warning and advice, shown in the banner's place when there is no error.
    std::optional<QString> deliveryNotice;
};

namespace TodoPanelHeights {

inline constexpr double kBannerFontSize = 12.5;
inline constexpr double kBannerTextWidth = 358;
inline constexpr double kBannerPadding = 16;
inline constexpr double kLimitAllowance = 18;  // the length message under an editor

// The storage error, else the reminder error.
std::optional<QString> panelError(const std::optional<QString>& storageError,
                                  const std::optional<QString>& reminderError);
// The reminder delivery warning and its advice as one notice: the advice repeats the
// warning when there is one, so the same text is shown once.
std::optional<QString> deliveryNotice(const std::optional<QString>& warning, const std::optional<QString>& advice);
// What the banner under the header shows: the error, else the delivery notice.
std::optional<QString> bannerText(const std::optional<QString>& error, const std::optional<QString>& notice);
// The banner's line height: the 12.5-pt system font's natural line height, rounded up.
double bannerLineHeight(const TodoTextMeasure& measure);
// 0 without an error; else its lines (at least one) × the line height + 16.
double errorBannerHeight(const std::optional<QString>& error, const TodoTextMeasure& measure);

// The first-task screen replaces the list while no to-do exists on the list page.
bool showsFirstTaskEmptyState(const TodoPanelHeightInputs& inputs);
bool showsFirstTaskComposer(const TodoPanelHeightInputs& inputs);

// The text height of an open new-to-do (isChild false) or new-subtask editor.
double creationEditorHeight(bool isChild, const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure);

// The extra height a to-do title needs while edited in place, beyond its static lines.
double taskTitleEditorReserve(const QString& title, const QString& editingText, bool selected, double width,
                              bool prominent, const TodoTextMeasure& measure);
double estimatedListContentHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure);
// Each listed to-do's card height with the same inputs, in list order: the list places
// its cards by these without building the ones off screen.
QList<double> estimatedCardHeights(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure);
// The page's natural height without the banner, the 62-pt header included.
double contentNaturalHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure);
// What the panel asks for: the content's natural height plus the banner.
double naturalHeight(const TodoPanelHeightInputs& inputs, const TodoTextMeasure& measure);

// Clearances the list rows use (with the same inputs as the estimate).
double addChildClearance(const TodoItem& item, std::optional<bool> current, const TodoPanelHeightInputs& inputs,
                         const TodoTextMeasure& measure);
double footerClearance(const PopoverPage& page, const TodoSnapshot& snapshot, const QSet<QUuid>& expanded);

// The opening height before any panel view exists (no draft, page or hand expansion).
double initialHeight(const TodoSnapshot& snapshot, SubtaskExpansion expansion,
                     const std::optional<QString>& storageError, const std::optional<QString>& reminderError,
                     double maximumHeight, const TodoTextMeasure& measure,
                     const std::optional<QString>& deliveryNotice = std::nullopt);

}  // namespace TodoPanelHeights

}  // namespace quillon
