#include "quick-launch/icons/WebsiteIconFetcher.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QUrl>

namespace quillon::WebsiteIconFetcher {

namespace {

constexpr int kMaximumDecodedSide = 4096;

bool isAllowedFormat(const QByteArray& format) {
    static const QList<QByteArray> allowed{"png", "jpeg", "jpg", "gif", "bmp", "ico", "webp"};
    return allowed.contains(format.toLower());
}

}  // namespace

std::optional<QString> origin(const QString& url) {
    const QUrl parsed(url);
    if (!parsed.isValid()) return std::nullopt;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    const QString host = parsed.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty()) return std::nullopt;
    QUrl result;
    result.setScheme(scheme);
    result.setHost(host);
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    if (parsed.port() != -1 && parsed.port() != defaultPort) result.setPort(parsed.port());
    result.setPath(QStringLiteral("/"));
    return result.toString(QUrl::FullyEncoded);
}

std::optional<QByteArray> rasterPNG(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaximumIconBytes) return std::nullopt;
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader reader(&input);
    reader.setAutoTransform(true);
    if (!isAllowedFormat(reader.format())) return std::nullopt;
    // A small file may declare a huge picture; refuse before anything is allocated for it.
    const QSize declared = reader.size();
    if (declared.isValid() && (declared.width() > kMaximumDecodedSide || declared.height() > kMaximumDecodedSide)) return std::nullopt;
    reader.jumpToImage(0);
    QImage image = reader.read();
    if (image.isNull() || image.width() > kMaximumDecodedSide || image.height() > kMaximumDecodedSide) return std::nullopt;
    if (image.width() > kMaximumIconSide || image.height() > kMaximumIconSide) {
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
