#include "todo-panel/card/TodoTitleTruncation.h"

#include <optional>

#include "todo-panel/typography/TodoTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure) {
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    if (measure.width(text, font) <= width) return text;
    const QString ellipsis = QStringLiteral("…");
    const std::optional<qsizetype> kept = TextHeadFit::headBeforeEllipsis(
        text, ellipsis, width, [&](const QString& candidate) { return measure.width(candidate, font); });
    return text.left(kept.value_or(0)) + ellipsis;
}

}  // namespace quillon::TodoTitleTruncation
