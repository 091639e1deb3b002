/*
 * Derives the confirmation colours from the scheme's shared palette: most are passed through,
 * while the two tinted capsules and their label inks are computed.
 */
#include "ui-kit/confirmation/ConfirmationStyle.h"

#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {

namespace {

QColor tint(QColor color) {
    color.setAlphaF(0.15f);
    return color;
}

}  // namespace

ConfirmationStyle ConfirmationStyle::of(ColorScheme scheme) {
    const VisualPalette& palette = VisualStyle::palette(scheme);
    const QColor deleteSurface = tint(palette.red);
    const QColor confirmSurface = tint(palette.blue);
    // The capsules are seen over the card.
    const double ratio = kLegibleRatio + kLegibleHeadroom;
    // The capsule colour is translucent, so the card's surface goes along as the backdrop. The
    // ratio asked for is 4.5 + 0.2 = 4.7.
    const QColor deleteInk = legibleInk(palette.red, deleteSurface, ratio, palette.surface);
    const QColor confirmInk = legibleInk(palette.blue, confirmSurface, ratio, palette.surface);
    // Filled by position: the order must match the struct's fields. All nine are QColor, so a swap
    // would still compile.
    return {palette.ink, palette.surface, palette.secondary, palette.controlTrack, deleteSurface, deleteInk,
            confirmSurface, confirmInk, palette.line};
}

}  // namespace quillon
