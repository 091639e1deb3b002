/*
 * Judging stops at the first forbidden character and relies on the caller having trimmed the name,
 * since a name of spaces alone would otherwise be accepted.
 */
#include "quick-launch/store/ShortcutName.h"

#include <QList>

namespace quillon::shortcutName {

namespace {

// U+2028 and U+2029 belong to separator categories, so the control and format test would miss
// them.
bool isLineBreak(char32_t c) {
    return c == 0x0A || c == 0x0B || c == 0x0C || c == 0x0D || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControlOrFormat(char32_t c) {
    const auto category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format;
}

}  // namespace

QString trimmed(const QString& name) { return name.trimmed(); }

Verdict judge(const QString& trimmedName) {
    if (trimmedName.isEmpty()) return Verdict::empty;
    // UCS-4 joins surrogate pairs, so characters above U+FFFF are categorised whole.
    for (const char32_t c : trimmedName.toUcs4()) {
        if (isLineBreak(c) || isControlOrFormat(c)) return Verdict::forbiddenCharacters;
    }
    return Verdict::accepted;
}

}  // namespace quillon::shortcutName
