#pragma once
// How a status item shows its picture: the button's content (image, then two spaces
// and the title) is rendered into one image the way the bar would draw it, that
// image is measured to the columns that carry ink, and the item then shows only the
// image redrawn with 3.5 px of space on each side of the ink. An item's length is
// its ink width plus 7, whatever transparent border the picture has; a locked width
// can only widen it. The same routines serve every module's item.
#include <QImage>
#include <QRectF>
#include <optional>

#include "platform/menubar/StatusCellLayout.h"
#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusMarquee.h"
#include "platform/menubar/StatusItemTitle.h"
#include "platform/menubar/StatusImageInk.h"

namespace quillon {

class MenuBarSlot;
class StatusButton;

// What a measurement cell takes instead of the button's own values: its image (when
// it has one), its image position, its title (when it has one).
struct StatusCellSource {
    std::optional<StatusImage> image;
    ImagePosition position = ImagePosition::imageLeading;
    std::optional<StatusItemTitle> title;
};

// A cell that lays out like a button: the content to lay out and the image to draw.
struct MeasurementCell {
    StatusCellContent content;
    StatusImage image;
};

class MenuBarSpacing {
public:
    static constexpr double kSideMargin = 3.5;    // left and right of the ink
    static constexpr int kInkAlphaThreshold = StatusImageInk::kAlphaThreshold;  // of 255: a pixel this opaque is ink
    static constexpr double kMeasuringScale = StatusImageInk::kMeasuringScale;  // pixels per point of the ink bitmap
    static constexpr double kArtworkHeight = 22;
    static constexpr double kTitleLift = 0.5;     // the title sits this much higher in the artwork

    // A picture and the part of it that carries ink (in the picture's points).
    struct Layout {
        StatusImage source;
        QRectF ink;

        // The item length the layout asks for: ink width plus both side margins.
        double length() const { return ink.width() + 2 * kSideMargin; }
        // The image to show: (ink width + 7) wide, as tall as the picture, with the
        // picture (`replacing`, else `source`) drawn so that its ink starts 3.5 from
        // the left edge. Keeps the picture's template flag and pixel ratio. A null
        // or flat picture gives a transparent image of that width, 22 high.
        StatusImage image(const std::optional<StatusImage>& replacing = std::nullopt) const;
        // The device column where image() puts the source picture's left edge.
        int sourceColumn() const;
        // `band` (device pixels of the source picture) where image() puts it, cut to that image.
        StatusMarquee marquee(const StatusMarquee& band) const;
    };

    // The distance the cell leaves between an 18 px icon's right edge and the first
    // visible character of a title drawn after it, rounded up to a half pixel.
    // Measured once per process with the standard menu-bar font.
    static double nativeIconTitleGap();

    // The horizontal extent of the image's ink at full height, measured at 2 pixels
    // per point (alpha of at least 64 counts); none for an empty image or one without ink.
    static std::optional<QRectF> inkBounds(const QImage& image);

    // A cell that lays out like `button`, or like `source` where that gives a value;
    // the font is always the button's.
    static MeasurementCell measurementCell(const StatusButton& button, const std::optional<StatusCellSource>& source);

    // What the bar would draw for the button (or the source cell): `width` (else the
    // cell's natural width rounded up) by 22, the title lifted half a pixel and drawn
    // in black, at `scale` pixels per point. A template when the cell's image is one
    // or when it has none.
    static StatusImage nativeArtwork(const StatusButton& button, const std::optional<StatusCellSource>& cell = std::nullopt,
                                     std::optional<double> width = std::nullopt, double scale = kMeasuringScale);

    // A picture's layout: its ink, or the whole picture when it has none.
    static Layout layoutOf(const StatusImage& picture);

    // Shows the layout in the slot's item: length max(locked, ink + 7), no title,
    // image only, the layout's image. Writes only values that differ. Returns the layout.
    static const Layout& present(const Layout& layout, MenuBarSlot& slot, std::optional<double> locked);
    // The same with the layout's image already drawn (for callers that keep it).
    static void show(const StatusImage& image, double inkWidth, MenuBarSlot& slot, std::optional<double> locked);
};

}  // namespace quillon
