#include "todo-panel/typography/TodoTitleLayout.h"

#include <QTextBoundaryFinder>

#include "todo-panel/typography/TodoTypography.h"

namespace quillon::TodoTitleLayout {

std::pair<QString, QString> firstLine(const QString& title, double width, bool prominent,
                                      const TodoTextMeasure& measure) {
    if (title.isEmpty()) return {QString(), QString()};
    // Widths of single lines are measured in the plain title font, without line height.
    const TodoTextStyle font = prominent ? TodoTextStyle{TodoTitleTypography::fontSize, TodoTitleTypography::weight, 0}
                                         : TodoTextStyle{TodoOrdinaryTypography::fontSize, QFont::Normal, 0};
    const double limit = width - kIconRoom;

    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    qsizetype accepted = finder.toNextBoundary();  // the first character is always taken
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (measure.width(title.left(next), font) > limit) break;
        accepted = next;
    }
    return {title.left(accepted), title.mid(accepted)};
}

}  // namespace quillon::TodoTitleLayout
