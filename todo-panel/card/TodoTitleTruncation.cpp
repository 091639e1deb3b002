#include "todo-panel/card/TodoTitleTruncation.h"

#include <QTextBoundaryFinder>

#include "todo-panel/typography/TodoTypography.h"

namespace quillon::TodoTitleTruncation {

QString truncatedLine(const QString& text, double width, bool prominent, const TodoTextMeasure& measure) {
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    if (measure.width(text, font) <= width) return text;
    const QString ellipsis = QStringLiteral("…");
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype accepted = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (measure.width(text.left(next) + ellipsis, font) > width) break;
        accepted = next;
    }
    return text.left(accepted) + ellipsis;
}

}  // namespace quillon::TodoTitleTruncation
