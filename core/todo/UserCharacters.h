#pragma once
// Text lengths as the user perceives them: extended grapheme clusters, so a
// letter with a combining accent, a flag or a joined emoji sequence counts 1.
#include <QString>

namespace quillon {

qsizetype userCharacterCount(const QString& text);

// The most UTF-16 units a text the user saves may hold, whatever its count of
// characters: one character can carry any number of marks, and the to-do title editor
// takes no more than this in one paste.
inline constexpr qsizetype kMaximumTextUnits = 1000;
// The most units one user-perceived character of a saved text may hold: more than a
// letter with its accents or the longest emoji sequence needs, and as much of one as
// the app draws.
inline constexpr qsizetype kMaximumCharacterUnits = 64;
// Whether `text` is too long to save under a limit of `characters` user-perceived
// characters: more of them, more than kMaximumTextUnits units, or one of them longer
// than kMaximumCharacterUnits. Reads at most kMaximumTextUnits units of it.
bool exceedsCharacterLimit(const QString& text, qsizetype characters);
// The first `count` user-perceived characters of `text` (all of it when shorter).
QString userCharacterPrefix(const QString& text, qsizetype count);

}  // namespace quillon
