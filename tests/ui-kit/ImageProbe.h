#pragma once
// Reading rendered pictures in tests: where the ink is, and what colour it has.
#include <QColor>
#include <QImage>
#include <QRect>

namespace quillon::test {

struct Ink {
    QRect bounds;          // device pixels holding any coverage
    int pixels = 0;        // how many
    bool onlyBlack = true; // every covered pixel is black (any alpha)
    int maxAlpha = 0;
};

inline Ink inkOf(const QImage& source, int alphaThreshold = 1) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) < alphaThreshold) continue;
            ++ink.pixels;
            ink.bounds |= QRect(x, y, 1, 1);
            ink.maxAlpha = std::max(ink.maxAlpha, qAlpha(pixel));
            if (qRed(pixel) || qGreen(pixel) || qBlue(pixel)) ink.onlyBlack = false;
        }
    }
    return ink;
}

// The unpremultiplied colour at a device pixel.
inline QColor pixel(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.convertToFormat(QImage::Format_ARGB32).pixel(x, y));
}

// Whether every pixel with at least half coverage has roughly `color`'s hue.
inline bool inkIsColor(const QImage& source, const QColor& color, int tolerance = 12) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128) continue;
            any = true;
            if (std::abs(qRed(p) - color.red()) > tolerance || std::abs(qGreen(p) - color.green()) > tolerance ||
                std::abs(qBlue(p) - color.blue()) > tolerance)
                return false;
        }
    }
    return any;
}

}  // namespace quillon::test
