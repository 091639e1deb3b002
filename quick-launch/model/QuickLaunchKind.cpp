/*
 * Converts shortcut kinds to and from their stored integers and names them; the enumerators'
 * values are the stored form, so renumbering them would change what saved data means.
 */
#include "quick-launch/model/QuickLaunchKind.h"

namespace quillon {

int rawValue(QuickLaunchKind kind) { return static_cast<int>(kind); }

// Takes 64 bits so that a large number is rejected, not narrowed: 4294967296 cut to 32 bits would
// pass as 0, a web shortcut.
std::optional<QuickLaunchKind> quickLaunchKindFromRaw(qint64 raw) {
    switch (raw) {
    case 0: return QuickLaunchKind::web;
    case 1: return QuickLaunchKind::app;
    case 2: return QuickLaunchKind::file;
    case 3: return QuickLaunchKind::folder;
    default: return std::nullopt;
    }
}

QString caseName(QuickLaunchKind kind) {
    switch (kind) {
    case QuickLaunchKind::web: return QStringLiteral("web");
    case QuickLaunchKind::app: return QStringLiteral("app");
    case QuickLaunchKind::file: return QStringLiteral("file");
    case QuickLaunchKind::folder: return QStringLiteral("folder");
    }
    return QStringLiteral("web");
}

}  // namespace quillon
