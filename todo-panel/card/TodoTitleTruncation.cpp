/*
 * Turns the remainder of a title into one displayable line by asking for a cut measured in the
 * title's own font.
 */
#include "todo-panel/card/TodoTitleTruncation.h"

#include <optional>

#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure) {
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    const QString ellipsis = QStringLiteral("…");
    // Only as much of the text as the line can show is measured.
    const TextHeadFit::EllipsisCut cut = TextHeadFit::ellipsisCut(
        text, ellipsis, width, [&](const QString& candidate) { return measure.width(candidate, font); });
    if (cut.whole) return TextHeadFit::shownHead(text);
    return TextHeadFit::shownHead(text.left(cut.kept.value_or(0))) + ellipsis;
}

}  // namespace quillon::TodoTitleTruncation
