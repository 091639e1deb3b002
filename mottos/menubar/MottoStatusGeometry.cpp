/*
 * Lays out the glyph and an optional line of text as a status cell, draws it, and measures where
 * the parts stand. Drawing and measuring both take their content from cellContent(), so the
 * rectangles describe the picture that was drawn. measure() draws the artwork first, uses its size
 * as the layout bounds and derives the icon, title and text frames from that layout.
 * preferredLength() goes by the ink of the same artwork plus the side margins.
 */
#include "mottos/menubar/MottoStatusGeometry.h"

#include <QColor>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "mottos/menubar/MottoMenuBarText.h"
#include "mottos/rules/MottoTextRules.h"

namespace quillon {

namespace {

// The gap between icon and text is part of the title string, so measure() has to add its width
// again to find where the text begins.
const QString kTitleLead = QStringLiteral("  ");

// The lead and the text as one title; a kern on the first space makes the text
// start where it would if lead and text were drawn apart.
StatusItemTitle titleOf(const QString& text, const QFont& font) {
    StatusItemTitle title(kTitleLead + text);
    title.font = font;
    const double apart = MottoMenuBarText::width(kTitleLead, font) + MottoMenuBarText::width(text, font);
    const double whole = MottoMenuBarText::width(title.text, font);
    // If lead and text measure 58.4 points apart but 58.0 as one string, the first space gets a
    // kern of 0.4. Differences up to 0.01 are taken as rounding noise.
    if (apart - whole > 0.01) title.firstCharacterKern = apart - whole;
    title.baselineOffset = MottoStatusGeometry::kTitleLift;
    return title;
}

double inkWidth(const StatusImage& image, const MottoInkMeasure& ink) {
    // Both a missing measure and a measure that finds no ink fall back to the full image width.
    const std::optional<QRectF> bounds = ink ? ink(image.image) : std::nullopt;
    return bounds ? bounds->width() : image.size().width();
}

}  // namespace

StatusCellContent MottoStatusGeometry::cellContent(const StatusImage& glyph, const QFont& font, const QString& text,
                                                   bool showsText) {
    StatusCellContent content;
    content.imageSize = glyph.size();
    content.font = font;
    content.position = showsText ? ImagePosition::imageLeading : ImagePosition::imageOnly;
    if (showsText) content.title = titleOf(MottoTextRules::menuBarText(text), font);
    return content;
}

double MottoStatusGeometry::artworkWidth(const StatusImage& glyph, const QFont& font, const QString& text) {
    const QString line = MottoTextRules::menuBarText(text);
    const StatusCellContent content = cellContent(glyph, font, line, true);
    // The bounds have no width here because only the cell's natural size is wanted, not a fit into
    // a given space.
    const double natural = layoutStatusCell(content, QRectF(0, 0, 0, kArtworkHeight)).cellSize.width();
    const double titleWidth = std::ceil(statusTitleWidth(content.title, font));
    const double wanted = std::ceil(std::min(MottoMenuBarText::width(line, font), MottoMenuBarText::kMaximumTextWidth) +
                                    MottoMenuBarText::width(kTitleLead, font));
    // Swaps the title's full width for the capped one and keeps the rest of the cell. With a
    // natural width of 330, a title of 300, a text of 290 and a lead of 7.2, the text is capped at
    // 260, wanted becomes 268 and the result is 298.
    return natural - titleWidth + wanted;
}

StatusImage MottoStatusGeometry::nativeArtwork(const StatusImage& glyph, const QFont& font, const QString& text,
                                               bool showsText) {
    const StatusCellContent content = cellContent(glyph, font, text, showsText);
    // Only the width with text goes through the cap; the icon alone takes its natural width,
    // rounded up to whole points.
    const double width = showsText ? artworkWidth(glyph, font, text)
                                   : std::ceil(layoutStatusCell(content, QRectF(0, 0, 0, kArtworkHeight)).cellSize.width());
    QImage drawn = renderStatusCell(content, glyph, QSizeF(width, kArtworkHeight), 2, CellAlignment::leading,
                                    QColor(Qt::black));
    return StatusImage{drawn, true};
}

MottoStatusGeometry MottoStatusGeometry::measure(const StatusImage& glyph, const QFont& font,
                                                 const QString& sizingText, bool showsText,
                                                 const MottoInkMeasure& ink) {
    MottoStatusGeometry geometry;
    geometry.showsText = showsText;
    // The artwork comes first because its size sets the bounds for the layout below.
    const StatusImage artwork = nativeArtwork(glyph, font, sizingText, showsText);
    geometry.artworkSize = artwork.size();
    const QRectF bounds(QPointF(0, 0), geometry.artworkSize);
    const StatusCellContent content = cellContent(glyph, font, sizingText, showsText);
    const StatusCellLayout layout = layoutStatusCell(content, bounds);
    geometry.iconRect = layout.imageRect;

    QRectF title = layout.titleRect;
    if (showsText && !title.isEmpty()) {
        // The title ends where the cell's content ends, however long the text is.
        const double edge = bounds.width() - StatusCellMetrics::padding;
        // The outer maximum keeps the width from going negative when the title starts beyond the
        // edge.
        title.setWidth(std::max(0.0, std::min(title.width(), edge - title.x())));
    }
    geometry.titleRect = showsText ? title : QRectF();
    const QFontMetricsF metrics(font);
    // Without a title the bottom is that of a text line centred in the height: in bounds 22 high,
    // ascent plus descent of 16.2 rounds up to 17, so the bottom is 19.5 and the inset 2.5.
    const double lineBottom = showsText ? title.bottom()
                                        : (bounds.height() + std::ceil(metrics.ascent() + metrics.descent())) / 2;
    geometry.textBottomInset = bounds.height() - lineBottom;

    const QRectF covered = showsText ? geometry.iconRect.united(geometry.titleRect) : geometry.iconRect;
    // Trimmed to the covered parts sideways but kept at full height from y 0, which is why
    // MottoFrameRenderer shifts its rectangles in x only.
    geometry.artworkBounds = QRectF(covered.x(), 0, covered.width(), bounds.height());
    // The ink is measured in the whole artwork, then shifted so that its x counts from the left
    // edge of the artwork bounds.
    if (const std::optional<QRectF> artworkInk = ink ? ink(artwork.image) : std::nullopt) {
        geometry.spacingInk = artworkInk->translated(-covered.x(), 0);
    }

    const double textX = title.x() + MottoMenuBarText::width(kTitleLead, font);
    // Zero if the title was cut back to less than the lead, so the text slot never has a negative
    // width.
    const double textWidth = showsText ? std::max(0.0, title.right() - textX) : 0;
    // Without text the slot is an empty strip at the icon's right edge, so layers clipped to it
    // show nothing.
    geometry.textFrame = QRectF(showsText ? textX : geometry.iconRect.right(), 0, textWidth, bounds.height());
    return geometry;
}

double MottoStatusGeometry::preferredLength(const StatusImage& glyph, const QFont& font, const QString& layoutText,
                                            const MottoInkMeasure& ink) {
    const QString line = MottoTextRules::menuBarText(layoutText);
    // With nothing to lay out, the glyph's own ink sets the length and no artwork is drawn.
    if (line.isEmpty()) return inkWidth(glyph, ink) + 2 * kSideMargin;
    return inkWidth(nativeArtwork(glyph, font, line, true), ink) + 2 * kSideMargin;
}

}  // namespace quillon
