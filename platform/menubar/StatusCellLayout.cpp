/*
 * Measures, places and paints the image and title of a status cell. layoutStatusCell() turns
 * content and bounds into rectangles, paintStatusCell() draws into them, and renderStatusCell()
 * runs both on a new transparent image. Layout and painting pick the title font through the same
 * helper, so the text is drawn in the font it was measured with.
 */
#include "platform/menubar/StatusCellLayout.h"

#include <atomic>

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <cmath>

#include "platform/menubar/TemplateTint.h"

namespace quillon {

namespace {

const QFont& titleFont(const StatusCellContent& content) {
    return content.title.font ? *content.title.font : content.font;
}

bool showsImage(const StatusCellContent& content) {
    return !content.imageSize.isEmpty();
}

bool showsTitle(const StatusCellContent& content) {
    if (content.title.isEmpty()) return false;
    // imageOnly hides the title only while there is an image; without one the title shows, so the
    // cell is not left blank.
    return !(showsImage(content) && content.position == ImagePosition::imageOnly);
}

// Length of the first user-perceived character of `text`.
int firstGraphemeLength(const QString& text) {
    // One visible character can take several UTF-16 units, such as 2 for many emoji, and cutting
    // by unit would split it.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? int(next) : int(text.size());
}

}  // namespace

double statusTitleWidth(const StatusItemTitle& title, const QFont& fallback) {
    if (title.isEmpty()) return 0;
    const QFontMetricsF metrics(title.font ? *title.font : fallback);
    // The kern counts once, as it widens only the gap after the first character.
    return metrics.horizontalAdvance(title.text) + title.firstCharacterKern;
}

StatusCellLayout layoutStatusCell(const StatusCellContent& content, const QRectF& bounds, CellAlignment alignment) {
    const bool image = showsImage(content);
    const bool title = showsTitle(content);
    const QFontMetricsF metrics(titleFont(content));
    // Rounded up to whole pixels: an ascent of 12.3 and a descent of 3.1 give 16.
    const double lineHeight = std::ceil(metrics.ascent() + metrics.descent());
    const double titleWidth = title ? statusTitleWidth(content.title, content.font) : 0;

    double contentWidth = 0;
    double contentHeight = 0;
    if (image) {
        contentWidth += content.imageSize.width();
        contentHeight = content.imageSize.height();
    }
    if (title) {
        if (image) contentWidth += StatusCellMetrics::imageTitleSpacing;
        contentWidth += titleWidth;
        contentHeight = std::max(contentHeight, lineHeight);
    }

    StatusCellLayout layout;
    // Padding goes on the left and right only. An image 18 wide and a title 40 wide give 58 plus
    // one spacing and two paddings.
    layout.cellSize = QSizeF(contentWidth + 2 * StatusCellMetrics::padding, contentHeight);

    double x = bounds.x() + StatusCellMetrics::padding;
    // Centring ignores the padding, and content wider than the bounds sticks out equally on both
    // sides: 60 in 50 starts at -5.
    if (alignment == CellAlignment::centered) x = bounds.x() + (bounds.width() - contentWidth) / 2;
    if (image) {
        const double y = bounds.y() + (bounds.height() - content.imageSize.height()) / 2;
        layout.imageRect = QRectF(QPointF(x, y), content.imageSize);
        x += content.imageSize.width() + (title ? StatusCellMetrics::imageTitleSpacing : 0);
    }
    if (title) {
        // y grows downwards, so a positive offset raises the text: a line of 16 in bounds of 22
        // with offset 1 starts at 2, not 3.
        const double y = bounds.y() + (bounds.height() - lineHeight) / 2 - content.title.baselineOffset;
        layout.titleRect = QRectF(x, y, titleWidth, lineHeight);
    }
    return layout;
}

void paintStatusCell(QPainter& painter, const StatusCellLayout& layout, const StatusCellContent& content,
                     const StatusImage& image, const QColor& ink) {
    // The space was reserved from content.imageSize, so a null image leaves a gap and the title
    // stays in place.
    if (!layout.imageRect.isEmpty() && !image.isNull()) {
        if (image.isTemplate) {
            painter.drawImage(layout.imageRect, tintedTemplate(image.image, ink));
        } else {
            painter.drawImage(layout.imageRect, image.image);
        }
    }
    if (layout.titleRect.isEmpty()) return;
    const StatusItemTitle& title = content.title;
    const QFont& font = titleFont(content);
    const QFontMetricsF metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setPen(title.color ? *title.color : ink);
    // drawText() at a point expects the baseline. The rounding surplus is split above and below:
    // with ascent 12.3, descent 3.1 and height 16 the baseline lies 0.3 + 12.3 = 12.6 below the
    // top.
    const double baseline = layout.titleRect.y() + (layout.titleRect.height() - metrics.ascent() - metrics.descent()) / 2 +
                            metrics.ascent();
    const double x = layout.titleRect.x();
    if (title.firstCharacterKern != 0) {
        const int first = firstGraphemeLength(title.text);
        const QString head = title.text.left(first);
        painter.drawText(QPointF(x, baseline), head);
        painter.drawText(QPointF(x + metrics.horizontalAdvance(head) + title.firstCharacterKern, baseline),
                         title.text.mid(first));
    } else {
        painter.drawText(QPointF(x, baseline), title.text);
    }
    painter.restore();
}

namespace {
// Atomic, so renders on several threads are all counted; relaxed order is enough because no other
// data depends on the number.
std::atomic<std::uint64_t> renderedCells{0};
}  // namespace

std::uint64_t renderedStatusCellCount() { return renderedCells.load(std::memory_order_relaxed); }

QImage renderStatusCell(const StatusCellContent& content, const StatusImage& image, const QSizeF& bounds,
                        double scale, CellAlignment alignment, const QColor& ink) {
    // Such a call returns a null image and is not counted.
    if (bounds.width() <= 0 || bounds.height() <= 0 || scale <= 0) return {};
    renderedCells.fetch_add(1, std::memory_order_relaxed);
    // Rounded up so that no partial pixel is cut off: 30.5 by 22 at scale 1.5 becomes 46 by 33.
    QImage result(int(std::ceil(bounds.width() * scale)), int(std::ceil(bounds.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that layout and drawing work in logical units and Qt
    // scales them to device pixels.
    result.setDevicePixelRatio(scale);
    result.setColorSpace(QColorSpace::SRgb);
    // A new QImage has undefined pixels, and the cell does not paint over all of them.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const StatusCellLayout layout = layoutStatusCell(content, QRectF(QPointF(0, 0), bounds), alignment);
    paintStatusCell(painter, layout, content, image, ink);
    painter.end();
    return result;
}

}  // namespace quillon
