#pragma once
// The picture of a status item: an image (its device pixel ratio gives its size in
// device-independent pixels) and whether it is a template. A template is drawn black
// on transparent and tinted with the bar's ink colour when it is drawn.
#include <QImage>
#include <QSizeF>

namespace quillon {

struct StatusImage {
    QImage image;
    bool isTemplate = false;

    bool isNull() const { return image.isNull(); }
    // Size in device-independent pixels (the image's pixels over its ratio).
    QSizeF size() const;
    // Same pixels (by cache key) and the same template flag.
    bool sameAs(const StatusImage& other) const;
};

}  // namespace quillon
