#pragma once
// Template images do not exist on Linux: they are drawn black on transparent and
// tinted with the surface's ink colour when they are drawn.
#include <QColor>
#include <QImage>

namespace quillon {

// `source` with every pixel's colour replaced by `ink`, keeping its alpha (and
// multiplying it by the ink's alpha). The device pixel ratio is kept.
QImage tintedTemplate(const QImage& source, const QColor& ink);

// Remembers the last tint of one image so that repaints do not redo it.
class TemplateTintCache {
public:
    const QImage& tinted(const QImage& source, const QColor& ink);

private:
    qint64 sourceKey_ = 0;
    QRgb ink_ = 0;
    QImage tinted_;
};

}  // namespace quillon
