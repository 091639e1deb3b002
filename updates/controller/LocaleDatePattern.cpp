#include "updates/controller/LocaleDatePattern.h"

#include <QList>

namespace quillon::localeDatePattern {

namespace {

// One piece of a pattern, kept as written so that the pattern can be put back together.
struct PatternToken {
    enum class Kind { field, quoted, literal };
    Kind kind;
    QString raw;
    QChar letter;  // fields only
};

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

QList<PatternToken> tokens(const QString& pattern) {
    QList<PatternToken> found;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        qsizetype end = i + 1;
        if (c == u'\'') {
            // '' outside quotes is a quote mark; inside, '' stands for one.
            if (end < pattern.size() && pattern[end] == u'\'') {
                found.append({PatternToken::Kind::literal, QStringLiteral("''"), {}});
                i = end + 1;
                continue;
            }
            while (end < pattern.size()) {
                if (pattern[end] != u'\'') {
                    ++end;
                } else if (end + 1 < pattern.size() && pattern[end + 1] == u'\'') {
                    end += 2;
                } else {
                    ++end;
                    break;
                }
            }
            found.append({PatternToken::Kind::quoted, pattern.mid(i, end - i), {}});
        } else if (isAsciiLetter(c)) {
            while (end < pattern.size() && pattern[end] == c) ++end;
            found.append({PatternToken::Kind::field, pattern.mid(i, end - i), c});
        } else {
            found.append({PatternToken::Kind::literal, QString(c), {}});
        }
        i = end;
    }
    return found;
}

QString joined(const QList<PatternToken>& pieces) {
    QString pattern;
    for (const PatternToken& piece : pieces) pattern += piece.raw;
    return pattern;
}

// The marks that part a date's pieces as a comma does ("yyyy- MMMM d- dddd" too).
bool isComma(const PatternToken& token) {
    return token.kind == PatternToken::Kind::literal && QStringLiteral(",，،፣⹁、-").contains(token.raw);
}

bool isSeparator(const PatternToken& token) {
    return isComma(token) || (token.kind == PatternToken::Kind::literal && token.raw.front().isSpace());
}

bool isWeekday(const PatternToken& token) {
    return token.kind == PatternToken::Kind::field && token.letter == u'd' && token.raw.size() >= 3;
}

bool isDatePart(const PatternToken& token) {
    return token.kind == PatternToken::Kind::field && !isWeekday(token) &&
           (token.letter == u'd' || token.letter == u'M' || token.letter == u'y');
}

// Where the weekday's own words begin after the date part before it: at the first
// comma or dash ("d('a'), dddd", "d 'd'., dddd" keep their day's words), else at the first
// space ("d日 dddd"), else right at the weekday ("d日dddd").
qsizetype weekdayPhraseStart(const QList<PatternToken>& pieces, qsizetype after, qsizetype weekday) {
    for (qsizetype i = after + 1; i < weekday; ++i) {
        if (isComma(pieces[i])) return i;
    }
    for (qsizetype i = after + 1; i < weekday; ++i) {
        if (isSeparator(pieces[i])) return i;
    }
    return weekday;
}

}  // namespace

QString abbreviatedDate(const QString& longDate) {
    QList<PatternToken> pieces = tokens(longDate);
    qsizetype weekday = -1;
    for (qsizetype i = 0; i < pieces.size() && weekday < 0; ++i) {
        if (isWeekday(pieces[i])) weekday = i;
    }
    if (weekday >= 0) {
        qsizetype before = -1;
        qsizetype after = -1;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (!isDatePart(pieces[i])) continue;
            if (i < weekday) before = i;
            if (i > weekday && after < 0) after = i;
        }
        // Leading, the weekday takes everything up to the date; trailing, everything after
        // its phrase begins; between two date parts one space is left for it.
        const qsizetype from = before < 0 ? 0 : weekdayPhraseStart(pieces, before, weekday);
        const qsizetype to = after < 0 ? pieces.size() : after;
        pieces.remove(from, to - from);
        if (before >= 0 && after >= 0) pieces.insert(from, {PatternToken::Kind::literal, QStringLiteral(" "), {}});
    }
    while (!pieces.isEmpty() && isSeparator(pieces.front())) pieces.removeFirst();
    while (!pieces.isEmpty() && isSeparator(pieces.back())) pieces.removeLast();
    for (PatternToken& piece : pieces) {
        if (piece.kind == PatternToken::Kind::field && piece.letter == u'M' && piece.raw.size() == 4) {
            piece.raw = QStringLiteral("MMM");
        }
    }
    return joined(pieces);
}

QString shortTime(const QString& shortTime) {
    QList<PatternToken> pieces = tokens(shortTime);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        PatternToken& piece = pieces[i];
        if (piece.kind != PatternToken::Kind::field) continue;
        if (piece.letter == u's' || piece.letter == u'z') {
            // Seconds (and fractions) go with the separator that leads to them.
            qsizetype from = i;
            while (from > 0 && pieces[from - 1].kind == PatternToken::Kind::literal) --from;
            if (from == 0) {
                qsizetype to = i + 1;
                while (to < pieces.size() && pieces[to].kind == PatternToken::Kind::literal) ++to;
                pieces.remove(i, to - i);
            } else {
                pieces.remove(from, i + 1 - from);
            }
            i = from - 1;
        } else if (piece.letter == u'B' || piece.letter == u'b') {
            // A day period ("in the morning") is a letter Qt would print as it stands.
            piece.raw = QStringLiteral("AP");
        } else if (piece.letter == u'm' && piece.raw.size() == 1) {
            piece.raw = QStringLiteral("mm");
        }
    }
    while (!pieces.isEmpty() && isSeparator(pieces.back())) pieces.removeLast();
    return joined(pieces);
}

}  // namespace quillon::localeDatePattern
