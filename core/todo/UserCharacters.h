#pragma once
// Text lengths as the user perceives them: extended grapheme clusters, so a
// letter with a combining accent, a flag or a joined emoji sequence counts 1.
#include <QString>

namespace quillon {

qsizetype userCharacterCount(const QString& text);
// The first `count` user-perceived characters of `text` (all of it when shorter).
QString userCharacterPrefix(const QString& text, qsizetype count);

}  // namespace quillon
