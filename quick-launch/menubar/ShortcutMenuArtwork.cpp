/*
 * Composes the icon and its label into one scalable picture. image() takes the icon from
 * QuickLaunchIcons and the geometry from ShortcutMenuLayout, then wraps the drawing steps in a
 * closure that VectorImage keeps; statusImage() picks the ink for the bar's appearance and renders
 * that picture to pixels. Whether the icon is a template decides both the colour used and the kind
 * of picture returned.
 */
#include "quick-launch/menubar/ShortcutMenuArtwork.h"

#include <QPainter>
#include <QPainterPath>

#include "quick-launch/menubar/ShortcutLabelDrawing.h"
#include "quick-launch/menubar/ShortcutMenuLabel.h"
#include "quick-launch/menubar/ShortcutMenuLayout.h"

namespace quillon {

namespace {

constexpr double kBadgeRadius = 7;
constexpr double kBadgeFillAlpha = 0.12;
constexpr double kBadgeStrokeAlpha = 0.25;
constexpr double kBadgeStrokeWidth = 0.5;
constexpr double kBadgeTextAlpha = 0.92;

QColor withAlpha(QColor color, double alpha) {
    // Multiplies, so a colour that is already translucent gets fainter still instead of having its
    // alpha replaced.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

void drawBadge(QPainter& painter, const QString& label, const QRectF& badge, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRoundedRect(badge, kBadgeRadius, kBadgeRadius);
    painter.fillPath(fill, withAlpha(color, kBadgeFillAlpha));
    // A stroke straddles its path. Moving the path in by half the width, 0.25, and reducing the
    // radius to 6.75 keeps the outer edge of the line on the badge's edge.
    const double inset = kBadgeStrokeWidth / 2;
    QPainterPath outline;
    outline.addRoundedRect(badge.adjusted(inset, inset, -inset, -inset), kBadgeRadius - inset, kBadgeRadius - inset);
    painter.strokePath(outline, QPen(withAlpha(color, kBadgeStrokeAlpha), kBadgeStrokeWidth));
    painter.restore();
    drawShortcutLabel(painter, label, badge, true, withAlpha(color, kBadgeTextAlpha));
}

}  // namespace

QString ShortcutMenuArtwork::label(const QuickLaunchItem& item) { return shortcutMenuLabel(item); }

double ShortcutMenuArtwork::contentWidth(const QuickLaunchItem& item, QuickLaunchDisplayMode mode) {
    return ShortcutMenuLayout::contentWidth(item, mode);
}

VectorImage ShortcutMenuArtwork::image(const QuickLaunchItem& item, QuickLaunchDisplayMode mode,
                                       QuickLaunchIcons& icons, const QColor& labelColor) {
    VectorImage icon = icons.menuImage(item);
    if (mode == QuickLaunchDisplayMode::iconWithTooltip) return icon;

    const bool isTemplate = icon.isTemplate();
    // In a template the shape lies in the alpha, so everything is drawn in black and the badge's
    // fill, outline and text differ only in opacity.
    const QColor color = isTemplate ? QColor(Qt::black) : labelColor;
    const double width = ShortcutMenuLayout::contentWidth(item, mode);
    const QString text = shortcutMenuLabel(item);
    const QSizeF size(width, ShortcutMenuLayout::height);
    // Everything is captured by value because the drawing runs after this function has returned,
    // as when statusImage() renders the picture.
    auto drawing = [icon, color, width, text, mode, size](QPainter& painter, const QRectF& rect) {
        painter.save();
        painter.translate(rect.topLeft());
        // From here on the coordinates are layout points, whatever size is asked for: a target 44
        // high scales the 22-point picture by 2.
        painter.scale(rect.width() / size.width(), rect.height() / size.height());
        // A template icon takes the picture's colour in its own shape; a coloured one stays as it is.
        icon.paint(painter, ShortcutMenuLayout::iconRect(mode), color);
        if (mode == QuickLaunchDisplayMode::cornerLabel) {
            drawBadge(painter, text, ShortcutMenuLayout::badgeRect(width), color);
        } else {
            drawShortcutLabel(painter, text, ShortcutMenuLayout::textRect(width), false, color);
        }
        painter.restore();
        return true;
    };
    return VectorImage(size, drawing, isTemplate, text);
}

StatusImage ShortcutMenuArtwork::statusImage(const QuickLaunchItem& item, QuickLaunchDisplayMode mode,
                                             QuickLaunchIcons& icons, BarAppearance appearance,
                                             double pixelsPerPoint) {
    const VectorImage picture = image(item, mode, icons, barInkColor(appearance));
    return StatusImage{picture.render(pixelsPerPoint), picture.isTemplate()};
}

}  // namespace quillon
