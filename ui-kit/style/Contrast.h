#pragma once
// How well a text colour reads on its ground: the contrast ratio of two colours as
// they are seen (a translucent colour over the ground it is drawn on), and the
// nearest colour to a wanted ink that still reads at a given ratio.
#include <QColor>

namespace quillon {

// `color` drawn over the opaque `ground`: the opaque colour that shows.
QColor composedOver(const QColor& color, const QColor& ground);

// The contrast ratio of two colours, 1 to 21; translucent ones count as drawn over an
// opaque `ground` (the second colour's own composition over `ground` when it is translucent).
double contrastRatio(const QColor& ink, const QColor& background, const QColor& ground = Qt::white);

// `ink` itself when it reads at `minimum` on `background` (seen over `ground`); otherwise
// `ink` moved towards black on a light background or towards white on a dark one, just
// far enough to read at that ratio. The result is opaque.
QColor legibleInk(const QColor& ink, const QColor& background, double minimum, const QColor& ground = Qt::white);

// What small words of a panel (11 to 15 px) are coloured for: 4.5:1, with room for their
// thin antialiased strokes, whose strongest pixels fall short of the ink itself.
inline constexpr double kSmallTextRatio = 5.0;

// What a control's glyph alone (a grip, the dots of a more button, a focus ring) is
// coloured for: 3:1 against its ground, with room for the antialiased edges of shapes a
// pixel or two across.
inline constexpr double kGlyphRatio = 4.0;
// The same for a mark drawn with hairline strokes (a close cross): no pixel of such a
// stroke shows more than about two thirds of its ink.
inline constexpr double kHairlineGlyphRatio = 7.0;

}  // namespace quillon
