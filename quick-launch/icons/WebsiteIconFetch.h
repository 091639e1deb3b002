#pragma once
// One search for a site's icon over HTTP(S): the home page of the address's
// origin is read (at most 512 KiB) and scanned for icon links, then up to eight
// of them and finally "favicon.ico" at the origin's root are downloaded in turn
// (each at most 2 MiB) until one decodes as an image; the answer is that image
// as a PNG of at most 128 pixels, or nothing.
//
// Each search has its own network session: no cookies are sent or stored, no
// credentials are offered, nothing is cached. Every request carries the user
// agent "Quillon/1.0"; redirects are followed except from https to http. A
// transfer that stalls for 8 s or lasts 15 s in all fails. Failures are silent.
//
// Runs on the thread that starts it (normally the main thread) without blocking
// it: the network work is the access manager's. The object deletes itself once it
// has answered.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "quick-launch/icons/QuickLaunchIcons.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace quillon {

class WebsiteIconFetch final : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(std::optional<QByteArray> png)>;

    static constexpr qsizetype kPageLimit = 524288;
    static constexpr int kStallMilliseconds = 8000;
    static constexpr int kTransferMilliseconds = 15000;
    static inline const QByteArray kUserAgent = QByteArrayLiteral("Quillon/1.0");

    // Starts at once; `done` runs exactly once, never inside this call.
    static QPointer<WebsiteIconFetch> start(const QString& url, Done done);
    // Ends the search: the transfer stops, no further candidate is tried, and `done`
    // receives nothing.
    void cancel();

    // The cache's fetch function over this search.
    static QuickLaunchIcons::Fetch fetchFunction();

private:
    struct Download {
        QByteArray body;
        QUrl finalURL;
    };
    using DownloadDone = std::function<void(std::optional<Download>)>;

    WebsiteIconFetch(QString origin, Done done);
    void begin();
    void download(const QUrl& url, qsizetype limit, bool allowPrefix, DownloadDone done);
    void tryNext();
    void finish(std::optional<QByteArray> png);

    QString origin_;
    Done done_;
    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QTimer* transferTimer_;
    std::vector<QUrl> candidates_;
    std::vector<QString> tried_;
    bool finished_ = false;
};

}  // namespace quillon
