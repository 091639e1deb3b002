#pragma once
// The app-wide cache of website icons, keyed by a web address's origin: icons
// live in memory for the whole run and as PNG files in the cache folder (named
// by the SHA-256 of the origin), so each site is downloaded at most once per
// 7 days after a success and once per hour after a failure. At most four
// fetches run at a time; `revision` rises after every icon stored from a
// successful fetch, and whoever draws shortcuts redraws on it.
//
// Retries happen only when `loadWebIcons` is called again; nothing runs on a
// timer. Every failure is silent: a damaged or oversize file is a miss, an
// unwritable folder leaves the icon in memory for this run.
//
// Main thread only. The fetch function may answer on any thread; answers are
// handed back to the main thread and dropped once the cache is gone.
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "quick-launch/model/QuickLaunchItem.h"
#include "ui-kit/icons/VectorImage.h"

namespace quillon {

class QuickLaunchIcons final : public QObject {
    Q_OBJECT

public:
    using FetchDone = std::function<void(std::optional<QByteArray>)>;
    // Downloads the raw icon of an origin and calls `done` once, from any thread.
    using Fetch = std::function<void(const QString& origin, FetchDone done)>;

    static constexpr int kMaximumRunningFetches = 4;
    static constexpr double kRefreshAfterSuccess = 604800.0;  // 7 days
    static constexpr double kRetryAfterFailure = 3600.0;      // 1 hour

    // `directory` absent: `cacheDirectory()`.
    QuickLaunchIcons(std::optional<QString> directory, Fetch fetch, const Clock& clock = SystemClock::shared(),
                     QObject* parent = nullptr);

    // <cache folder of the channel>/WebsiteIcons; creates nothing.
    static QString cacheDirectory();

    int revision() const { return revision_; }
    const QString& directory() const { return directory_; }

    // Looks at the disk copies of the web shortcuts' sites and queues fetches for the
    // sites that are due. Other kinds are ignored. Returns at once.
    void loadWebIcons(const std::vector<QuickLaunchItem>& items);
    // The site icon of a web address, from memory, reading the disk copy the first time its
    // origin is asked for; a null image when there is none. Never touches the network.
    QImage cachedWebsiteImage(const QString& url);

    // The desktop's icon for an application, file or folder shortcut (a null icon when
    // there is none); the default looks the path's type up in the icon theme.
    using LocalIcon = std::function<QIcon(const QuickLaunchItem& item)>;
    void setLocalIcon(LocalIcon localIcon) { localIcon_ = std::move(localIcon); }
    static QIcon themeIcon(const QuickLaunchItem& item);

    // The picture of a shortcut's panel tile: the desktop's icon of a local target, or a
    // web page's site icon (the globe when there is none) fitted into 40 points with a
    // 4-point inset. `ink` colours the globe.
    VectorImage image(const QuickLaunchItem& item, const QColor& ink = Qt::black);
    // The 18-point picture of a pinned shortcut's menu-bar item: the site icon or the
    // application icon in colour, else the globe, file or folder glyph as a template.
    VectorImage menuImage(const QuickLaunchItem& item);
    // A `size`-point square that draws `icon` scaled (up or down, aspect kept) to fit
    // the square less `inset` on every side, centred.
    static VectorImage fitted(const QImage& icon, double size, double inset);

    // The file of an origin's icon: <directory>/<sha-256 of the origin text in hex>.png.
    QString cacheFile(const QString& origin) const;

signals:
    void revisionChanged(int revision);

private:
    void drain();
    void finish(const QString& origin, const std::optional<QByteArray>& data);

    int revision_ = 0;
    QString directory_;
    Fetch fetch_;
    LocalIcon localIcon_ = themeIcon;
    const Clock& clock_;
    QHash<QString, QImage> images_;
    QSet<QString> checkedDisk_;
    QHash<QString, Date> retryAfter_;
    std::deque<QString> pending_;
    QSet<QString> running_;
};

}  // namespace quillon
