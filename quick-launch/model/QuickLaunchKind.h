#pragma once
// What a shortcut opens. Stored as its integer raw value (0 web, 1 app, 2 file,
// 3 folder); any other integer is not a kind.
#include <QString>
#include <optional>

namespace quillon {

enum class QuickLaunchKind { web = 0, app = 1, file = 2, folder = 3 };

int rawValue(QuickLaunchKind kind);
std::optional<QuickLaunchKind> quickLaunchKindFromRaw(qint64 raw);
QString caseName(QuickLaunchKind kind);  // "web", "app", "file", "folder"

}  // namespace quillon
