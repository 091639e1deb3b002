#pragma once
// The values of a row drag in the motto panel and the rule that turns the
// pointer's position into a drop place. Frames and positions are in the panel's
// one coordinate space, y growing downward, the shown section above the hidden one.
#include <QHash>
#include <QRectF>
#include <QString>
#include <QUuid>
#include <optional>

#include "mottos/model/MottoSnapshot.h"

namespace quillon {

// A measured frame of the motto panel: one motto's row, one region's whole
// section, or the scrolling viewport.
class MottoDragAnchor {
public:
    enum class Kind { row, region, viewport };

    static MottoDragAnchor row(const QUuid& id) { return MottoDragAnchor(Kind::row, id, MottoRegion::displayed); }
    static MottoDragAnchor region(MottoRegion region) { return MottoDragAnchor(Kind::region, {}, region); }
    static MottoDragAnchor viewport() { return MottoDragAnchor(Kind::viewport, {}, MottoRegion::displayed); }

    Kind kind() const { return kind_; }
    const QUuid& rowID() const { return id_; }                 // meaningful for `row`
    MottoRegion regionValue() const { return region_; }        // meaningful for `region`

    friend bool operator==(const MottoDragAnchor&, const MottoDragAnchor&) = default;

private:
    MottoDragAnchor(Kind kind, QUuid id, MottoRegion region) : kind_(kind), id_(id), region_(region) {}
    Kind kind_;
    QUuid id_;
    MottoRegion region_;
};

size_t qHash(const MottoDragAnchor& anchor, size_t seed = 0);

using MottoDragFrames = QHash<MottoDragAnchor, QRectF>;

// Where a dropped motto goes: an insertion point among the region's unarchived
// mottos in stored order, the dragged motto's own row counted.
struct MottoDragDestination {
    MottoRegion region = MottoRegion::displayed;
    qsizetype index = 0;

    // "<region>-<index>", e.g. "hidden-3": equal keys exactly for equal destinations.
    QString key() const;

    friend bool operator==(const MottoDragDestination&, const MottoDragDestination&) = default;
};

// The row being dragged.
struct MottoVerticalDrag {
    MottoItem item;
    QRectF originalFrame;     // the row's frame when the drag began
    double translationY = 0;  // since the drag began
    double pointerY = 0;

    // The drop place under a pointer at `y`: the region above or below the middle
    // of the gap between the two sections (on it: hidden), and the position of the
    // first row of that region whose middle lies below `y` (rows without a frame
    // are skipped), else the region's length. None without both section frames.
    static std::optional<MottoDragDestination> destination(double y, const MottoSnapshot& snapshot,
                                                           const MottoDragFrames& frames);

    friend bool operator==(const MottoVerticalDrag&, const MottoVerticalDrag&) = default;
};

}  // namespace quillon
