#pragma once
// Where the motto status item's parts lie, measured the way the bar lays out a
// button with the motto glyph and a title (two spaces, then the text): the glyph,
// the title, the stretch a published frame covers (from the glyph to the end of
// the title), the text slot inside it and the ink the item is spaced by. The
// title's share is capped at 260 points, so a long motto or line never makes the
// item wider than glyph, gap and 260 points plus margins.
//
// Coordinates are points in the 22-point high native artwork, y down.
#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

#include "platform/menubar/StatusCellLayout.h"
#include "platform/menubar/StatusImage.h"

namespace quillon {

// The horizontal extent of an image's visible pixels, at its full height; none
// when it has none. The shell supplies the bar's own measure.
using MottoInkMeasure = std::function<std::optional<QRectF>(const QImage&)>;

struct MottoStatusGeometry {
    static constexpr double kArtworkHeight = 22;
    // The title sits this much higher than the cell centres it, as in every item.
    static constexpr double kTitleLift = 0.5;
    // The room left and right of the ink of a published picture.
    static constexpr double kSideMargin = 3.5;

    bool showsText = false;
    QSizeF artworkSize;            // the whole native artwork
    QRectF iconRect;               // the glyph in the artwork
    QRectF titleRect;              // the title (with its two leading spaces), cut at the artwork's content edge
    double textBottomInset = 0;    // from the artwork's bottom to the bottom of the title's line
    QRectF artworkBounds;          // what a published frame covers: glyph to the end of the title
    QRectF textFrame;              // the text slot (after the two spaces), in artwork coordinates
    std::optional<QRectF> spacingInk;  // the artwork's ink, relative to artworkBounds

    // Lays out `glyph` and, when `showsText`, the title of `sizingText` (one line).
    static MottoStatusGeometry measure(const StatusImage& glyph, const QFont& font, const QString& sizingText,
                                       bool showsText, const MottoInkMeasure& ink);

    // The cell the bar would lay out for the glyph and the title of `text`
    // (imageOnly without text), with the title lifted as drawn.
    static StatusCellContent cellContent(const StatusImage& glyph, const QFont& font, const QString& text,
                                         bool showsText);
    // The artwork's width for `text`: the cell's natural width with the title's
    // share cut to min(text width, 260) plus the two spaces, rounded up.
    static double artworkWidth(const StatusImage& glyph, const QFont& font, const QString& text);
    // The artwork drawn black at 2 pixels per point, a template.
    static StatusImage nativeArtwork(const StatusImage& glyph, const QFont& font, const QString& text,
                                     bool showsText);

    // The status item's length for `layoutText`: the ink width of its artwork
    // plus 7; for an empty text the glyph's ink width plus 7.
    static double preferredLength(const StatusImage& glyph, const QFont& font, const QString& layoutText,
                                  const MottoInkMeasure& ink);
};

}  // namespace quillon
