#include "todo-panel/typography/TodoTitleLayout.h"

#include <QTextBoundaryFinder>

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

    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    const qsizetype first = finder.toNextBoundary();  // the first character is always taken
    const auto fits = [&](qsizetype end) { return end <= first || measure.width(title.left(end), font) <= limit; };
    const qsizetype accepted = TextHeadFit::longestHead(title, fits).value_or(first);
    return {title.left(accepted), title.mid(accepted)};
}

}  // namespace quillon::TodoTitleLayout
