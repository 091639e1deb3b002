#include "todo-panel/card/TodoTitleTruncation.h"

#include <optional>

#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure) {
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    const auto widthOf = [&](const QString& candidate) { return measure.width(candidate, font); };
    // All that the line can show of the text decides the cut; the rest is never measured.
    const QString head = TextHeadFit::overflowingHead(text, width, widthOf);
    if (widthOf(head) <= width) return head;
    const QString ellipsis = QStringLiteral("…");
    const std::optional<qsizetype> kept = TextHeadFit::headBeforeEllipsis(head, ellipsis, width, widthOf);
    return head.left(kept.value_or(0)) + ellipsis;
}

}  // namespace quillon::TodoTitleTruncation
