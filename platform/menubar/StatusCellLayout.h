#pragma once
// How a status item's button lays out its image and title, with fixed metrics of
// ours, so that measuring and drawing agree whatever the Qt style or the panel:
//   - 3 px of padding left and right of the content;
//   - 2 px between the image and the title rectangle (titles bring their own lead of
//     two spaces, so the visible gap is larger);
//   - the image keeps its own size (no scaling) and is centred vertically;
//   - the title rectangle is one line of its font (ascent + descent) high, centred
//     vertically and moved up by the title's baseline offset;
//   - "image only" hides a title when there is an image; with no image the title
//     shows whatever the position says.
// The strip draws its buttons with these same routines, so a picture rendered here
// for measuring matches what the bar shows.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <cstdint>

#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusItemTitle.h"

class QPainter;

namespace quillon {

enum class ImagePosition { imageOnly, imageLeading };
enum class CellAlignment { leading, centered };

struct StatusCellMetrics {
    static constexpr double padding = 3;
    static constexpr double imageTitleSpacing = 2;
};

// What is laid out: the image's size (empty: no image), the title and the button's
// font (used when the title has none of its own), and the image position.
struct StatusCellContent {
    QSizeF imageSize;
    StatusItemTitle title;
    QFont font;
    ImagePosition position = ImagePosition::imageLeading;
};

struct StatusCellLayout {
    QSizeF cellSize;   // natural size of the content with padding
    QRectF imageRect;  // empty when no image is shown
    QRectF titleRect;  // empty when no title is shown
};

// Width of `title` drawn in its own font or `fallback`, including the first-character kern.
double statusTitleWidth(const StatusItemTitle& title, const QFont& fallback);

// Natural size and the rectangles of image and title inside `bounds`.
StatusCellLayout layoutStatusCell(const StatusCellContent& content, const QRectF& bounds,
                                  CellAlignment alignment = CellAlignment::leading);

// Draws image and title at `layout` with `painter`. Template images and titles
// without a colour take `ink`.
void paintStatusCell(QPainter& painter, const StatusCellLayout& layout, const StatusCellContent& content,
                     const StatusImage& image, const QColor& ink);

// The cell rendered into a transparent image of `bounds`' size at `scale`
// (ARGB32 premultiplied, sRGB), black ink as on the light bar unless told otherwise.
QImage renderStatusCell(const StatusCellContent& content, const StatusImage& image, const QSizeF& bounds,
                        double scale, CellAlignment alignment = CellAlignment::leading,
                        const QColor& ink = QColor(0, 0, 0));

// How many cells renderStatusCell has drawn in this process so far: what the tests and
// benchmarks count to see that a picture nobody shows is not drawn.
std::uint64_t renderedStatusCellCount();

}  // namespace quillon
