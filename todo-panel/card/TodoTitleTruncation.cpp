#include "todo-panel/card/TodoTitleTruncation.h"

#include <optional>

#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure) {
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    const auto widthOf = [&](const QString& candidate) { return measure.width(candidate, font); };
    // A text of ordinary length is measured whole once; a longer one only as far as the line
    // can show it (the cut comes out the same, from a few more measurements of short heads).
    constexpr qsizetype kMeasuredWhole = 100000;
    const QString head = text.size() <= kMeasuredWhole ? TextHeadFit::shownHead(text)
                                                       : TextHeadFit::overflowingHead(text, width, widthOf);
    if (widthOf(head) <= width) return head;
    const QString ellipsis = QStringLiteral("…");
    const std::optional<qsizetype> kept = TextHeadFit::headBeforeEllipsis(head, ellipsis, width, widthOf);
    return head.left(kept.value_or(0)) + ellipsis;
}

}  // namespace quillon::TodoTitleTruncation
