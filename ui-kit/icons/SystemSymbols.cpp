/*
 * Looks up named symbols in a table of builder functions and turns them into scalable images. A
 * builder returns a glyph on a 24-unit grid with two separate paths, one to be stroked and one to
 * be filled. The image function converts the weight into a stroke width, copies the glyph into a
 * drawing function and lets the target rectangle decide the final scale. Adding a table entry is
 * enough to make a symbol available by name and in the list of names.
 */
#include "ui-kit/icons/SystemSymbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPathStroker>
#include <functional>

#include "ui-kit/icons/GlyphPainting.h"

namespace quillon {

namespace {

SymbolGlyph pencil() {
    SymbolGlyph g;
    // A pencil lying from its tip at the lower left to a rounded end at the upper right.
    g.stroked.moveTo({3.4, 20.6});
    g.stroked.lineTo({5.31, 14.73});
    g.stroked.lineTo({15.56, 4.48});
    g.stroked.cubicTo({17.12, 2.92}, {21.08, 6.88}, {19.52, 8.44});
    g.stroked.lineTo({9.27, 18.69});
    g.stroked.close();
    // Both cross lines end on the pencil's long edges, along which x + y is 20.04 and 27.96.
    // Points moved off those sums would leave the lines short of the edges or sticking out.
    g.stroked.addLine({5.31, 14.73}, {9.27, 18.69});
    g.stroked.addLine({13.09, 6.95}, {17.05, 10.91});
    return g;
}

SymbolGlyph triangle(QPointF a, QPointF b, QPointF c, bool withCircle) {
    SymbolGlyph g;
    if (withCircle) g.stroked.addEllipse({2, 2, 20, 20});
    g.filled.moveTo(a);
    g.filled.lineTo(b);
    g.filled.lineTo(c);
    g.filled.close();
    return g;
}

SymbolGlyph pauseFill() {
    SymbolGlyph g;
    // The bars cover x 5.5 to 10 and 14 to 18.5, which is symmetric about 12.
    g.filled.addRoundedRect({5.5, 4, 4.5, 16}, 1.2);
    g.filled.addRoundedRect({14, 4, 4.5, 16}, 1.2);
    return g;
}

SymbolGlyph stop(bool withCircle) {
    SymbolGlyph g;
    // Both squares are centred on (12, 12); the one in the circle is 8 units wide instead of 15 to
    // leave room for the ring.
    if (withCircle) {
        g.stroked.addEllipse({2, 2, 20, 20});
        g.filled.addRoundedRect({8, 8, 8, 8}, 1.5);
    } else {
        g.filled.addRoundedRect({4.5, 4.5, 15, 15}, 3);
    }
    return g;
}

// Each inner list is a polyline of its own. In the calls the outermost braces hold the set, the
// next ones a polyline and the innermost a point, so a single polyline still needs all three
// levels.
SymbolGlyph lines(std::initializer_list<std::initializer_list<QPointF>> polylines) {
    SymbolGlyph g;
    for (auto polyline : polylines) g.stroked.addPolyline(polyline);
    return g;
}

SymbolGlyph bell() {
    SymbolGlyph g;
    GlyphPath& p = g.stroked;
    p.moveTo({6, 16.5});
    p.lineTo({6, 10.5});
    p.cubicTo({6, 6.9}, {8.7, 4.5}, {12, 4.5});
    p.cubicTo({15.3, 4.5}, {18, 6.9}, {18, 10.5});
    p.lineTo({18, 16.5});
    p.lineTo({19.5, 18});
    p.lineTo({4.5, 18});
    p.close();
    // The clapper is an open curve below the closed body, and the short line above it ends at y
    // 4.5, where the dome peaks.
    p.moveTo({10, 20.2});
    p.cubicTo({10.5, 21.6}, {13.5, 21.6}, {14, 20.2});
    p.addLine({12, 2.5}, {12, 4.5});
    return g;
}

SymbolGlyph warningTriangle() {
    SymbolGlyph g;
    g.stroked.moveTo({12, 3});
    g.stroked.lineTo({22, 20.5});
    g.stroked.lineTo({2, 20.5});
    g.stroked.close();
    g.stroked.addLine({12, 9.5}, {12, 14.5});
    // A segment of 0.05 units, as in the about glyph, meant to show as a dot under the bar.
    g.stroked.addLine({12, 17.3}, {12, 17.35});
    return g;
}

SymbolGlyph globe() {
    SymbolGlyph g;
    g.stroked.addEllipse({2.5, 2.5, 19, 19});
    g.stroked.addEllipse({7.5, 2.5, 9, 19});
    g.stroked.addLine({2.5, 12}, {21.5, 12});
    // The two parallels stop a little inside the outline: at 4.5 units from the centre the
    // circle's half chord is √(9.5² − 4.5²) = 8.37, while these lines reach 7.7.
    g.stroked.addLine({4.3, 7.5}, {19.7, 7.5});
    g.stroked.addLine({4.3, 16.5}, {19.7, 16.5});
    return g;
}

SymbolGlyph folder() {
    SymbolGlyph g;
    GlyphPath& p = g.stroked;
    p.moveTo({2.5, 7});
    p.quadTo({2.5, 5}, {4.5, 5});
    p.lineTo({9, 5});
    p.lineTo({11, 7});
    p.lineTo({19.5, 7});
    p.quadTo({21.5, 7}, {21.5, 9});
    p.lineTo({21.5, 17.5});
    p.quadTo({21.5, 19.5}, {19.5, 19.5});
    p.lineTo({4.5, 19.5});
    p.quadTo({2.5, 19.5}, {2.5, 17.5});
    p.close();
    p.addLine({2.5, 10}, {21.5, 10});
    return g;
}

const QHash<QString, std::function<SymbolGlyph()>>& catalogue() {
    // Built once, on the first lookup. The values are functions, so a glyph's path is constructed
    // only when that symbol is asked for.
    static const QHash<QString, std::function<SymbolGlyph()>> table{
        {QStringLiteral("pencil"), pencil},
        {QStringLiteral("play.fill"), [] { return triangle({7, 4}, {19.5, 12}, {7, 20}, false); }},
        {QStringLiteral("pause.fill"), pauseFill},
        {QStringLiteral("stop.fill"), [] { return stop(false); }},
        {QStringLiteral("play.circle"), [] { return triangle({9.5, 7.5}, {16.5, 12}, {9.5, 16.5}, true); }},
        {QStringLiteral("stop.circle"), [] { return stop(true); }},
        {QStringLiteral("xmark"), [] { return lines({{{5.5, 5.5}, {18.5, 18.5}}, {{18.5, 5.5}, {5.5, 18.5}}}); }},
        {QStringLiteral("checkmark"), [] { return lines({{{4, 12.5}, {9.5, 18}, {20, 5.5}}}); }},
        {QStringLiteral("plus"), [] { return lines({{{12, 4}, {12, 20}}, {{4, 12}, {20, 12}}}); }},
        {QStringLiteral("bell"), bell},
        {QStringLiteral("chevron.left"), [] { return lines({{{15, 4.5}, {8, 12}, {15, 19.5}}}); }},
        {QStringLiteral("chevron.right"), [] { return lines({{{9, 4.5}, {16, 12}, {9, 19.5}}}); }},
        {QStringLiteral("chevron.up"), [] { return lines({{{4.5, 15.5}, {12, 8.5}, {19.5, 15.5}}}); }},
        {QStringLiteral("chevron.down"), [] { return lines({{{4.5, 8.5}, {12, 15.5}, {19.5, 8.5}}}); }},
        {QStringLiteral("arrow.up"), [] { return lines({{{12, 20.5}, {12, 4}}, {{5.5, 10.5}, {12, 4}, {18.5, 10.5}}}); }},
        {QStringLiteral("arrow.down"), [] { return lines({{{12, 3.5}, {12, 20}}, {{5.5, 13.5}, {12, 20}, {18.5, 13.5}}}); }},
        {QStringLiteral("arrow.up.arrow.down"), [] {
             return lines({{{7.5, 20}, {7.5, 4}}, {{3.5, 8}, {7.5, 4}, {11.5, 8}},
                           {{16.5, 4}, {16.5, 20}}, {{12.5, 16}, {16.5, 20}, {20.5, 16}}});
         }},
        {QStringLiteral("exclamationmark.triangle"), warningTriangle},
        {QStringLiteral("globe"), globe},
        {QStringLiteral("folder"), folder},
    };
    return table;
}

}  // namespace

QStringList SystemSymbols::names() {
    QStringList names = catalogue().keys();
    // QHash returns its keys in no fixed order; sorting makes the list stable between runs.
    names.sort();
    return names;
}

// The name must match a key exactly, and an unknown one gives nullopt. Each call builds a fresh
// glyph that the caller owns.
std::optional<SymbolGlyph> SystemSymbols::glyph(const QString& name) {
    auto it = catalogue().constFind(name);
    if (it == catalogue().constEnd()) return std::nullopt;
    return (*it)();
}

// The width is a fixed share of the point size and is not rounded: 20 points gives 1.8, 2.1 and
// 2.4 for the three weights.
double SystemSymbols::strokeWidth(double pointSize, SymbolWeight weight) {
    switch (weight) {
    case SymbolWeight::regular: return pointSize * 0.09;
    case SymbolWeight::medium: return pointSize * 0.105;
    case SymbolWeight::semibold: return pointSize * 0.12;
    }
    return pointSize * 0.09;
}

std::optional<VectorImage> SystemSymbols::image(const QString& name, double pointSize, SymbolWeight weight,
                                                std::optional<QColor> color) {
    auto symbol = glyph(name);
    if (!symbol) return std::nullopt;
    const double side = imageSide(pointSize);
    // Converts points to grid units, so the stroke has its intended width when the image is drawn
    // at its own side length.
    const double gridStroke = strokeWidth(pointSize, weight) * 24 / side;
    // Without a colour the ink is black and the image is flagged as a template below; with one,
    // the flag is off and the ink is kept as drawn.
    const QColor ink = color.value_or(Qt::black);
    auto drawing = [glyph = *symbol, gridStroke, ink](QPainter& painter, const QRectF& rect) {
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / 24, rect.height() / 24);
        strokeGlyph(painter, glyph.stroked, gridStroke, ink);
        if (!glyph.filled.isEmpty()) {
            // Filled parts get their rounded corners from a stroke around them, united
            // with the fill so that a translucent colour is not laid down twice.
            QPainterPathStroker stroker;
            stroker.setWidth(gridStroke);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            const QPainterPath fill = glyph.filled.toPainterPath(Qt::WindingFill);
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            // The surrounding stroke also enlarges the shape by half its width on each side. With
            // a 2-unit stroke a 4.5-unit pause bar becomes 6.5 wide and the gap between the bars
            // shrinks from 4 to 2, so filled outlines need space around them.
            painter.drawPath(fill.united(stroker.createStroke(fill)));
        }
        return true;
    };
    return VectorImage(QSizeF(side, side), drawing, !color.has_value());
}

}  // namespace quillon
