#include "todo-panel/typography/TodoTitleLayout.h"

#include <algorithm>

#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::TodoTitleLayout {

std::pair<QString, QString> firstLine(const QString& title, double width, bool prominent,
                                      const TodoTextMeasure& measure) {
    if (title.isEmpty()) return {QString(), QString()};
    // Widths of single lines are measured in the plain title font, without line height.
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    const double limit = width - kIconRoom;

    const qsizetype first = TextHeadFit::characterEnd(title);  // the first character is always taken
    // Heads are measured as shown, so a letter with thousands of marks costs what it shows.
    const qsizetype accepted = std::max(
        first, TextHeadFit::fittingHead(title, limit, [&](const QString& head) { return measure.width(head, font); }));
    return {TextHeadFit::shownHead(title.left(accepted)), title.mid(accepted)};
}

}  // namespace quillon::TodoTitleLayout
