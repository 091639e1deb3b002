#include "quick-launch/icons/WebsiteIconFetch.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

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

QNetworkRequest requestFor(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, WebsiteIconFetch::kUserAgent);
    request.setRawHeader("User-Agent", WebsiteIconFetch::kUserAgent);
    request.setTransferTimeout(WebsiteIconFetch::kStallMilliseconds);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}

}  // namespace

WebsiteIconFetch::WebsiteIconFetch(QString origin, Done done)
    : QObject(QCoreApplication::instance()),
      origin_(std::move(origin)),
      done_(std::move(done)),
      manager_(new QNetworkAccessManager(this)),
      transferTimer_(new QTimer(this)) {
    manager_->setCookieJar(new NoCookies(manager_));
    transferTimer_->setSingleShot(true);
    // No credentials are ever offered: an authentication request simply fails.
}

QPointer<WebsiteIconFetch> WebsiteIconFetch::start(const QString& url, Done done) {
    const auto origin = WebsiteIconFetcher::origin(url);
    if (!origin) {
        // Answered on a later turn all the same, so callers see one order of events.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done)] { done(std::nullopt); }, Qt::QueuedConnection);
        return nullptr;
    }
    auto* fetch = new WebsiteIconFetch(*origin, std::move(done));
    QMetaObject::invokeMethod(fetch, &WebsiteIconFetch::begin, Qt::QueuedConnection);
    return fetch;
}

QuickLaunchIcons::Fetch WebsiteIconFetch::fetchFunction() {
    return [](const QString& origin, QuickLaunchIcons::FetchDone done) { start(origin, std::move(done)); };
}

void WebsiteIconFetch::cancel() { finish(std::nullopt); }

void WebsiteIconFetch::begin() {
    if (finished_) return;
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

void WebsiteIconFetch::download(const QUrl& url, qsizetype limit, bool allowPrefix, DownloadDone done) {
    if (!WebsiteIconFetcher::origin(url.toString(QUrl::FullyEncoded))) {
        done(std::nullopt);
        return;
    }
    QNetworkReply* reply = manager_->get(requestFor(url));
    reply_ = reply;
    // Shared by the handlers below: the body so far and whether the answer was given.
    struct Transfer {
        QByteArray body;
        bool settled = false;
    };
    auto transfer = std::make_shared<Transfer>();
    auto settle = [this, reply, transfer, done](std::optional<Download> result) {
        if (transfer->settled) return;
        transfer->settled = true;
        transferTimer_->stop();
        QObject::disconnect(transferTimer_, nullptr, reply, nullptr);
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        if (finished_) return;
        done(std::move(result));
    };
    auto successful = [reply] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.toInt();
        return status.isValid() && code >= 200 && code <= 299;
    };

    transferTimer_->disconnect();
    connect(transferTimer_, &QTimer::timeout, reply, [settle] { settle(std::nullopt); });
    transferTimer_->start(kTransferMilliseconds);

    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, limit, allowPrefix, settle, successful] {
        if (allowPrefix || !successful()) return;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // An icon announced as too long is refused before its body is read.
        if (length.isValid() && length.toLongLong() > limit) settle(std::nullopt);
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, transfer, limit, allowPrefix, settle, successful] {
        if (!successful()) return;
        const QByteArray chunk = reply->readAll();
        if (transfer->body.size() + chunk.size() <= limit) {
            transfer->body += chunk;
            return;
        }
        if (!allowPrefix) {
            settle(std::nullopt);
            return;
        }
        transfer->body += chunk.left(limit - transfer->body.size());
        const QUrl finalURL = reply->url();
        if (!WebsiteIconFetcher::origin(finalURL.toString(QUrl::FullyEncoded))) settle(std::nullopt);
        else settle(Download{transfer->body, finalURL});
    });
    connect(reply, &QNetworkReply::finished, this, [reply, transfer, limit, allowPrefix, settle, successful] {
        if (transfer->settled) return;
        if (reply->error() != QNetworkReply::NoError || !successful()) {
            settle(std::nullopt);
            return;
        }
        const QByteArray rest = reply->readAll();
        if (transfer->body.size() + rest.size() > limit) {
            if (!allowPrefix) {
                settle(std::nullopt);
                return;
            }
            transfer->body += rest.left(limit - transfer->body.size());
        } else {
            transfer->body += rest;
        }
        const QUrl finalURL = reply->url();
        if (!finalURL.isValid() || !WebsiteIconFetcher::origin(finalURL.toString(QUrl::FullyEncoded))) {
            settle(std::nullopt);
            return;
        }
        settle(Download{transfer->body, finalURL});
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
