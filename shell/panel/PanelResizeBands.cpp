/*
 * Cuts the old and new content heights into a still upper band, a middle and a footer. compute()
 * settles the band heights once, and the two middle heights are derived from them on demand.
 */
#include "shell/panel/PanelResizeBands.h"

#include <algorithm>

namespace quillon {

// The footer is included here, so the middle clip reaches down to the panel's bottom edge.
double PanelResizeBands::sourceMiddleHeight() const {
    return std::max(sourceSize.height() - sourceUpper, 0.0);
}

double PanelResizeBands::targetMiddleHeight() const {
    return std::max(targetSize.height() - targetUpper, 0.0);
}

PanelResizeBands PanelResizeBands::compute(QSizeF sourceSize, QSizeF targetSize, const PanelResizeContent& content,
                                           const std::optional<PanelResizeRegions>& matched) {
    PanelResizeBands bands;
    bands.sourceSize = sourceSize;
    bands.targetSize = targetSize;
    double rawFooter = 0;
    if (content.matchesUnchangedContent) {
        const PanelResizeRegions regions = matched.value_or(PanelResizeRegions{});
        bands.sourceUpper = bands.targetUpper = std::max(regions.upperHeight, content.minimumUpperHeight);
        rawFooter = regions.lowerHeight;
        bands.clipsMiddle = true;
    } else {
        bands.sourceUpper = std::max(content.sourceUpperHeight, content.minimumUpperHeight);
        bands.targetUpper = std::max(content.targetUpperHeight, content.minimumUpperHeight);
        rawFooter = content.footerHeight;
    }
    // The footer never takes more than the room left under the upper band in either picture.
    const double room = std::max(std::min(targetSize.height() - bands.targetUpper, sourceSize.height() - bands.sourceUpper), 0.0);
    // For example, with heights 300 and 200, both upper bands 150 and a wanted footer of 80, the
    // room is 50 and so is the footer.
    bands.footer = std::min(room, std::max(rawFooter, content.minimumFooterHeight));
    return bands;
}

}  // namespace quillon
