#pragma once
// The pure parts of finding a site's icon: the canonical origin of a web
// address (which also keys the icon cache), and turning downloaded image bytes
// into a small PNG. Both run on any thread and touch no network.
#include <QByteArray>
#include <QString>
#include <optional>

namespace quillon::WebsiteIconFetcher {

// Downloaded icons larger than this are refused before decoding.
inline constexpr qsizetype kMaximumIconBytes = 2097152;
// The longer side of a stored icon, in pixels.
inline constexpr int kMaximumIconSide = 128;

// "scheme://host[:port]/" of an http or https address: scheme and host lower-cased, no
// user, password, query or fragment, the default port (80, 443) dropped. Nothing for any
// other address. The text is the cache key, so two spellings of one site give one text.
std::optional<QString> origin(const QString& url);

// Decodes an image (PNG, JPEG, GIF, BMP or ICO; the first frame, orientation applied),
// scales it down so its longer side is at most 128 px, and encodes it as PNG. Nothing for
// input over 2 MiB, an image declaring more than 4096 × 4096 px, or anything undecodable.
std::optional<QByteArray> rasterPNG(const QByteArray& bytes);

}  // namespace quillon::WebsiteIconFetcher
