/*
 * Maps regions to stored names and back; the lookup compares against the same names that are
 * written, so a round trip gives the same region.
 */
#include "mottos/model/MottoRegion.h"

namespace quillon {

QString caseName(MottoRegion region) {
    switch (region) {
    case MottoRegion::displayed: return QStringLiteral("displayed");
    case MottoRegion::hidden: return QStringLiteral("hidden");
    }
    return {};
}

std::optional<MottoRegion> mottoRegionNamed(const QString& name) {
    for (MottoRegion region : kMottoRegions) {
        if (caseName(region) == name) return region;
    }
    return std::nullopt;
}

}  // namespace quillon
