#pragma once
// The three bands of a resize presentation, computed from the two content sizes and
// the module's description (or the rows found equal by PanelResizeRegions). Pure.
// All values are points, y-down, relative to the content's top-left corner.
//
//   upper:    new picture rows [0, targetUpper), shown at y 0 and kept still;
//   outgoing: old picture rows [sourceUpper, sourceHeight − footer), shown at y sourceUpper;
//   incoming: new picture rows [targetUpper, targetHeight − footer), shown at y targetUpper;
//   footer:   new picture rows [targetHeight − footer, targetHeight), starting where the
//             old footer was (sourceHeight − footer) and ending at targetFooterY.
#include <QSizeF>
#include <optional>

#include "shell/panel/PanelResizeContent.h"
#include "shell/panel/PanelResizeRegions.h"

namespace quillon {

struct PanelResizeBands {
    QSizeF sourceSize;
    QSizeF targetSize;
    double sourceUpper = 0;
    double targetUpper = 0;
    double footer = 0;
    bool clipsMiddle = false;  // the middle bands sit in a clip that follows the viewport

    double outgoingTop() const { return sourceUpper; }
    double outgoingBottom() const { return sourceSize.height() - footer; }
    double incomingTop() const { return targetUpper; }
    double incomingBottom() const { return targetSize.height() - footer; }
    double footerStartY() const { return sourceSize.height() - footer; }
    double targetFooterY() const { return targetSize.height() - footer; }
    // Heights of the middle clip at the start and at the end (clipsMiddle only).
    double sourceMiddleHeight() const;
    double targetMiddleHeight() const;

    // `matched` is the comparison's result when the content asks for matching.
    static PanelResizeBands compute(QSizeF sourceSize, QSizeF targetSize, const PanelResizeContent& content,
                                    const std::optional<PanelResizeRegions>& matched);
};

}  // namespace quillon
