/*
 * Splits a string into words by the rules of env's -S option, or returns nothing when the words
 * cannot be told from the string alone. One pass tracks the open quote, the word being built and
 * whether a word has begun; endWord moves a finished word to the list, and blanks, \_, \c and the
 * end of input go through it. A refused string yields no partial list.
 */
#include "platform/workspace/EnvSplitString.h"

namespace quillon::commandCode {

namespace {

bool isEnvBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

}  // namespace

std::optional<QStringList> envSplitString(const QString& value) {
    QStringList words;
    QString word;
    bool inWord = false;
    bool quotedOnly = true;  // the word so far came from quotes alone (and is empty)
    QChar quote;
    const auto endWord = [&]() -> bool {
        if (!inWord) return true;
        if (word.isEmpty() && quotedOnly) return false;  // whether env keeps it is not read here
        words.append(word);
        word.clear();
        inWord = false;
        quotedOnly = true;
        return true;
    };
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quote == QLatin1Char('\'')) {
            if (c == QLatin1Char('\'')) {
                quote = QChar();
            } else if (c == QLatin1Char('\\') && i + 1 < value.size() &&
                       (value.at(i + 1) == QLatin1Char('\\') || value.at(i + 1) == QLatin1Char('\''))) {
                word += value.at(++i);
                quotedOnly = false;
            } else {
                word += c;
                quotedOnly = false;
            }
            continue;
        }
        const bool doubleQuoted = quote == QLatin1Char('"');
        if (!doubleQuoted && isEnvBlank(c)) {
            if (!endWord()) return std::nullopt;
            continue;
        }
        // A # counts only where a word would begin: a#b is one word, while a #b c yields just a.
        if (!doubleQuoted && !inWord && c == QLatin1Char('#')) break;  // a comment to the end
        if (c == QLatin1Char('$')) return std::nullopt;                // ${NAME}: the environment's, not ours to know
        if (c == QLatin1Char('\'') && !doubleQuoted) {
            quote = c;
            inWord = true;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // A closing quote does not end the word: "a b"c becomes the single word a bc.
            quote = doubleQuoted ? QChar() : c;
            inWord = true;
            continue;
        }
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= value.size()) return std::nullopt;
            const QChar next = value.at(++i);
            switch (next.unicode()) {
            case '"': case '\'': case '#': case '$': case '\\': word += next; break;
            case '_':
                if (doubleQuoted) {
                    word += QLatin1Char(' ');
                    break;
                }
                // Outside quotes \_ separates words, so a\_b gives a and b; continue skips the
                // lines below that would mark a new word as begun.
                if (!endWord()) return std::nullopt;
                continue;
            case 'c':
                if (doubleQuoted) return std::nullopt;  // env refuses it there
                if (!endWord()) return std::nullopt;
                return words;
            case 'f': word += QLatin1Char('\f'); break;
            case 'n': word += QLatin1Char('\n'); break;
            case 'r': word += QLatin1Char('\r'); break;
            case 't': word += QLatin1Char('\t'); break;
            case 'v': word += QLatin1Char('\v'); break;
            default: return std::nullopt;  // env refuses any other escape
            }
            inWord = true;
            quotedOnly = false;
            continue;
        }
        word += c;
        inWord = true;
        quotedOnly = false;
    }
    // An open quote refuses the whole string; empty or blank input passes and gives an empty list.
    if (!quote.isNull() || !endWord()) return std::nullopt;
    return words;
}

}  // namespace quillon::commandCode
