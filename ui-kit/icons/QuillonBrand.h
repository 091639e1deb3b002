#pragma once
// The product's brand images: the application icon (a PNG in the bundle's
// Resources/Brand folder, itself drawn from the mark below at build time) and
// the 18-point template mark for the menu bar. The mark is a rounded plate with a
// four-pointed star cut out of it (even-odd fill), authored on a 1024-unit grid.
#include <QImage>
#include <QString>
#include <optional>

#include "ui-kit/icons/GlyphPath.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class QuillonBrand {
public:
    // The accessible description of both images: the product's display name.
    static QString accessibleDescription();
    // The bundle's file name and folder of the application icon.
    static QString appIconRelativePath();

    // The application icon, loaded once from the main bundle. Without a bundle, or
    // when the file is missing or unreadable, the same artwork drawn here is used
    // (and a warning logged) instead of stopping the program.
    static const QImage& appIcon();
    // Reads the icon from a Resources folder; nullopt when missing or unreadable.
    static std::optional<QImage> loadAppIcon(const QString& resourcesPath);
    // The application icon artwork, `pixels` square.
    static QImage drawAppIcon(int pixels);

    // The 18 by 18 point template mark for the menu bar.
    static const VectorImage& menuBarIcon();

    // The mark on its 1024-unit grid: the plate outline and the star, both closed.
    static GlyphPath markPath();
    // Maps the 1024-unit mark into `rect` as the menu-bar image draws it.
    static QTransform menuBarMarkTransform(const QRectF& rect);
};

}  // namespace quillon
