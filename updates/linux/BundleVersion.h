#pragma once
// Build numbers ("CFBundleVersion") compared by numeric segments: "1.10" is newer
// than "1.9", "2" equals "2.0". Non-digit text inside a segment ends it.
#include <QString>

namespace quillon {

int compareBundleVersions(const QString& a, const QString& b);

}  // namespace quillon
