#pragma once
// How motto texts are measured and cleaned: lengths in user-perceived
// characters, trimming of white space and line breaks at both ends (the Unicode
// space separators, tab, U+000A–U+000D, U+0085, U+2028 and U+2029).
#include <QString>

namespace quillon::mottoText {

QString trimmed(const QString& text);
qsizetype length(const QString& text);

}  // namespace quillon::mottoText
