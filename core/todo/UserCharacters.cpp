/*
 * Counts, limits and cuts text by walking grapheme boundaries, where toNextBoundary returns -1
 * once the end has been passed.
 */
#include "core/todo/UserCharacters.h"

#include <QTextBoundaryFinder>

namespace quillon {

qsizetype userCharacterCount(const QString& text) {
    if (text.isEmpty()) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1) ++count;
    return count;
}

bool exceedsCharacterLimit(const QString& text, qsizetype characters) {
    if (text.size() > kMaximumTextUnits) return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    for (qsizetype start = 0, end = finder.toNextBoundary(); end != -1; start = end, end = finder.toNextBoundary()) {
        // With a limit of 30, the 31st cluster ends the walk at once; a cluster of 64 units
        // passes, one of 65 does not.
        if (++count > characters || end - start > kMaximumCharacterUnits) return true;
    }
    return false;
}

QString userCharacterPrefix(const QString& text, qsizetype count) {
    if (count <= 0) return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1) return text;
        end = next;
    }
    // `end` is a cluster boundary, so the cut never splits a surrogate pair or an accent from its
    // letter.
    return text.left(end);
}

}  // namespace quillon
