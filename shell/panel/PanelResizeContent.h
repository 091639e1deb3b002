#pragma once
// How a module describes one animated panel resize: its change (`update`, run exactly
// once), and how the pictures of its old and new content divide into a still upper
// band, a changing middle and a footer glued to the moving bottom edge. Either the
// module names the band heights, or (`matchesUnchangedContent`) the panel finds them
// by comparing the two pictures. Passed to MenuBarPanel::animateSize.
#include <QImage>
#include <QSizeF>
#include <functional>
#include <optional>

namespace quillon {

struct PanelResizeContent {
    // Band heights in points, used when matchesUnchangedContent is false.
    double sourceUpperHeight = 0;
    double targetUpperHeight = 0;
    double footerHeight = 0;
    // A picture of the old content the module already holds (with its device pixel
    // ratio set); without one the panel takes a picture of its content before `update`.
    std::optional<QImage> sourceSnapshot;
    // Find the unchanged upper and footer bands by comparing the pictures; the middle is clipped.
    bool matchesUnchangedContent = false;
    double minimumUpperHeight = 0;
    double minimumFooterHeight = 0;
    // The longer cross-fade: 0.2 s instead of 0.14 s.
    bool continuousCrossfade = false;
    // Cross-fade the middle from old to new; false shows the new middle at once.
    bool crossfadesChanges = true;
    // Height in points at the bottom of both pictures that the comparison treats as equal.
    std::function<double()> ignoredBottomOverlayHeight = [] { return 0.0; };
    // When set, asked after `update` and layout; its answer replaces the requested size.
    std::function<QSizeF()> measuredTargetSize;
    // Run the presentation even when the size does not change (a cross-fade in place).
    bool animatesAtSameSize = false;
    // The module's change.
    std::function<void()> update;
};

}  // namespace quillon
