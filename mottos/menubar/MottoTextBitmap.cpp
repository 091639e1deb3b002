/*
 * Draws one line of text into an image by measuring the elided line as a whole and then painting
 * it run by run, so that text and separators can differ in opacity. Layout is reckoned in points
 * while the image holds pixels, and the device pixel ratio joins the two. A counter shared by the
 * whole process goes up with each image that could be allocated.
 */
#include "mottos/menubar/MottoTextBitmap.h"

#include <QColor>
#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "mottos/menubar/MottoMenuBarText.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

namespace {
int drawn = 0;
}  // namespace

int MottoTextBitmap::drawCount() { return drawn; }

double MottoTextBitmap::separatorOpacity() {
    return SystemColors::of(ColorScheme::light).secondaryLabel.alphaF();
}

QImage MottoTextBitmap::draw(const QString& text, QSizeF size, double scale, const QFont& font,
                             std::optional<double> bottomInset) {
    // Written as negated comparisons so that a NaN size or scale is refused too.
    if (!(size.width() > 0) || !(size.height() > 0) || !(scale > 0)) return {};
    // Rounding up keeps a partly covered last pixel: 10.3 points at scale 2 are 20.6 and give 21
    // pixels.
    QImage image(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Raised before the return for empty text, so a blank bitmap counts and a refused one does
    // not.
    ++drawn;
    // Has to be set before the painter opens, which then takes its coordinates in points.
    image.setDevicePixelRatio(scale);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    if (text.isEmpty()) return image;

    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, size.width());
    const double lineHeight = metrics.ascent() + metrics.descent();
    // Centred example: a height of 22 and a line height of 16 put the bottom at 19; with a descent
    // of 4 the baseline is at 15.
    const double bottom = bottomInset ? size.height() - *bottomInset : (size.height() + lineHeight) / 2;
    const double baseline = bottom - metrics.descent();

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const QColor ink(0, 0, 0);
    QColor faint = ink;
    faint.setAlphaF(float(separatorOpacity()));

    // Runs of text and separators, each drawn where the whole line puts it.
    const QString& separator = MottoMenuBarText::kLoopSeparator;
    qsizetype start = 0;
    while (start < shown.size()) {
        // A separator cut short by the ellipsis no longer matches and is painted as ordinary text.
        const qsizetype found = shown.indexOf(separator, start);
        const qsizetype end = found < 0 ? shown.size() : found;
        const double x = metrics.horizontalAdvance(shown.left(start));
        if (end > start) {
            painter.setPen(ink);
            painter.drawText(QPointF(x, baseline), shown.mid(start, end - start));
        }
        if (found < 0) break;
        painter.setPen(faint);
        painter.drawText(QPointF(metrics.horizontalAdvance(shown.left(found)), baseline), separator);
        start = found + separator.size();
    }
    painter.end();
    return image;
}

}  // namespace quillon
