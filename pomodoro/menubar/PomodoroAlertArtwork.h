#pragma once
// The picture of the ringing Pomodoro status item: a filled orange capsule 24
// points high holding a white stopwatch glyph (turned by the motion's angle) and
// the status text in white. Everything is in points with y growing downwards,
// in the capsule's own frame; the installed image adds 3.5 points of clear space
// on each side, as every status item's artwork has around its ink.
//
// Pure: the same text, font, angle and scale always give the same pixels.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace quillon {

struct PomodoroAlertArtwork {
    static constexpr double kHeight = 24;
    static constexpr double kGlyphInset = 9;   // capsule edge to glyph, and text to the right edge
    static constexpr double kGlyphSize = 18;
    static constexpr double kGlyphTextGap = 6;
    // Capsule without text: 9 + 18 + 9.
    static constexpr double kBareWidth = 36;
    static constexpr double kSideMargin = 3.5;
    static constexpr double kGlyphStroke = 2.8;  // in units of the glyph's 24-grid

    QRectF canvas;      // (0, 0, W, 24)
    QRectF capsule;     // equal to the canvas
    QRectF icon;        // (9, 3, 18, 18)
    QPointF titleOrigin;  // the left end of the text's baseline
    QRectF title;       // the ink of the text; empty without text

    // The capsule for `text` drawn in `font`: 36 wide without text, else the
    // text's advance rounded up + 6 + 36; the text's ink centred vertically.
    static PomodoroAlertArtwork layout(const QString& text, const QFont& font);

    // The status item's length while ringing: the capsule plus both side margins.
    double itemLength() const { return canvas.width() + 2 * kSideMargin; }

    // The installed image: (W + 7) by 24 points at `scale` pixels per point
    // (premultiplied ARGB, sRGB, not a template), the capsule 3.5 points in from
    // the left, the glyph turned by `angle` radians (counter-clockwise when
    // positive) about a point a quarter of its height above its bottom edge.
    // A null image when the canvas or the scale is empty.
    QImage render(const QString& text, const QFont& font, double angle, double scale) const;

    static QColor background();  // the system orange
    static QColor foreground();  // white
};

}  // namespace quillon
