#pragma once
// The picture in a pinned shortcut's status item, in the chosen display style: the
// 18-point icon alone, the icon with the name beside it, or the icon with the name in
// a small rounded badge at its lower right. The picture is a template exactly when
// the icon is one (file, folder, web page without a site icon); a coloured icon
// (site icon, application) gives a coloured picture whose text is in `labelColor`.
// Main thread only.
#include <QColor>
#include <QString>

#include "platform/menubar/BarAppearance.h"
#include "platform/menubar/StatusImage.h"
#include "preferences/QuickLaunchDisplayMode.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/model/QuickLaunchItem.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class ShortcutMenuArtwork {
public:
    // Pixels per point of the status images handed to the bar.
    static constexpr double scale = 2;

    static QString label(const QuickLaunchItem& item);
    static double contentWidth(const QuickLaunchItem& item, QuickLaunchDisplayMode mode);

    // The picture as a resolution-independent image, contentWidth × 22 points (the icon
    // itself, 18 × 18, in iconWithTooltip).
    static VectorImage image(const QuickLaunchItem& item, QuickLaunchDisplayMode mode, QuickLaunchIcons& icons,
                             const QColor& labelColor);
    // The picture rendered for the bar at `pixelsPerPoint`; the text of a coloured
    // picture is drawn in the bar's ink of `appearance`.
    static StatusImage statusImage(const QuickLaunchItem& item, QuickLaunchDisplayMode mode, QuickLaunchIcons& icons,
                                   BarAppearance appearance, double pixelsPerPoint = scale);
};

}  // namespace quillon
