/*
 * Flattens words to one line, character by character; words with no control character come back
 * unchanged.
 */
#include "platform/menubar/tray/TrayWords.h"

#include <algorithm>

namespace quillon::tray {

QString shownOnOneLine(const QString& words) {
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(words.begin(), words.end(), isControl)) return words;
    QString shown;
    shown.reserve(words.size());
    // "a\tb\nc" becomes "a bc": the tab turns into a blank, the line break vanishes.
    for (QChar c : words) {
        if (!isControl(c)) shown.append(c);
        else if (c == u'\t') shown.append(u' ');
        else if (c != u'\n' && c != u'\f' && c != u'\r') shown.append(QChar(QChar::ReplacementCharacter));
    }
    return shown;
}

}  // namespace quillon::tray
