/*
 * Turns an icon value into a name, an outline or a finished image. Five icons are drawn from
 * outlines in 24-grid coordinates, which ItemMenuIcon fits and strokes; rename has an empty
 * outline and is built from a system symbol instead. Code that takes paths directly therefore has
 * to allow for an empty one.
 */
#include "ui-kit/icons/ActionIcon.h"

#include <QPainter>

#include "ui-kit/icons/ItemMenuIcon.h"

namespace quillon {

QString ActionIcons::name(ActionIcon icon) {
    switch (icon) {
    case ActionIcon::display: return QStringLiteral("display");
    case ActionIcon::rename: return QStringLiteral("rename");
    case ActionIcon::add: return QStringLiteral("add");
    case ActionIcon::stopwatch: return QStringLiteral("stopwatch");
    case ActionIcon::countdown: return QStringLiteral("countdown");
    case ActionIcon::deleteItem: return QStringLiteral("delete");
    }
    // Reached only for a value outside the enum, since each enumerator returns above.
    return {};
}

GlyphPath ActionIcons::path(ActionIcon icon) {
    GlyphPath p;
    switch (icon) {
    case ActionIcon::display:
        p.addRoundedRect({2, 3, 20, 13}, 1);
        p.addLine({12, 16}, {12, 20});
        p.addLine({8, 20}, {16, 20});
        break;
    case ActionIcon::add:
        p.addLine({12, 4}, {12, 20});
        p.addLine({4, 12}, {20, 12});
        break;
    case ActionIcon::stopwatch:
        p.addLine({10, 2}, {14, 2});
        // The hand starts at (12, 14), the centre of the dial added next, whose radius is 8.
        p.addLine({12, 14}, {15, 11});
        p.addEllipse({4, 6, 16, 16});
        break;
    case ActionIcon::countdown:
        p.addLine({5, 2}, {19, 2});
        p.addLine({5, 22}, {19, 22});
        p.moveTo({5, 2});
        // The two curves mirror each other about x = 12 and cross at (12, 12): halfway along, x is
        // (5 + 3·5 + 3·19 + 19) / 8 = 12.
        p.cubicTo({5, 9}, {19, 15}, {19, 22});
        p.moveTo({19, 2});
        p.cubicTo({19, 9}, {5, 15}, {5, 22});
        break;
    case ActionIcon::deleteItem:
        p.addLine({3, 5}, {21, 5});
        p.moveTo({8, 5});
        p.lineTo({8.8, 2.5});
        p.quadTo({9, 1.5}, {10.2, 1.5});
        p.lineTo({13.8, 1.5});
        p.quadTo({15, 1.5}, {15.2, 2.5});
        p.lineTo({16, 5});
        p.moveTo({5, 5});
        p.lineTo({6, 20});
        p.quadTo({6.1, 22}, {8, 22});
        p.lineTo({16, 22});
        p.quadTo({17.9, 22}, {18, 20});
        p.lineTo({19, 5});
        break;
    case ActionIcon::rename: break;
    }
    return p;
}

double ActionIcons::defaultOpticalSize(ActionIcon icon) { return icon == ActionIcon::add ? 10.5 : 11.5; }

std::optional<VectorImage> ActionIcons::image(ActionIcon icon, std::optional<QColor> color, double lineWidth,
                                              std::optional<double> opticalSize) {
    if (icon == ActionIcon::rename) {
        auto pencil = ItemMenuIcon::image(QStringLiteral("pencil"), color);
        if (!pencil) return std::nullopt;
        // The pencil is captured by value because the drawing is kept in the returned image and
        // can run after this function has ended.
        auto drawing = [pencil = *pencil](QPainter& painter, const QRectF& rect) {
            // For a 16-point rectangle the inset is (16 − 14.5) / 2 = 0.75 on each side, which
            // keeps the pencil centred.
            const double inset = (rect.width() - renameSymbolSide) / 2;
            return pencil.draw(painter, rect.adjusted(inset, inset, -inset, -inset));
        };
        return VectorImage(QSizeF(ItemMenuIcon::side, ItemMenuIcon::side), drawing, !color.has_value());
    }
    return ItemMenuIcon::outline(path(icon), opticalSize.value_or(defaultOpticalSize(icon)), color, lineWidth);
}

}  // namespace quillon
