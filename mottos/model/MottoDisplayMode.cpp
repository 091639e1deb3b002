/*
 * Maps display modes to stored names and back. One switch holds the names and the reverse lookup
 * searches through it, so both directions agree.
 */
#include "mottos/model/MottoDisplayMode.h"

#include "platform/foundation/Json.h"

namespace quillon {

QString caseName(MottoDisplayMode mode) {
    switch (mode) {
    case MottoDisplayMode::direct: return QStringLiteral("direct");
    case MottoDisplayMode::vertical: return QStringLiteral("vertical");
    case MottoDisplayMode::horizontal: return QStringLiteral("horizontal");
    }
    return {};
}

std::optional<MottoDisplayMode> mottoDisplayModeNamed(const QString& name) {
    // A mode missing from `kMottoDisplayModes` could be written but not read back.
    for (MottoDisplayMode mode : kMottoDisplayModes) {
        if (caseName(mode) == name) return mode;
    }
    return std::nullopt;
}

// Older names are understood on reading only: a stored "scrolling" is written back as
// "horizontal".
MottoDisplayMode decodeMottoDisplayMode(const QString& stored) {
    if (auto mode = mottoDisplayModeNamed(stored)) return *mode;
    // Earlier versions named the sideways line after how it moved.
    if (stored == QLatin1String("scrolling") || stored == QLatin1String("parallel")) return MottoDisplayMode::horizontal;
    json::corrupt("Unknown motto display mode: " + json::utf8(stored));
}

}  // namespace quillon
