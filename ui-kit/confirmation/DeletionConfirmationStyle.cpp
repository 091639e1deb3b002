/*
 * Maps one scheme's shared palette to the confirmation's roles; the translucent red is made on a
 * copy.
 */
#include "ui-kit/confirmation/DeletionConfirmationStyle.h"

#include "ui-kit/style/VisualStyle.h"

namespace quillon {

DeletionConfirmationStyle DeletionConfirmationStyle::of(ColorScheme scheme) {
    const VisualPalette& palette = VisualStyle::palette(scheme);
    QColor deleteSurface = palette.red;
    deleteSurface.setAlphaF(0.15f);
    // Filled by position: keep the struct's field order.
    return {palette.ink, palette.surface, palette.secondary, palette.controlTrack, deleteSurface, palette.red, palette.line};
}

}  // namespace quillon
