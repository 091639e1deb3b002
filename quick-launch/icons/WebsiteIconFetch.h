#pragma once
// One search for a site's icon over HTTP(S): the home page of the address's
// origin is read (at most 512 KiB) and scanned for icon links, then up to eight
// of them and finally "favicon.ico" at the origin's root are downloaded in turn
// (each at most 2 MiB) until one decodes as an image; the answer is that image
// as a PNG of at most 128 pixels, or nothing.
//
// Each search has its own network session: no cookies are sent or stored, no
// credentials are offered, nothing is cached, no proxy is used. Every request
// carries the user agent "Quillon/1.0". A transfer that stalls for 8 s or lasts
// 15 s in all fails. Failures are silent.
//
// Bounded whatever the server does: an answer whose status is unusable is cut
// off as soon as its status line has arrived, and a body is read through a
// 64 KiB window and cut off the moment it passes its limit, so a hostile server
// can make the app hold at most a little over the limit.
//
// Where it connects (WebsiteAddressPolicy): each host name is resolved once per
// search, every address it has must be allowed (public, or in a class the
// shortcut's own site is in), and the request goes to that checked address
// itself, a literal IP, with the name carried in the Host header and used for
// the TLS certificate check and SNI; no second lookup happens between check and
// connect. Redirects are followed here, hop by hop (at most 10, never from https
// to http), each hop checked the same way.
//
// Runs on the thread that starts it (normally the main thread) without blocking
// it: the network work is the access manager's. The object deletes itself once it
// has answered.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/icons/WebsiteAddressPolicy.h"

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
    static constexpr int kMaximumRedirects = 10;
    static constexpr qint64 kReadWindow = 65536;
    static inline const QByteArray kUserAgent = QByteArrayLiteral("Quillon/1.0");

    // Starts at once; `done` runs exactly once, never inside this call.
    static QPointer<WebsiteIconFetch> start(const QString& url, Done done, WebsiteAddressPolicy policy = {});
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
    struct Transfer;

    WebsiteIconFetch(QString origin, Done done, WebsiteAddressPolicy policy);
    void begin();
    void download(const QUrl& url, qsizetype limit, bool allowPrefix, DownloadDone done);
    void request(const std::shared_ptr<Transfer>& transfer, const QUrl& url);
    void send(const std::shared_ptr<Transfer>& transfer, const QUrl& url, const QHostAddress& address);
    // The address to connect to for `host`, once it is resolved and allowed; nothing when not.
    void checkedAddress(const QString& host, std::function<void(std::optional<QHostAddress>)> done);
    void tryNext();
    void finish(std::optional<QByteArray> png);

    QString origin_;
    Done done_;
    WebsiteAddressPolicy policy_;
    std::set<AddressClass> originClasses_;
    std::map<QString, QList<QHostAddress>> resolved_;
    QNetworkAccessManager* manager_;
    QPointer<QNetworkReply> reply_;
    QTimer* transferTimer_;
    std::vector<QUrl> candidates_;
    std::vector<QString> tried_;
    bool finished_ = false;
};

}  // namespace quillon
