/*
 * Turns a button's content or a ready picture into the trimmed image a status item shows. For a
 * button, measurementCell gathers the values, nativeArtwork renders them and inkBounds finds the
 * drawn columns; a Layout then ties picture and ink together for present and show. Nothing is kept
 * between calls except the icon gap, which is measured once. Render from a button before calling
 * show on its slot, because show clears the title and replaces the image that nativeArtwork reads.
 */
#include "shell/menubar/MenuBarSpacing.h"

#include <QColorSpace>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusImageInk.h"
#include "platform/menubar/StatusItem.h"
#include "shell/menubar/MenuBarSlot.h"
#include "shell/menubar/MenuBarTextLayout.h"

namespace quillon {

namespace {

// Sizes are in points and round up to whole pixels, at least 1 each way, so the painter always
// gets a real image: 25.3 points at scale 2 become 51 pixels.
QImage transparentImage(double width, double height, double scale) {
    QImage image(std::max(1, int(std::ceil(width * scale))), std::max(1, int(std::ceil(height * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    return image;
}

double ratioOf(const QImage& image) {
    return image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
}

}  // namespace

StatusImage MenuBarSpacing::Layout::image(const std::optional<StatusImage>& replacing) const {
    const StatusImage& picture = replacing ? *replacing : source;
    const double width = std::max(0.0, ink.width()) + 2 * kSideMargin;
    const QSizeF size = picture.size();
    // The negated comparisons also catch a NaN size, which a plain <= 0 test would let through.
    if (picture.isNull() || !(size.height() > 0) || !(size.width() > 0)) {
        return StatusImage{transparentImage(width, kArtworkHeight, kMeasuringScale), picture.isTemplate};
    }
    const double scale = std::max(1.0, ratioOf(picture.image));
    QImage result = transparentImage(width, size.height(), scale);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Shifts the whole picture so its blank left border falls outside the image: with ink at x = 4
    // it is drawn from -0.5, and the ink lands at 3.5.
    painter.drawImage(QRectF(QPointF(kSideMargin - ink.x(), 0), size), picture.image);
    // Ending the painter first lets the returned image share these pixels; Qt makes a deep copy of
    // an image that is still being painted.
    painter.end();
    return StatusImage{result, picture.isTemplate};
}

// Uses the source's pixel ratio, so the column matches image(replacing) only when the replacing
// picture has the same ratio.
int MenuBarSpacing::Layout::sourceColumn() const {
    return StatusMarquee::devicePixel(kSideMargin - ink.x(), std::max(1.0, ratioOf(source.image)));
}

StatusMarquee MenuBarSpacing::Layout::marquee(const StatusMarquee& band) const {
    const double scale = std::max(1.0, ratioOf(source.image));
    // Must round as transparentImage does, so the cut falls on the real image edge: ink 20 wide at
    // scale 2 gives (20 + 7) * 2 = 54 columns.
    const QRect shown(0, 0, int(std::ceil((std::max(0.0, ink.width()) + 2 * kSideMargin) * scale)),
                      int(std::ceil(source.size().height() * scale)));
    StatusMarquee moved = band;
    moved.window = band.window.translated(sourceColumn(), 0) & shown;
    return moved;
}

double MenuBarSpacing::nativeIconTitleGap() {
    static const double gap = [] {
        const QFont font = MenuBarTextLayout::standardFont();
        StatusCellContent content;
        content.imageSize = QSizeF(18, 18);
        content.position = ImagePosition::imageLeading;
        content.font = font;
        content.title = MenuBarTextLayout::title(QStringLiteral("0"), font, false);
        // The first pass only finds the natural width; the second lays the cell out at that width,
        // which gives the rectangles to compare.
        const double width = std::ceil(layoutStatusCell(content, QRectF(0, 0, 0, kArtworkHeight)).cellSize.width());
        const StatusCellLayout layout = layoutStatusCell(content, QRectF(0, 0, width, kArtworkHeight));
        // The title starts with its lead, so the lead's width is added to reach the first visible
        // character. A raw gap of 7.2 doubles to 14.4, rounds up to 15 and returns 7.5.
        const double raw = layout.titleRect.x() - (layout.imageRect.x() + layout.imageRect.width()) +
                           MenuBarTextLayout::width(MenuBarTextLayout::kTitleLead, font);
        return std::ceil(raw * 2) / 2;
    }();
    return gap;
}

std::optional<QRectF> MenuBarSpacing::inkBounds(const QImage& image) {
    return StatusImageInk::bounds(image);
}

MeasurementCell MenuBarSpacing::measurementCell(const StatusButton& button, const std::optional<StatusCellSource>& source) {
    MeasurementCell cell;
    cell.image = source && source->image ? *source->image : button.image();
    cell.content.imageSize = cell.image.size();
    // Unlike the image and title, the position has no unset state: a given source always overrides
    // the button's.
    cell.content.position = source ? source->position : button.imagePosition();
    cell.content.font = button.font();
    cell.content.title = source && source->title ? *source->title : button.title();
    return cell;
}

StatusImage MenuBarSpacing::nativeArtwork(const StatusButton& button, const std::optional<StatusCellSource>& cell,
                                          std::optional<double> width, double scale) {
    MeasurementCell measured = measurementCell(button, cell);
    // The natural width comes from the title as given, before the black colour and the lift are
    // applied.
    const double artworkWidth =
        width ? *width : std::ceil(layoutStatusCell(measured.content, QRectF(0, 0, 0, kArtworkHeight)).cellSize.width());
    StatusItemTitle title = MenuBarTextLayout::applying(
        MenuBarTextLayout::attributes(measured.content.font, QColor(Qt::black)), measured.content.title);
    title.baselineOffset += kTitleLift;  // the button is flipped: up is a smaller y
    measured.content.title = title;
    const bool isTemplate = measured.image.isNull() || measured.image.isTemplate;
    if (!(artworkWidth > 0)) return StatusImage{QImage(), isTemplate};
    QImage drawn = renderStatusCell(measured.content, measured.image, QSizeF(artworkWidth, kArtworkHeight), scale,
                                    CellAlignment::leading, QColor(Qt::black));
    return StatusImage{drawn, isTemplate};
}

MenuBarSpacing::Layout MenuBarSpacing::layoutOf(const StatusImage& picture) {
    const std::optional<QRectF> ink = inkBounds(picture.image);
    // Without ink the full width counts, so a blank picture 18 wide still gets an item 25 long.
    return Layout{picture, ink ? *ink : QRectF(QPointF(0, 0), picture.size())};
}

// Returns the reference it was given, so a caller passing a temporary must not keep the result.
const MenuBarSpacing::Layout& MenuBarSpacing::present(const Layout& layout, MenuBarSlot& slot,
                                                      std::optional<double> locked) {
    show(layout.image(), layout.ink.width(), slot, locked);
    return layout;
}

void MenuBarSpacing::show(const StatusImage& image, double inkWidth, MenuBarSlot& slot, std::optional<double> locked) {
    StatusItem* item = slot.statusItem();
    if (!item) return;
    // With ink 20 wide the item needs 27: a lock of 40 gives 40, a lock of 10 still gives 27.
    const double length = std::max(locked.value_or(0), inkWidth + 2 * kSideMargin);
    item->setLength(length);  // writes only a changed value
    StatusButton* button = item->button();
    if (!button) return;
    button->setTitle(StatusItemTitle());
    button->setImagePosition(ImagePosition::imageOnly);
    button->setImage(image);
}

}  // namespace quillon
