#pragma once
// The two drawings menus share: a named symbol sized for a menu item, and a
// stroked outline fitted to an optical size, both as 16 by 16 point images.
#include <QColor>
#include <QString>
#include <optional>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class ItemMenuIcon {
public:
    static constexpr double side = 16;

    // The symbol at point size 15, regular weight, as a 16 by 16 image: in `color`
    // and not a template when one is given, else a template. nullopt for an unknown name.
    static std::optional<VectorImage> image(const QString& symbol, std::optional<QColor> color);
    // `path` scaled so that its larger side is `opticalSize`, centred, straight
    // strokes snapped to the device pixels, stroked with round caps and joins.
    static VectorImage outline(const GlyphPath& path, double opticalSize, std::optional<QColor> color,
                               double lineWidth);
    // The transform `outline` applies: the path's bounds (control points
    // excluded) scaled to `opticalSize` along the larger side and centred in `rect`.
    static QTransform fitTransform(const QRectF& pathBounds, double opticalSize, const QRectF& rect);
};

}  // namespace quillon
