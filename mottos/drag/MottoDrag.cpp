/*
 * Picks a drop place from measured frames: the two section frames choose the region, then the
 * middles of that region's rows choose the index.
 */
#include "mottos/drag/MottoDrag.h"

namespace quillon {

// Mixes in the same three fields that the defaulted equality compares, so equal anchors hash
// alike.
size_t qHash(const MottoDragAnchor& anchor, size_t seed) {
    return qHashMulti(seed, static_cast<int>(anchor.kind()), anchor.rowID(), static_cast<int>(anchor.regionValue()));
}

QString MottoDragDestination::key() const { return caseName(region) + QLatin1Char('-') + QString::number(index); }

std::optional<MottoDragDestination> MottoVerticalDrag::destination(double y, const MottoSnapshot& snapshot,
                                                                   const MottoDragFrames& frames) {
    const auto shown = frames.constFind(MottoDragAnchor::region(MottoRegion::displayed));
    const auto hidden = frames.constFind(MottoDragAnchor::region(MottoRegion::hidden));
    if (shown == frames.constEnd() || hidden == frames.constEnd()) return std::nullopt;

    // With the shown section ending at 100 and the hidden one starting at 120 the boundary is 110.
    const double boundary = (shown->bottom() + hidden->top()) * 0.5;
    const MottoRegion region = y < boundary ? MottoRegion::displayed : MottoRegion::hidden;
    const QList<MottoItem> rows = snapshot.itemsIn(region);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto frame = frames.constFind(MottoDragAnchor::row(rows[i].id));
        // The comparison is strict, so a pointer exactly on a row's middle drops after that row.
        if (frame != frames.constEnd() && frame->center().y() > y) return MottoDragDestination{region, i};
    }
    return MottoDragDestination{region, rows.size()};
}

}  // namespace quillon
