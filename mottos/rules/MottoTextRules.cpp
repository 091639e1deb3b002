/*
 * Folds a motto of several lines into one by cutting it at line breaks and joining the pieces,
 * then hands the line to `TextHeadFit`.
 */
#include "mottos/rules/MottoTextRules.h"

#include <QStringList>

#include "ui-kit/text/ContentTypography.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::MottoTextRules {

namespace {

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0085: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

}  // namespace

QFont::Weight fontWeight() { return ContentTypography::weight(); }

QString menuBarText(const QString& text) {
    QStringList pieces;
    QString piece;
    for (QChar c : text) {
        if (!isLineBreak(c)) {
            piece.append(c);
            continue;
        }
        // Skipping empty pieces makes CR LF act as one break: "a", CR, LF, "b" becomes "a b".
        if (!piece.isEmpty()) pieces.append(piece);
        piece.clear();
    }
    // The last piece has no break after it, so the loop has not stored it.
    if (!piece.isEmpty()) pieces.append(piece);
    return TextHeadFit::shownHead(pieces.join(QLatin1Char(' ')));
}

}  // namespace quillon::MottoTextRules
