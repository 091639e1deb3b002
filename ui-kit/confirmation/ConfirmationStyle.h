#pragma once
// The colours of the panels' confirmation cards, taken from the shared visual style
// in the panel's scheme. The labels of the tinted capsules are the tint's own hue,
// deepened (Light) or brightened (Dark) just enough to read at 4.5:1 on the capsule.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct ConfirmationStyle {
    static constexpr double kLegibleRatio = 4.5;
    // Asked of the colours, so that the capsule's blending in whole 8-bit steps keeps
    // the labels at kLegibleRatio as drawn.
    static constexpr double kLegibleHeadroom = 0.2;

    QColor ink;            // the title and the cancel label
    QColor surface;        // the card
    QColor detail;         // the explanation
    QColor cancelSurface;  // the cancel capsule
    QColor deleteSurface;  // the destructive capsule: red at 15 %
    QColor deleteInk;      // the destructive label
    QColor confirmSurface; // the confirming capsule of a question that ends nothing: blue at 15 %
    QColor confirmInk;     // its label
    QColor line;           // the card's edge

    static ConfirmationStyle of(ColorScheme scheme);
};

}  // namespace quillon
