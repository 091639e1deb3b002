/*
 * Converts pixel sizes to points at the primary screen's vertical logical DPI, read on each call.
 */
#include "ui-kit/style/Units.h"

#include <QGuiApplication>
#include <QScreen>

namespace quillon {

namespace {

double logicalDpi() {
    if (auto* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchY();
    return 96.0;
}

}  // namespace

// At 96 DPI, 14 pixels become 14 * 72 / 96 = 10.5 points.
void setFontPixelSize(QFont& font, double pixels) { font.setPointSizeF(pixels * 72.0 / logicalDpi()); }

QFont fontOfPixelSize(double pixels, QFont::Weight weight) {
    QFont font;
    setFontPixelSize(font, pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace quillon
