/*
 * Measures the contrast of colours as they appear and finds an ink that reaches a wanted ratio.
 * Luminance ignores alpha, so translucent colours are flattened first: the background over the
 * ground, then the ink over that result.
 */
#include "ui-kit/style/Contrast.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

double relativeLuminance(const QColor& color) {
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// Taking the lighter one as numerator makes the argument order irrelevant: white and black give
// 1.05 / 0.05 = 21, equal colours give 1.
double ratioOfOpaque(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mix(const QColor& from, const QColor& to, double amount) {
    const auto blend = [amount](float a, float b) { return float(a + (b - a) * amount); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()));
}

}  // namespace

QColor composedOver(const QColor& color, const QColor& ground) {
    // A translucent ground is itself flattened over white, which is opaque and so ends the
    // recursion.
    const QColor opaque = ground.alphaF() < 1 ? composedOver(ground, Qt::white) : ground;
    return mix(opaque, QColor::fromRgbF(color.redF(), color.greenF(), color.blueF()), color.alphaF());
}

double contrastRatio(const QColor& ink, const QColor& background, const QColor& ground) {
    const QColor shownBackground = composedOver(background, ground);
    return ratioOfOpaque(composedOver(ink, shownBackground), shownBackground);
}

QColor legibleInk(const QColor& ink, const QColor& background, double minimum, const QColor& ground) {
    const QColor shownBackground = composedOver(background, ground);
    const QColor start = composedOver(ink, shownBackground);
    if (ratioOfOpaque(start, shownBackground) >= minimum) return start;
    // Near 0.18 black and white contrast about equally, 0.23 / 0.05 and 1.05 / 0.23 both being
    // close to 4.6, so each side of it gets the end with more room.
    const QColor end = relativeLuminance(shownBackground) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // The ratio grows steadily along the way to black or white: halve the interval.
    double low = 0, high = 1;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        (ratioOfOpaque(mix(start, end, middle), shownBackground) >= minimum ? high : low) = middle;
    }
    // Drawn in whole 8-bit steps: step on until the stored colour still reads.
    QColor result = mix(start, end, high);
    // When even black or white misses `minimum`, `high` is still 1 from the search, so the loop
    // does not run and that end colour is returned.
    while (ratioOfOpaque(result, shownBackground) < minimum && high < 1) {
        high = std::min(1.0, high + 1.0 / 255);
        result = mix(start, end, high);
    }
    return result;
}

}  // namespace quillon
