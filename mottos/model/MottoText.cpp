#include "mottos/model/MottoText.h"

#include "core/todo/UserCharacters.h"

namespace quillon::mottoText {

// QChar::isSpace is exactly that set: Zs, Zl, Zp, U+0009–U+000D and U+0085.
QString trimmed(const QString& text) { return text.trimmed(); }

qsizetype length(const QString& text) { return userCharacterCount(text); }

}  // namespace quillon::mottoText
