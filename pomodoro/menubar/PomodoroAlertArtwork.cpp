/*
 * Lays out and paints the ringing capsule. layout measures the text and fixes the rectangles, and
 * render paints from them at a given angle, so frames of one motion need no new measuring. The
 * text and font are not stored: render has to be given the same ones as layout, or the text may
 * not fit its capsule.
 */
#include "pomodoro/menubar/PomodoroAlertArtwork.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace quillon {

PomodoroAlertArtwork PomodoroAlertArtwork::layout(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const bool hasText = !text.isEmpty();
    // A text advance of 40.3 gives 41 + 6 + 36 = 83 points.
    const double width = hasText ? std::ceil(metrics.horizontalAdvance(text)) + kGlyphTextGap + kBareWidth : kBareWidth;

    PomodoroAlertArtwork artwork;
    artwork.canvas = QRectF(0, 0, width, kHeight);
    artwork.capsule = artwork.canvas;
    artwork.icon = QRectF(kGlyphInset, (kHeight - kGlyphSize) * 0.5, kGlyphSize, kGlyphSize);
    // The outlines' own bounds, not the font's line metrics, so the ink sits centred.
    const QRectF ink = hasText ? metrics.tightBoundingRect(text) : QRectF();
    // Ink bounds are relative to the baseline, with negative y above it. Ink from -9 to 0 has its
    // centre at -4.5, so the baseline lands at 12 + 4.5 = 16.5.
    const double baseline = artwork.capsule.center().y() - ink.center().y();
    artwork.titleOrigin = QPointF(artwork.icon.right() + kGlyphTextGap, baseline);
    artwork.title = hasText ? ink.translated(artwork.titleOrigin) : QRectF();
    return artwork;
}

QColor PomodoroAlertArtwork::background() { return QColor(255, 149, 0); }
QColor PomodoroAlertArtwork::foreground() { return QColor(255, 255, 255); }

QImage PomodoroAlertArtwork::render(const QString& text, const QFont& font, double angle, double scale) const {
    // Written as a negation so that a NaN scale is refused too.
    if (canvas.width() <= 0 || canvas.height() <= 0 || !(scale > 0)) return {};
    const QSizeF points(itemLength(), canvas.height());
    // Rounded up so that no part of a pixel is cut off: a bare capsule, 43 points with margins, is
    // 65 pixels wide at scale 1.5.
    QImage image(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Set before the painter opens, so everything below is drawn in points.
    image.setDevicePixelRatio(scale);
    image.setColorSpace(QColorSpace::SRgb);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(kSideMargin, 0);

    const double radius = capsule.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(background());
    painter.drawRoundedRect(capsule, radius, radius);

    if (!text.isEmpty()) {
        painter.setFont(font);
        painter.setPen(foreground());
        painter.drawText(titleOrigin, text);
    }

    // The glyph on its 24-grid (y down), upright at angle 0, turning about the pivot.
    const QPointF pivot(icon.center().x(), icon.bottom() - 0.25 * icon.height());
    painter.save();
    // These transforms reach the glyph in reverse order: its 24-grid is centred on the origin,
    // scaled by 18 / 24 = 0.75, moved up 4.5 points from the pivot, turned, and then placed at the
    // pivot.
    painter.translate(pivot);
    // QPainter takes degrees and turns clockwise for positive values, hence the minus sign.
    painter.rotate(-angle * 180 / std::numbers::pi);
    painter.translate(0, icon.center().y() - pivot.y());
    painter.scale(icon.width() / 24, icon.height() / 24);
    painter.translate(-12, -12);
    // The painter's scale applies to the pen as well, so the stroke comes out 2.8 * 0.75 = 2.1
    // points wide.
    QPen pen(foreground(), kGlyphStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath glyph;
    glyph.moveTo(10, 2);
    glyph.lineTo(14, 2);
    glyph.moveTo(12, 14);
    glyph.lineTo(15, 11);
    glyph.addEllipse(QRectF(4, 6, 16, 16));
    painter.drawPath(glyph);
    painter.restore();
    return image;
}

}  // namespace quillon
