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
#include <QHash>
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
    const Clock& clock_;
    QHash<QString, QImage> images_;
    QSet<QString> checkedDisk_;
    QHash<QString, Date> retryAfter_;
    std::deque<QString> pending_;
    QSet<QString> running_;
};

}  // namespace quillon
