/*
 * Derives display texts and a local path from a shortcut's stored fields, computing them afresh on
 * each call and changing nothing.
 */
#include "quick-launch/model/QuickLaunchItem.h"

#include <QUrl>

#include "quick-launch/model/UrlReference.h"

namespace quillon {

namespace {

const QString kFolderWord = QStringLiteral("文件夹");

}  // namespace

QString QuickLaunchItem::openingLabel() const {
    switch (kind) {
    case QuickLaunchKind::web: return QStringLiteral("打开 ") + name;
    case QuickLaunchKind::app:
    case QuickLaunchKind::file: return QStringLiteral("打开") + name;
    case QuickLaunchKind::folder:
        // The folder word is added only when the name lacks it: "下载" gives "打开下载文件夹", and so does
        // "下载文件夹".
        return QStringLiteral("打开") + name + (name.endsWith(kFolderWord) ? QString() : kFolderWord);
    }
    return name;
}

QString QuickLaunchItem::webName(const QString& url) {
    QString name = url;
    if (const auto parts = UrlReference::parse(url); parts && parts->hasAuthority && !parts->host.isEmpty()) {
        name = parts->host;
    }
    if (name.startsWith(QLatin1String("www."))) name.remove(0, 4);
    if (name == QLatin1String("github.com")) return QStringLiteral("GitHub.com");
    if (name == QLatin1String("apple.com")) return QStringLiteral("Apple.com");
    return name;
}

QString QuickLaunchItem::localPath() const {
    const QUrl parsed(url);
    return parsed.isLocalFile() ? parsed.toLocalFile() : QString();
}

}  // namespace quillon
