#pragma once
// A plain picture of one colour, encoded the way a website serves its icon.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace quillon::test {

inline QByteArray encodedImage(int width, int height, const char* format, Qt::GlobalColor colour = Qt::blue) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

}  // namespace quillon::test
