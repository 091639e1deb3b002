/*
 * Reduces a web address to one canonical origin and turns downloaded image bytes into a small PNG.
 * rasterPNG goes through decodeIcon, which checks the byte count, format and declared size before
 * decoding and the real size afterwards. ICO input takes an extra step that measures each embedded
 * picture from its own header, because the reader's size describes only one of them. Failure comes
 * back as an empty optional or a null image.
 */
#include "quick-launch/icons/WebsiteIconFetcher.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>
#include <QtEndian>
#include <cstdlib>

namespace quillon::WebsiteIconFetcher {

namespace {

// The decoder's own guard, in MiB, above what the pixel limit allows at 4 bytes a pixel.
constexpr int kAllocationLimitMiB = 32;

bool isAllowedFormat(const QByteArray& format) {
    static const QList<QByteArray> allowed{"png", "jpeg", "jpg", "gif", "bmp", "ico", "webp"};
    return allowed.contains(format.toLower());
}

// These readers check no bounds: the caller must know beforehand that the bytes from `at` onward
// are there.
quint32 littleEndian32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }
quint16 littleEndian16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 bigEndian32(const QByteArray& bytes, qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); }

// The real size of the picture stored at `offset` in an ICO file: a PNG's header, or a
// bitmap's info header (whose height counts the colour and mask halves together).
std::optional<QSize> embeddedSize(const QByteArray& bytes, qsizetype offset, qsizetype length) {
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    // A PNG keeps its width at byte 16 and its height at byte 20, after the signature and the
    // first chunk's length and type, so 24 bytes must be present.
    if (length >= 24 && bytes.mid(offset, 8) == pngSignature) {
        const quint32 width = bigEndian32(bytes, offset + 16);
        const quint32 height = bigEndian32(bytes, offset + 20);
        // Larger values would turn negative in the casts to int.
        if (width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
        return QSize(static_cast<int>(width), static_cast<int>(height));
    }
    if (length < 12) return std::nullopt;
    const quint32 headerSize = littleEndian32(bytes, offset);
    if (headerSize == 12) return QSize(littleEndian16(bytes, offset + 4), littleEndian16(bytes, offset + 6) / 2);
    if (headerSize < 16 || length < 12) return std::nullopt;
    const qint64 width = static_cast<qint32>(littleEndian32(bytes, offset + 4));
    // A negative height marks a top-down bitmap, so the sign is dropped: -64 gives 64, then 32 for
    // the colour half alone. Widening to 64 bits first keeps the absolute value of the lowest
    // 32-bit number defined.
    const qint64 height = std::llabs(static_cast<qint64>(static_cast<qint32>(littleEndian32(bytes, offset + 8)))) / 2;
    if (width <= 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Every picture an ICO (or CUR) file holds must lie inside the file and be decodable; the
// directory's own width and height bytes say nothing reliable.
bool icoPicturesDecodable(const QByteArray& bytes) {
    if (bytes.size() < 6 || littleEndian16(bytes, 0) != 0) return false;
    const quint16 type = littleEndian16(bytes, 2);
    const quint16 count = littleEndian16(bytes, 4);
    if ((type != 1 && type != 2) || count == 0) return false;
    // The directory takes 6 bytes plus 16 per entry, so two pictures need at least 38 bytes; after
    // this check the entry reads in the loop stay in bounds.
    if (6 + 16 * qsizetype(count) > bytes.size()) return false;
    for (qsizetype entry = 0; entry < count; ++entry) {
        const qsizetype at = 6 + 16 * entry;
        // Both fields are unsigned 32-bit values; held in 64 bits, their sum cannot wrap round and
        // pass the bounds check.
        const qint64 length = littleEndian32(bytes, at + 8);
        const qint64 offset = littleEndian32(bytes, at + 12);
        if (length <= 0 || offset + length > bytes.size()) return false;
        const auto size = embeddedSize(bytes, offset, length);
        if (!size || !decodable(*size)) return false;
    }
    return true;
}

}  // namespace

std::optional<QString> origin(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid()) return std::nullopt;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    const QString host = parsed.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty()) return std::nullopt;
    // Built up from an empty URL, so only the parts set below survive. Port 443 is dropped from an
    // https address but kept on an http one, where the default is 80.
    QUrl result;
    result.setScheme(scheme);
    result.setHost(host);
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    if (parsed.port() != -1 && parsed.port() != defaultPort) result.setPort(parsed.port());
    result.setPath(QStringLiteral("/"));
    return result.toString(QUrl::FullyEncoded);
}

bool decodable(const QSize& size) {
    // The limits are inclusive: 4096 × 1024 is exactly 4194304 pixels and passes, 4096 × 1025 does
    // not.
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaximumDecodedSide && size.height() <= kMaximumDecodedSide &&
           qint64(size.width()) * size.height() <= kMaximumDecodedPixels;
}

QImage decodeIcon(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaximumIconBytes) return {};
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMiB);
    const QByteArray format = reader.format().toLower();
    if (!isAllowedFormat(format)) return {};
    // A small file may declare a huge picture; refuse before anything is allocated for it.
    if (format == "ico" && !icoPicturesDecodable(bytes)) return {};
    const QSize declared = reader.size();
    // An invalid size means the reader could not tell it in advance; the allocation limit and the
    // check after reading then bound the picture.
    if (declared.isValid() && !decodable(declared)) return {};
    reader.jumpToImage(0);
    const QImage image = reader.read();
    if (image.isNull() || !decodable(image.size())) return {};
    return image;
}

std::optional<QByteArray> rasterPNG(const QByteArray& bytes) {
    QImage image = decodeIcon(bytes);
    if (image.isNull()) return std::nullopt;
    if (image.width() > kMaximumIconSide || image.height() > kMaximumIconSide) {
        // A 4096 × 1024 picture becomes 128 × 32; one already within the limit keeps its size.
        image = image.scaled(kMaximumIconSide, kMaximumIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (image.isNull() || image.width() == 0 || image.height() == 0) return std::nullopt;
    QByteArray png;
    QBuffer output(&png);
    output.open(QIODevice::WriteOnly);
    if (!image.save(&output, "PNG") || png.isEmpty()) return std::nullopt;
    return png;
}

}  // namespace quillon::WebsiteIconFetcher
