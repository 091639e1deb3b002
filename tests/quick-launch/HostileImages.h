#pragma once
// Hand-made hostile image files: a valid RGBA PNG of any size whose pixels are
// all zero, compressed so well that a 5600 × 5600 picture (about 120 MiB once
// decoded) fits in well under 1 MiB, and an ICO directory that claims a small
// picture while holding such a PNG. Built bit by bit (fixed-Huffman deflate of
// one literal and repeated 258-byte matches), so making one costs no memory.
#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cstdint>

namespace quillon::test::hostile {

inline quint32 crc32(const QByteArray& bytes) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> result{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            result[n] = c;
        }
        return result;
    }();
    quint32 c = 0xffffffffu;
    for (char byte : bytes) c = table[(c ^ static_cast<quint8>(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

class BitWriter {
public:
    void bits(quint32 value, int count) {
        for (int i = 0; i < count; ++i) {
            if (value & (1u << i)) current_ |= static_cast<char>(1 << filled_);
            if (++filled_ == 8) flush();
        }
    }
    // Huffman codes go most significant bit first.
    void code(quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) bits((value >> i) & 1u, 1);
    }
    QByteArray finish() {
        if (filled_ > 0) flush();
        return bytes_;
    }

private:
    void flush() {
        bytes_.append(current_);
        current_ = 0;
        filled_ = 0;
    }
    QByteArray bytes_;
    char current_ = 0;
    int filled_ = 0;
};

// A zlib stream of `count` zero bytes.
inline QByteArray zlibZeros(quint64 count) {
    BitWriter out;
    out.bits(1, 1);  // the final block
    out.bits(1, 2);  // fixed Huffman codes
    quint64 left = count;
    if (left > 0) {
        out.code(0x30, 8);  // literal 0
        --left;
    }
    while (left >= 258) {
        out.code(0xc5, 8);  // length 258
        out.code(0, 5);     // distance 1
        left -= 258;
    }
    while (left-- > 0) out.code(0x30, 8);
    out.code(0, 7);  // end of block
    QByteArray stream("\x78\x01", 2);
    stream += out.finish();
    const quint32 adler = (static_cast<quint32>(count % 65521u) << 16) | 1u;
    char trailer[4];
    qToBigEndian(adler, trailer);
    stream.append(trailer, 4);
    return stream;
}

inline QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    char length[4];
    qToBigEndian(static_cast<quint32>(data.size()), length);
    char crc[4];
    qToBigEndian(crc32(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// A valid RGBA PNG of `width` × `height` transparent pixels.
inline QByteArray zeroPng(quint32 width, quint32 height) {
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bits per sample
    header[9] = 6;  // RGBA
    const quint64 raw = quint64(height) * (1 + quint64(width) * 4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlibZeros(raw)) + chunk("IEND", {});
}

// An ICO file of one entry whose directory claims `claimedSide` × `claimedSide` pixels.
inline QByteArray icoHolding(const QByteArray& picture, quint8 claimedSide = 16) {
    QByteArray file(6 + 16, '\0');
    qToLittleEndian<quint16>(1, file.data() + 2);
    qToLittleEndian<quint16>(1, file.data() + 4);
    file[6] = static_cast<char>(claimedSide);
    file[7] = static_cast<char>(claimedSide);
    qToLittleEndian<quint16>(1, file.data() + 6 + 4);   // planes
    qToLittleEndian<quint16>(32, file.data() + 6 + 6);  // bits per pixel
    qToLittleEndian<quint32>(static_cast<quint32>(picture.size()), file.data() + 6 + 8);
    qToLittleEndian<quint32>(6 + 16, file.data() + 6 + 12);
    return file + picture;
}

}  // namespace quillon::test::hostile
