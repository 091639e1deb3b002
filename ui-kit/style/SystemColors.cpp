/*
 * Keeps two fixed colour sets, one for each scheme, and hands out a reference to the one asked
 * for. Labels, separators and fills are translucent, so the shade that shows depends on what lies
 * beneath; the named hues are opaque.
 */
#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {

QColor black(double alpha) { return QColor::fromRgbF(0, 0, 0, float(alpha)); }
QColor white(double alpha) { return QColor::fromRgbF(1, 1, 1, float(alpha)); }
// Red, green and blue run from 0 to 255, but alpha is a fraction from 0 to 1.
QColor fill(int r, int g, int b, double alpha) {
    QColor color(r, g, b);
    color.setAlphaF(float(alpha));
    return color;
}

// Label strengths are black at falling alpha: over white, 0.85 shows as a grey of about 38 and
// 0.50 as about 128.
SystemColors makeLight() {
    SystemColors c;
    c.label = black(0.85);
    c.secondaryLabel = black(0.50);
    c.tertiaryLabel = black(0.26);
    c.quaternaryLabel = black(0.10);
    c.tertiaryFill = fill(118, 118, 128, 0.12);
    c.quaternaryFill = fill(116, 116, 128, 0.08);
    c.control = white(1.0);
    c.disabledControlText = black(0.25);
    c.separator = black(0.10);
    c.blue = QColor(0x00, 0x7A, 0xFF);
    c.red = QColor(0xFF, 0x3B, 0x30);
    c.orange = QColor(0xFF, 0x95, 0x00);
    c.green = QColor(0x28, 0xCD, 0x41);
    c.purple = QColor(0xAF, 0x52, 0xDE);
    c.cyan = QColor(0x55, 0xBE, 0xF0);
    c.gray = QColor(0x8E, 0x8E, 0x93);
    return c;
}

// White takes the place of black here, and the alphas are not all those of the light set:
// `tertiaryFill` doubles from 0.12 to 0.24.
SystemColors makeDark() {
    SystemColors c;
    c.label = white(0.85);
    c.secondaryLabel = white(0.55);
    c.tertiaryLabel = white(0.25);
    c.quaternaryLabel = white(0.10);
    c.tertiaryFill = fill(118, 118, 128, 0.24);
    c.quaternaryFill = fill(118, 118, 128, 0.18);
    c.control = white(0.25);
    c.disabledControlText = white(0.25);
    c.separator = white(0.10);
    c.blue = QColor(0x0A, 0x84, 0xFF);
    c.red = QColor(0xFF, 0x45, 0x3A);
    c.orange = QColor(0xFF, 0x9F, 0x0A);
    c.green = QColor(0x32, 0xD7, 0x4B);
    c.purple = QColor(0xBF, 0x5A, 0xF2);
    c.cyan = QColor(0x5A, 0xC8, 0xF5);
    c.gray = QColor(0x98, 0x98, 0x9D);
    return c;
}

}  // namespace

// The first call builds both sets, and the references stay valid until exit. A reference is tied
// to its scheme, so a caller has to ask again after a change.
const SystemColors& SystemColors::of(ColorScheme scheme) {
    static const SystemColors light = makeLight();
    static const SystemColors dark = makeDark();
    return scheme == ColorScheme::dark ? dark : light;
}

}  // namespace quillon
