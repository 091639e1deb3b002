/*
 * Lays out glyphs and figures in columns whose widths come from sample texts, so that changing
 * digits do not move their neighbours. A layout pairs a picture with its ink range; padding then
 * redraws it with equal side margins. A group is composed from the padded pictures of its metrics,
 * each made by the single-metric layout. Fonts, most column widths and glyph bounds are measured
 * on first use and kept for the life of the process, so a later change of the system font does not
 * reach them.
 */
#include "system-status/menubar/SystemStatusMenuArtwork.h"

#include <QColorSpace>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusCellLayout.h"
#include "system-status/icons/SystemStatusIcon.h"
#include "system-status/menubar/SystemStatusMenuText.h"
#include "ui-kit/icons/QuillonIcon.h"
#include "ui-kit/style/Typography.h"
#include "ui-kit/style/Units.h"
#include "platform/menubar/StatusImageInk.h"

namespace quillon {

namespace {

constexpr double kRateSize = 9.5;
const QString kArtworkDash = QStringLiteral("—");

// Rounds up so that measured text still fits: 10.2 becomes 10.5, and 10.5 stays. At two pixels per
// point a half point is a whole pixel.
double roundUpToHalf(double width) { return std::ceil(width * 2) / 2; }

QImage transparentImage(double width, double height) {
    const double scale = SystemStatusMenuArtwork::scale;
    // At least one pixel each way, since a painter cannot draw on an empty image. The pixel ratio
    // set below lets callers draw in points.
    QImage image(std::max(1, int(std::ceil(width * scale))), std::max(1, int(std::ceil(height * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    return image;
}

double widestGlyphs(const std::vector<QString>& texts, const QFont& font) {
    double widest = 0;
    // Measures the ink of the outlines, whereas the next function measures advances, which include
    // the space around the glyphs.
    for (const QString& text : texts) widest = std::max(widest, SystemStatusMenuArtwork::glyphBounds(text, font).width());
    return roundUpToHalf(widest);
}

double widestAdvance(const std::vector<QString>& texts, const QFont& font) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& text : texts) widest = std::max(widest, roundUpToHalf(metrics.horizontalAdvance(text)));
    return widest;
}

void drawText(QPainter& painter, const QString& text, const QFont& font, QPointF origin) {
    // Filling outlines gives the same shapes that glyphBounds measures, so ink can be aligned by
    // those bounds.
    QPainterPath path;
    path.addText(origin, font, text);
    painter.fillPath(path, Qt::black);
}

struct Row {
    QString value;
    QString unit;
};

bool isPercentage(SystemMetric metric) {
    return metric == SystemMetric::cpu || metric == SystemMetric::memory || metric == SystemMetric::gpu;
}

bool isActivity(SystemMetric metric) { return metric == SystemMetric::disk || metric == SystemMetric::network; }

StatusImage iconPicture(SystemMetric metric) {
    return StatusImage{SystemStatusIcon::menuImage(metric).render(SystemStatusMenuArtwork::scale), true};
}

}  // namespace

StatusImage SystemStatusMenuArtwork::Layout::padded() const {
    // With ink from 2 to 40 the result is 45 wide and the source is drawn at x = 1.5, which puts
    // the ink at 3.5. A negative ink width counts as zero, and an empty source yields a blank
    // picture of the standard height.
    const double width = std::max(0.0, ink.width()) + 2 * sideMargin;
    const QSizeF size = source.size();
    QImage result = transparentImage(width, size.height() > 0 ? size.height() : height);
    if (!source.isNull()) {
        QPainter painter(&result);
        painter.drawImage(QRectF(QPointF(sideMargin - ink.x(), 0), size), source.image);
    }
    return StatusImage{result, source.isTemplate};
}

const QFont& SystemStatusMenuArtwork::rateFont() {
    static const QFont font = [] {
        QFont rate = MenuBarTypography::font(kRateSize);
        rate.setWeight(QFont::Medium);
        return rate;
    }();
    return font;
}

QImage SystemStatusMenuArtwork::squareFigure(const QString& figure, int side) {
    QImage image(std::max(side, 1), std::max(side, 1), QImage::Format_ARGB32_Premultiplied);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    QFont font = menuFont();
    font.setPixelSize(100);  // outlines are scaled below; a large size keeps their shapes exact
    font.setWeight(QFont::DemiBold);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, figure);
    const QRectF ink = path.boundingRect();
    // Blank text has no extent, and the factors below would divide by zero.
    if (ink.isEmpty()) return image;
    const double margin = std::max(1.0, image.width() / 16.0);
    // The tighter limit wins, which keeps the proportions. At 32 px the margin is 2, so the ink
    // may be 28 wide and 19.84 tall.
    const double factor = std::min((image.width() - 2 * margin) / ink.width(), image.height() * 0.62 / ink.height());
    QTransform transform;
    // The calls take effect on the path in reverse order: the ink's centre moves to the origin, is
    // scaled there, and then goes to the middle of the image.
    transform.translate(image.width() / 2.0, image.height() / 2.0);
    transform.scale(factor, factor);
    transform.translate(-ink.center().x(), -ink.center().y());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(transform.map(path), Qt::black);
    return image;
}

const QFont& SystemStatusMenuArtwork::menuFont() {
    static const QFont font = MenuBarTypography::font(0);
    return font;
}

double SystemStatusMenuArtwork::rateNumberWidth() {
    static const double width =
        widestGlyphs({"0.00", "1.00", "8.88", "9.99", "88.8", "99.9", "888", "999", "MAX"}, rateFont());
    return width;
}

double SystemStatusMenuArtwork::rateUnitWidth() {
    static const double width = widestGlyphs({"B/s", "KB/s", "MB/s", "GB/s", "TB/s", "PB/s", "EB/s"}, rateFont());
    return width;
}

double SystemStatusMenuArtwork::percentageWidth() {
    static const double width = [] {
        std::vector<QString> texts;
        // "100%" is left out on purpose: it would widen the column for every reading, so layout
        // shrinks that text instead.
        for (int value = 10; value <= 99; ++value) texts.push_back(QString::number(value) + QStringLiteral("%"));
        return widestGlyphs(texts, menuFont());
    }();
    return width;
}

QRectF SystemStatusMenuArtwork::iconBounds(SystemMetric metric) {
    static const std::vector<QRectF> bounds = [] {
        std::vector<QRectF> all;
        for (SystemMetric each : kAllSystemMetrics) {
            const StatusImage picture = iconPicture(each);
            const std::optional<QRectF> ink = inkBounds(picture.image);
            // The list is filled in the order of kAllSystemMetrics but read by enum value, so both
            // orders must agree.
            all.push_back(ink ? *ink : QRectF(QPointF(0, 0), picture.size()));
        }
        return all;
    }();
    return bounds[std::size_t(metric)];
}

double SystemStatusMenuArtwork::iconTitleGap() {
    // The cell's spacing plus the two spaces every title starts with.
    static const double gap = roundUpToHalf(StatusCellMetrics::imageTitleSpacing +
                                            QFontMetricsF(menuFont()).horizontalAdvance(QStringLiteral("  ")));
    return gap;
}

std::optional<QRectF> SystemStatusMenuArtwork::inkBounds(const QImage& image) {
    return StatusImageInk::bounds(image);
}

QRectF SystemStatusMenuArtwork::glyphBounds(const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(QPointF(0, 0), font, text);
    return path.boundingRect();
}

SystemStatusMenuArtwork::Layout SystemStatusMenuArtwork::layout(SystemMetric metric,
                                                                const SystemStatusSnapshot& snapshot) {
    const VectorImage icon = SystemStatusIcon::menuImage(metric);
    const QFont& font = isActivity(metric) ? rateFont() : menuFont();

    std::vector<Row> rows;
    double numberColumn = 0;
    double unitColumn = 0;
    double unitGap = 0;
    if (isPercentage(metric)) {
        rows.push_back({SystemStatusMenuText::percentage(metric, snapshot), {}});
        numberColumn = percentageWidth();
    } else if (metric == SystemMetric::storage) {
        const auto [value, unit] = SystemStatusMenuText::menuCapacity(snapshot.storageAvailable);
        rows.push_back({value, unit});
        // Storage columns use advances and are measured again on each call, unlike the cached
        // widths of the other metrics.
        numberColumn = widestAdvance({"99.9", "999"}, font);
        unitColumn = widestAdvance({"GB", "TB", "PB", "EB"}, font);
        unitGap = 3;
    } else {
        const auto pair = metric == SystemMetric::disk ? snapshot.disk : snapshot.network;
        // Without a reading both rows are still made, from an absent rate, so the two-row shape
        // stays.
        const auto first = SystemStatusMenuText::menuRate(pair ? std::optional<double>(pair->first) : std::nullopt);
        const auto second = SystemStatusMenuText::menuRate(pair ? std::optional<double>(pair->second) : std::nullopt);
        rows.push_back({first.first, first.second});
        rows.push_back({second.first, second.second});
        numberColumn = rateNumberWidth();
        unitColumn = rateUnitWidth();
    }

    const QRectF iconInk = iconBounds(metric);
    // Text is placed from the right edge of the glyph's ink, not of its square, so blank space
    // inside the icon does not widen the gap.
    const double textStart = iconInk.right() + iconTitleGap();
    const double width = textStart + numberColumn + (unitColumn > 0 ? unitGap + unitColumn : 0);

    QImage image = transparentImage(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF iconSize = icon.size();
    // Drawn at x = 0 because iconBounds was measured on the icon alone; any shift here would put
    // the ink range off. An 18-point icon starts at y = 2, a 20-point one at 1.
    icon.draw(painter, QRectF(QPointF(0, (height - iconSize.height()) / 2), iconSize));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        QFont rowFont = font;
        QRectF bounds = glyphBounds(row.value, rowFont);
        if (isPercentage(metric) && bounds.width() > numberColumn) {
            // Only "100%" is wider than the two-digit column: shrink it to fit.
            const double size = std::floor(2 * MenuBarTypography::standardSize * numberColumn / bounds.width()) / 2;
            setFontPixelSize(rowFont, size);
            bounds = glyphBounds(row.value, rowFont);
        }
        const QFontMetricsF metrics(rowFont);
        // Two rows start at −0.5 and 10.5. A single row is centred by its ascent and descent, then
        // raised by the same half point.
        const double top = rows.size() == 2 ? double(i) * 11 - 0.5
                                            : (height - metrics.ascent() - metrics.descent()) / 2 - 0.5;
        // Percentages end at the column's right edge, so "7%" and "42%" line up at the percent
        // sign. The dash and the other figures start at the left. Subtracting the bounds cancels
        // the glyphs' own side space.
        const double x = isPercentage(metric) && row.value != kArtworkDash ? textStart + numberColumn - bounds.right()
                                                                     : textStart - bounds.left();
        drawText(painter, row.value, rowFont, QPointF(x, top + metrics.ascent()));
        if (!row.unit.isEmpty()) {
            const QRectF unitBounds = glyphBounds(row.unit, font);
            // Units end at the picture's right edge. They share the value's baseline, as only
            // percentages, which have no unit, change font size.
            drawText(painter, row.unit, font, QPointF(width - unitBounds.right(), top + QFontMetricsF(font).ascent()));
        }
    }
    painter.end();
    // The ink range covers the full reserved columns even when the figure is shorter, which keeps
    // the item's length steady as digits change.
    return Layout{StatusImage{image, true}, QRectF(iconInk.left(), 0, width - iconInk.left(), height)};
}

SystemStatusMenuArtwork::Layout SystemStatusMenuArtwork::groupLayout(const std::vector<SystemMetric>& metrics,
                                                                     const SystemStatusSnapshot& snapshot) {
    if (metrics.empty()) {
        const VectorImage icon = QuillonIcons::image(QuillonIcon::systemStatus, 18, QStringLiteral("系统状态"));
        const StatusImage picture{icon.render(scale), true};
        const std::optional<QRectF> ink = inkBounds(picture.image);
        return Layout{picture, ink ? *ink : QRectF(QPointF(0, 0), picture.size())};
    }
    // A single metric is returned without padding; the group below already contains its margins.
    if (metrics.size() == 1) return layout(metrics.front(), snapshot);

    std::vector<std::pair<StatusImage, double>> pictures;  // padded picture, its length
    // Two metrics 60 and 70 long give 60 + 13 + 70 = 143.
    double total = metricSpacing * double(metrics.size() - 1);
    for (SystemMetric metric : metrics) {
        const Layout one = layout(metric, snapshot);
        total += one.length();
        pictures.emplace_back(one.padded(), one.length());
    }
    QImage image = transparentImage(total, height);
    QPainter painter(&image);
    double x = 0;
    for (const auto& [picture, length] : pictures) {
        painter.drawImage(QRectF(QPointF(x, 0), picture.size()), picture.image);
        // Advances by the exact length, since the picture itself may be rounded up to a whole
        // pixel.
        x += length + metricSpacing;
    }
    painter.end();
    // The outer margins are excluded from the ink, so padding this layout puts it back at x = 0
    // with the same length, and callers can pad every layout alike.
    return Layout{StatusImage{image, true}, QRectF(sideMargin, 0, total - 2 * sideMargin, height)};
}

}  // namespace quillon
