/*
 * Turns pixel counts into point sizes and compares pictures cheaply before comparing their pixels.
 */
#include "platform/menubar/StatusImage.h"

namespace quillon {

QSizeF StatusImage::size() const {
    if (image.isNull()) return {};
    const double ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    return {image.width() / ratio, image.height() / ratio};
}

bool StatusImage::sameAs(const StatusImage& other) const {
    if (isTemplate != other.isTemplate || image.isNull() != other.image.isNull()) return false;
    // A copy with its own cache key still matches when its pixels are equal.
    return image.isNull() || image.cacheKey() == other.image.cacheKey() || image == other.image;
}

}  // namespace quillon
