#pragma once
// The colours of the deletion confirmation, taken from the shared visual style in
// the panel's scheme.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

struct DeletionConfirmationStyle {
    QColor ink;            // the title and the cancel label
    QColor surface;        // the card
    QColor detail;         // the explanation
    QColor cancelSurface;  // the cancel capsule
    QColor deleteSurface;  // the delete capsule: red at 15 %
    QColor deleteInk;      // the delete label
    QColor line;           // the card's edge

    static DeletionConfirmationStyle of(ColorScheme scheme);
};

}  // namespace quillon
