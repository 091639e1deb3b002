#pragma once
// The rules for a name the user gives a shortcut: trimmed of white space and
// line breaks at both ends, and free of line breaks and control or format
// characters inside (a zero-width joiner among them).
#include <QString>

namespace quillon::shortcutName {

enum class Verdict { accepted, empty, forbiddenCharacters };

QString trimmed(const QString& name);
// Judges an already trimmed name.
Verdict judge(const QString& trimmedName);

inline const QString kEmptyMessage = QStringLiteral("名称不能为空");
inline const QString kForbiddenCharactersMessage = QStringLiteral("名称不能包含换行或控制字符");

}  // namespace quillon::shortcutName
