#pragma once
// Reading a site's home page for its icon: the link tags that name an icon, best
// first, and the icon file every site may keep at its root. Pure; any thread.
#include <QString>
#include <QUrl>
#include <vector>

namespace quillon::WebsiteIconLinks {

// Only this many link tags of a page are looked at, and this many icon links are tried.
inline constexpr int kScannedTags = 128;
inline constexpr int kTriedLinks = 8;

// The icon links of `page` resolved against `pageURL` (where the page was finally read
// from): rel "icon" before "apple-touch-icon", an SVG after any other picture of the same
// rel, page order among equals. Links without an http(s) address are left out.
std::vector<QUrl> iconURLs(const QString& page, const QUrl& pageURL);

// The page bytes as text: UTF-8 when they are valid UTF-8, else ISO 8859-1.
QString pageText(const QByteArray& bytes);

// "favicon.ico" at the root of an origin ("https://example.com/favicon.ico").
QUrl rootIcon(const QString& origin);

}  // namespace quillon::WebsiteIconLinks
