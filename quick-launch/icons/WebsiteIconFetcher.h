#pragma once
// The pure parts of finding a site's icon: the canonical origin of a web
// address (which also keys the icon cache), decoding untrusted icon bytes, and
// turning them into a small PNG. All run on any thread and touch no network.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

namespace quillon::WebsiteIconFetcher {

// Downloaded icons larger than this are refused before decoding.
inline constexpr qsizetype kMaximumIconBytes = 2097152;
// The longer side of a stored icon, in pixels.
inline constexpr int kMaximumIconSide = 128;
// The largest picture decoded at all: each side at most 4096 px and at most 2048 × 2048
// pixels in all (16 MiB once decoded), so a small file cannot make the app allocate much.
inline constexpr int kMaximumDecodedSide = 4096;
inline constexpr qint64 kMaximumDecodedPixels = 2048LL * 2048LL;

// "scheme://host[:port]/" of an http or https address: scheme and host lower-cased, no
// user, password, query or fragment, the default port (80, 443) dropped. Nothing for any
// other address. The text is the cache key, so two spellings of one site give one text.
std::optional<QString> origin(const QString& url);

// Whether a picture of `size` pixels may be decoded.
bool decodable(const QSize& size);

// The first picture of untrusted image bytes (PNG, JPEG, GIF, BMP, ICO or WebP; orientation
// applied), or a null image. Refused before anything is decoded: input over 2 MiB, another
// format, a declared size over the limits, and an ICO any of whose embedded pictures (PNG or
// bitmap) is over them, whatever its directory claims.
QImage decodeIcon(const QByteArray& bytes);

// decodeIcon, scaled down so its longer side is at most 128 px, encoded as PNG; nothing when
// decoding or encoding fails.
std::optional<QByteArray> rasterPNG(const QByteArray& bytes);

}  // namespace quillon::WebsiteIconFetcher
