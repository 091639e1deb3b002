/*
 * Finds a page's icon links by scanning its text with regular expressions instead of building a
 * document tree. Page bytes first become text through pageText; iconURLs then splits each link tag
 * into attributes, resolves the address, keeps it only if WebsiteIconFetcher::origin accepts it,
 * and sorts what is left by priority. rootIcon needs no page, only an origin.
 */
#include "quick-launch/icons/WebsiteIconLinks.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#include "quick-launch/icons/WebsiteIconFetcher.h"

namespace quillon::WebsiteIconLinks {

namespace {

struct Candidate {
    QUrl url;
    int priority;
};

QHash<QString, QString> attributes(const QString& tag) {
    static const QRegularExpression attribute(QStringLiteral(R"re(([\w-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"));
    QHash<QString, QString> result;
    auto matches = attribute.globalMatch(tag);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QString value;
        for (int group = 2; group <= 4; ++group) {
            // Only one of the three value groups (double-quoted, single-quoted, bare) takes part
            // in a match. Testing its start instead of its text lets an empty quoted value count
            // as found.
            if (match.capturedStart(group) >= 0) {
                value = match.captured(group);
                break;
            }
        }
        result.insert(match.captured(1).toLower(), value);
    }
    return result;
}

}  // namespace

std::vector<QUrl> iconURLs(const QString& page, const QUrl& pageURL) {
    static const QRegularExpression linkTag(QStringLiteral(R"re(<link\b[^>]*>)re"), QRegularExpression::CaseInsensitiveOption);
    std::vector<Candidate> candidates;
    auto tags = linkTag.globalMatch(page);
    for (int scanned = 0; scanned < kScannedTags && tags.hasNext(); ++scanned) {
        const auto found = attributes(tags.next().captured(0));
        const QStringList rel = found.value(QStringLiteral("rel")).toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // Whole words are compared, so "shortcut icon" counts as an icon but "mask-icon" does not.
        const bool icon = rel.contains(QStringLiteral("icon"));
        if (!icon && !rel.contains(QStringLiteral("apple-touch-icon"))) continue;
        if (!found.contains(QStringLiteral("href"))) continue;
        QString href = found.value(QStringLiteral("href"));
        href.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QUrl reference(href);
        // An empty href also ends here, since an empty QUrl is not valid.
        if (!reference.isValid()) continue;
        const QUrl resolved = pageURL.resolved(reference);
        if (!resolved.isValid() || !WebsiteIconFetcher::origin(resolved.toString(QUrl::FullyEncoded))) continue;
        // Lower is better: icon 0, SVG icon 5, touch icon 10, SVG touch icon 15. The stable sort
        // below keeps page order among equals.
        int priority = icon ? 0 : 10;
        if (QFileInfo(resolved.path()).suffix().toLower() == QLatin1String("svg")) priority += 5;
        candidates.push_back({resolved, priority});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
    std::vector<QUrl> urls;
    for (const auto& candidate : candidates) urls.push_back(candidate.url);
    return urls;
}

QString pageText(const QByteArray& bytes) {
    // Stateless makes a character cut off at the end of the bytes an error, instead of input held
    // back for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

// The origin must end in "/" for the name to land at the root.
QUrl rootIcon(const QString& origin) { return QUrl(origin).resolved(QUrl(QStringLiteral("favicon.ico"))); }

}  // namespace quillon::WebsiteIconLinks
