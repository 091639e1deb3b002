#include "quick-launch/icons/WebsiteIconFetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>

#include "quick-launch/icons/WebsiteIconFetcher.h"
#include "quick-launch/icons/WebsiteIconLinks.h"

namespace quillon {

namespace {

// A cookie jar that neither keeps nor hands out cookies.
class NoCookies final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// "host[:port]" as the Host header names the site: the port only when it is not the scheme's.
QByteArray hostHeader(const QUrl& url) {
    QString host = url.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':'))) host = QLatin1Char('[') + host + QLatin1Char(']');
    const int defaultPort = isHttps(url) ? 443 : 80;
    if (url.port() != -1 && url.port() != defaultPort) host += QLatin1Char(':') + QString::number(url.port());
    return host.toLatin1();
}

// The request for `url`, sent to the already checked `address`.
QNetworkRequest requestFor(const QUrl& url, const QHostAddress& address) {
    QUrl physical = url;
    physical.setUserInfo(QString());
    physical.setHost(address.toString());
    QNetworkRequest request(physical);
    request.setRawHeader("Host", hostHeader(url));
    // The certificate must be the site's, and the site is asked for by name (SNI).
    if (isHttps(url)) request.setPeerVerifyName(url.host(QUrl::FullyEncoded));
    request.setHeader(QNetworkRequest::UserAgentHeader, WebsiteIconFetch::kUserAgent);
    request.setRawHeader("User-Agent", WebsiteIconFetch::kUserAgent);
    request.setTransferTimeout(WebsiteIconFetch::kStallMilliseconds);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // Redirects are followed by the search itself, so that each hop's address is checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/2 names the site by the request's host, which here is the address.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

bool isRedirect(int status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

}  // namespace

// One download over its redirect hops.
struct WebsiteIconFetch::Transfer {
    qsizetype limit = 0;
    bool allowPrefix = false;
    DownloadDone done;
    QByteArray body;
    int hops = 0;
    bool settled = false;
};

WebsiteIconFetch::WebsiteIconFetch(QString origin, Done done, WebsiteAddressPolicy policy)
    : QObject(QCoreApplication::instance()),
      origin_(std::move(origin)),
      done_(std::move(done)),
      policy_(std::move(policy)),
      manager_(new QNetworkAccessManager(this)),
      transferTimer_(new QTimer(this)) {
    manager_->setCookieJar(new NoCookies(manager_));
    // A proxy would look the names up again itself; icons go straight to the checked address.
    manager_->setProxy(QNetworkProxy::NoProxy);
    transferTimer_->setSingleShot(true);
    // No credentials are ever offered: an authentication request simply fails.
}

QPointer<WebsiteIconFetch> WebsiteIconFetch::start(const QString& url, Done done, WebsiteAddressPolicy policy) {
    const auto origin = WebsiteIconFetcher::origin(url);
    if (!origin) {
        // Answered on a later turn all the same, so callers see one order of events.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return nullptr;
    }
    auto* fetch = new WebsiteIconFetch(*origin, std::move(done), std::move(policy));
    QMetaObject::invokeMethod(fetch, &WebsiteIconFetch::begin, Qt::QueuedConnection);
    return fetch;
}

QuickLaunchIcons::Fetch WebsiteIconFetch::fetchFunction() {
    return [](const QString& origin, QuickLaunchIcons::FetchDone done) { start(origin, std::move(done)); };
}

void WebsiteIconFetch::cancel() { finish(std::nullopt); }

void WebsiteIconFetch::begin() {
    if (finished_) return;
    const QString host = QUrl(origin_).host(QUrl::FullyEncoded);
    // The shortcut's own site decides which special classes its links and redirects may reach.
    auto classesKnown = [this](const QList<QHostAddress>& addresses) {
        originClasses_ = policy_.originClasses(addresses);
        download(QUrl(origin_), kPageLimit, true, [this](std::optional<Download> page) {
            if (page) {
                const auto links = WebsiteIconLinks::iconURLs(WebsiteIconLinks::pageText(page->body), page->finalURL);
                for (const auto& link : links) {
                    if (candidates_.size() == static_cast<size_t>(WebsiteIconLinks::kTriedLinks)) break;
                    candidates_.push_back(link);
                }
            }
            // Always the root of the origin asked for, even when the page moved elsewhere.
            candidates_.push_back(WebsiteIconLinks::rootIcon(origin_));
            std::reverse(candidates_.begin(), candidates_.end());
            tryNext();
        });
    };
    QHostAddress literal;
    if (literal.setAddress(host)) {
        resolved_[host] = {literal};
        classesKnown({literal});
        return;
    }
    policy_.resolve(host, this, [this, host, classesKnown](QList<QHostAddress> addresses) {
        if (finished_) return;
        resolved_[host] = addresses;
        classesKnown(addresses);
    });
}

void WebsiteIconFetch::tryNext() {
    while (!finished_ && !candidates_.empty()) {
        const QUrl next = candidates_.back();
        candidates_.pop_back();
        const QString text = next.toString(QUrl::FullyEncoded);
        if (std::find(tried_.begin(), tried_.end(), text) != tried_.end()) continue;
        tried_.push_back(text);
        download(next, WebsiteIconFetcher::kMaximumIconBytes, false, [this](std::optional<Download> icon) {
            const auto png = icon ? WebsiteIconFetcher::rasterPNG(icon->body) : std::nullopt;
            if (png) finish(png);
            else tryNext();
        });
        return;
    }
    if (!finished_) finish(std::nullopt);
}

void WebsiteIconFetch::checkedAddress(const QString& rawHost, std::function<void(std::optional<QHostAddress>)> done) {
    const QString host = rawHost.toLower();
    auto decide = [this, done](const QList<QHostAddress>& addresses) {
        if (!policy_.allows(addresses, originClasses_)) return done(std::nullopt);
        done(addresses.first());
    };
    if (const auto known = resolved_.find(host); known != resolved_.end()) return decide(known->second);
    QHostAddress literal;
    if (literal.setAddress(host)) {
        resolved_[host] = {literal};
        return decide({literal});
    }
    // Each name is looked up once per search; every later request to it uses this answer.
    policy_.resolve(host, this, [this, host, decide](QList<QHostAddress> addresses) {
        if (finished_) return;
        resolved_[host] = addresses;
        decide(addresses);
    });
}

void WebsiteIconFetch::download(const QUrl& url, qsizetype limit, bool allowPrefix, DownloadDone done) {
    auto transfer = std::make_shared<Transfer>();
    transfer->limit = limit;
    transfer->allowPrefix = allowPrefix;
    transfer->done = std::move(done);
    // One limit for the whole download, redirects included.
    transferTimer_->disconnect();
    connect(transferTimer_, &QTimer::timeout, this, [this, transfer] {
        if (transfer->settled) return;
        transfer->settled = true;
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
        transfer->done(std::nullopt);
    });
    transferTimer_->start(kTransferMilliseconds);
    request(transfer, url);
}

void WebsiteIconFetch::request(const std::shared_ptr<Transfer>& transfer, const QUrl& url) {
    auto fail = [this, transfer] {
        if (transfer->settled || finished_) return;
        transfer->settled = true;
        transferTimer_->stop();
        transfer->done(std::nullopt);
    };
    if (!WebsiteIconFetcher::origin(url.toString(QUrl::FullyEncoded))) return fail();
    checkedAddress(url.host(QUrl::FullyEncoded), [this, transfer, url, fail](std::optional<QHostAddress> address) {
        if (transfer->settled || finished_) return;
        if (!address) return fail();
        send(transfer, url, *address);
    });
}

void WebsiteIconFetch::send(const std::shared_ptr<Transfer>& transfer, const QUrl& url, const QHostAddress& address) {
    // A connection kept from an earlier request was checked for another name; never reuse it.
    manager_->clearConnectionCache();
    QNetworkReply* reply = manager_->get(requestFor(url, address));
    reply->setReadBufferSize(kReadWindow);
    reply_ = reply;
    auto accepted = std::make_shared<bool>(false);

    // Ends this hop: nothing more of the reply is looked at, and it is aborted as soon as the
    // access manager has returned from the signal that brought us here (aborting inside its
    // own signal makes it report the error twice). Until then it holds at most one read window.
    auto drop = [this, reply] {
        reply->disconnect(this);
        if (reply_ == reply) reply_ = nullptr;
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    };
    auto settle = [this, transfer, drop](std::optional<Download> result) {
        if (transfer->settled) return;
        transfer->settled = true;
        transferTimer_->stop();
        drop();
        if (finished_) return;
        transfer->done(std::move(result));
    };
    // Appends a chunk within the limit; false when the body passed it.
    auto append = [transfer](const QByteArray& chunk) {
        if (transfer->body.size() + chunk.size() <= transfer->limit) {
            transfer->body += chunk;
            return true;
        }
        if (transfer->allowPrefix) transfer->body += chunk.left(transfer->limit - transfer->body.size());
        return false;
    };

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, transfer, url, accepted, settle, drop] {
        if (*accepted || transfer->settled) return;
        const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!statusValue.isValid()) return;
        const int status = statusValue.toInt();
        if (isRedirect(status)) {
            const QByteArray location = reply->rawHeader("Location");
            drop();
            const QUrl target = url.resolved(QUrl::fromEncoded(location));
            const bool downgrade = isHttps(url) && !isHttps(target);
            if (location.isEmpty() || !target.isValid() || downgrade || transfer->hops >= kMaximumRedirects) {
                settle(std::nullopt);
                return;
            }
            ++transfer->hops;
            request(transfer, target);
            return;
        }
        // An unusable answer is not read at all, however long its body.
        if (status < 200 || status > 299) return settle(std::nullopt);
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // An icon announced as too long is refused before its body is read.
        if (!transfer->allowPrefix && length.isValid() && length.toLongLong() > transfer->limit) return settle(std::nullopt);
        *accepted = true;
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, transfer, url, accepted, settle, append] {
        if (transfer->settled) return;
        if (!*accepted) return settle(std::nullopt);
        if (append(reply->readAll())) return;
        if (transfer->allowPrefix) settle(Download{transfer->body, url});
        else settle(std::nullopt);
    });
    connect(reply, &QNetworkReply::finished, this, [reply, transfer, url, accepted, settle, append] {
        if (transfer->settled) return;
        if (reply->error() != QNetworkReply::NoError || !*accepted) return settle(std::nullopt);
        if (!append(reply->readAll()) && !transfer->allowPrefix) return settle(std::nullopt);
        settle(Download{transfer->body, url});
    });
}

void WebsiteIconFetch::finish(std::optional<QByteArray> png) {
    if (finished_) return;
    finished_ = true;
    transferTimer_->stop();
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    Done done = std::move(done_);
    deleteLater();
    if (done) done(std::move(png));
}

}  // namespace quillon
