#pragma once
// The picture of the system-status item: for each shown metric its glyph followed by
// its figure (or, for disk and network, two stacked rates with units) in columns of
// fixed width, all in one 22-point template image. Pure drawing; main thread only.
#include <QFont>
#include <QImage>
#include <QRectF>
#include <optional>
#include <vector>

#include "platform/menubar/StatusImage.h"
#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

class SystemStatusMenuArtwork {
public:
    static constexpr double height = 22;
    static constexpr double sideMargin = 3.5;    // shown left and right of the ink
    static constexpr double metricSpacing = 13;  // between neighbours' padded pictures
    static constexpr double scale = 2;           // pixels per point of the pictures

    // A picture and the horizontal part of it that carries ink, full height.
    struct Layout {
        StatusImage source;
        QRectF ink;
        // The item length the picture asks for: ink width plus 3.5 on each side.
        double length() const { return ink.width() + 2 * sideMargin; }
        // The picture redrawn (ink width + 7) wide with its ink 3.5 from the left edge.
        StatusImage padded() const;
    };

    // The whole item: the module icon without metrics, one metric's picture, or the
    // padded pictures of several, 13 apart.
    static Layout groupLayout(const std::vector<SystemMetric>& metrics, const SystemStatusSnapshot& snapshot);
    // One metric's picture: glyph, then its rows.
    static Layout layout(SystemMetric metric, const SystemStatusSnapshot& snapshot);

    // `figure` (SystemStatusMenuText::squareFigure) as a template image `side` device
    // pixels square, ratio 1: the text's outline scaled to fill the width less a
    // margin of a sixteenth (at least 1 px), no taller than 62 % of the side, centred.
    static QImage squareFigure(const QString& figure, int side);

    // The font of the two-row rates (9.5, medium, one width for every digit) and of the
    // one-row figures (the menu-bar font at its standard size).
    static const QFont& rateFont();
    static const QFont& menuFont();
    // Column widths measured once on the widest figures, rounded up to half points.
    static double rateNumberWidth();
    static double rateUnitWidth();
    static double percentageWidth();
    // The ink of a glyph as drawn into the item, or its whole square when it has none.
    static QRectF iconBounds(SystemMetric metric);
    // The space the bar leaves between an icon and the first character of its title.
    static double iconTitleGap();

    // The horizontal extent of the image's ink at full height, in points, by the bar's
    // one rule (StatusImageInk); none for an empty picture.
    static std::optional<QRectF> inkBounds(const QImage& image);
    // The tight box of the text's glyph outlines, relative to its baseline origin.
    static QRectF glyphBounds(const QString& text, const QFont& font);
};

}  // namespace quillon
