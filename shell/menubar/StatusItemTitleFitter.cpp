#include "shell/menubar/StatusItemTitleFitter.h"

#include <QTextBoundaryFinder>

#include "shell/menubar/MenuBarTextLayout.h"

namespace quillon {

QString StatusItemTitleFitter::head(const QString& text, double width, const QFont& font) {
    if (!(width > 0)) return QString();
    if (MenuBarTextLayout::width(text, font) <= width) return text;
    if (MenuBarTextLayout::width(kEllipsis, font) > width) return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (MenuBarTextLayout::width(text.left(next) + kEllipsis, font) > width) break;
        kept = next;
    }
    return text.left(kept) + kEllipsis;
}

}  // namespace quillon
