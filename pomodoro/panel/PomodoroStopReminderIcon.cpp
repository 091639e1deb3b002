/*
 * Composites the base glyph and a wider transparent slash on an offscreen image, copies that image
 * to the caller's painter, then strokes the visible slash on top. Both strokes take their geometry
 * from the same slash line, so the coloured line runs along the middle of the gap.
 */
#include "pomodoro/panel/PomodoroStopReminderIcon.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "pomodoro/layout/PomodoroStopReminderGlyph.h"
#include "ui-kit/icons/QuillonIconView.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

void paintPomodoroStopReminderIcon(QPainter& painter, QPointF origin, double lineWidth, const QColor& color) {
    const PomodoroStopReminderGlyph glyph{lineWidth};
    const double size = PomodoroStopReminderGlyph::kSize;
    const double scale = deviceScale(painter);
    // Rounded up to whole pixels: 16 points at scale 1.25 give 20, at 1.1 give 18 rather than
    // 17.6.
    const int pixels = int(std::ceil(size * scale));

    // The base glyph and the gap are composited on their own layer, so the gap
    // clears only the glyph and not what lies beneath it.
    QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised memory, so it must be cleared before blending.
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the layer is read below.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        QuillonIconView::paintGlyph(layerPainter, QuillonIcon::pomodoro, QRectF(0, 0, size, size), lineWidth, color);
        // Erases by the pen's opacity; its black never shows.
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        QPen gap(Qt::black, glyph.gapWidth(), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        gap.setMiterLimit(PomodoroStopReminderGlyph::kMiterLimit);
        layerPainter.setPen(gap);
        layerPainter.drawLine(PomodoroStopReminderGlyph::slash());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(origin, QSizeF(size, size)), layer);
    QPen slash(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    slash.setMiterLimit(PomodoroStopReminderGlyph::kMiterLimit);
    painter.setPen(slash);
    painter.drawLine(PomodoroStopReminderGlyph::slash().translated(origin));
    painter.restore();
}

}  // namespace quillon
