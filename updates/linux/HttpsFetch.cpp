/*
 * Runs one GET through Qt's network manager and reports its end through the finished callback.
 * start() sets the request's rules and connects the reply's signals; readBody() drains the data as
 * it arrives, counts it against the limit and passes it to memory or a descriptor; done() judges
 * the final status. Errors and cancel() go through fail(). The finished_ flag, set before the
 * callback runs, keeps a second outcome from being reported. Destroying the object stops the
 * transfer without a callback.
 */
#include "updates/linux/HttpsFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <cerrno>
#include <unistd.h>

#include "updates/linux/NetworkErrorMap.h"

namespace quillon {

namespace {

bool isHttps(const QUrl& url) { return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

}  // namespace

HttpsFetch::HttpsFetch(QNetworkAccessManager& network, QList<QSslCertificate> authorities, QObject* parent)
    : QObject(parent), network_(network), authorities_(std::move(authorities)) {}

HttpsFetch::~HttpsFetch() {
    if (reply_) {
        // abort() emits finished at once, so the signals are cut first; otherwise done() would run
        // and call back out of a destructor.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void HttpsFetch::start(Request request, Callbacks callbacks) {
    request_ = std::move(request);
    callbacks_ = std::move(callbacks);
    if (!isHttps(request_.url)) {
        // Queued so that the callback never runs inside start(): the owner may destroy this object
        // in it. The call is dropped if the object goes first.
        QMetaObject::invokeMethod(this, [this] {
            fail(networkFailure(networkError::unsupportedURL, QStringLiteral("Updates are fetched over https only.")));
        }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest http(request_.url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replaces the default authorities instead of adding to them, so with a list given the
    // system's no longer count.
    if (!authorities_.isEmpty()) tls.setCaCertificates(authorities_);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    http.setSslConfiguration(tls);
    // Under this policy Qt holds each redirect until redirectAllowed is emitted, which the handler
    // below does only for https targets.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    http.setMaximumRedirectsAllowed(5);
    http.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    http.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    http.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillon/1.0"));
    // Counts milliseconds without any data moving, not the whole transfer, so a long download may
    // take more than 30 seconds.
    http.setTransferTimeout(30000);

    reply_ = network_.get(http);
    // Qt stops reading from the network while this much is waiting, which bounds the memory held
    // between reads.
    reply_->setReadBufferSize(64 * 1024);
    connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (!isHttps(target)) {
            fail(networkFailure(networkError::unsupportedURL, QStringLiteral("A redirect left https.")));
            return;
        }
        emit reply_->redirectAllowed();
    });
    // Only remembered for done(), which picks a more exact code from them. The errors are not
    // ignored, so the handshake still fails.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) { sslErrors_ = errors; });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        if (!reply_) return;
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 300 && status < 400) return;  // a redirect hop
        // Ends an oversized transfer before its body is read. With the default limit, 1,048,576
        // bytes pass and 1,048,577 fail. Statuses from 400 up are left for done() to report as
        // HTTP failures.
        if (length.isValid() && length.toLongLong() > request_.limit && status < 400) {
            fail(engineError(request_.engineCode, QStringLiteral("The server announced more data than expected.")));
            return;
        }
        if (length.isValid() && status < 400 && callbacks_.expectedLength) callbacks_.expectedLength(length.toLongLong());
    });
    connect(reply_, &QNetworkReply::readyRead, this, &HttpsFetch::readBody);
    connect(reply_, &QNetworkReply::finished, this, &HttpsFetch::done);
}

void HttpsFetch::readBody() {
    if (!reply_ || finished_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300) {
        reply_->readAll();  // error bodies and redirect hops are not kept
        return;
    }
    const QByteArray piece = reply_->readAll();
    // Counted before the piece is stored, so a piece that passes the limit is never written or
    // appended.
    total_ += piece.size();
    if (total_ > request_.limit) {
        fail(engineError(request_.engineCode, QStringLiteral("The server sent more data than expected.")));
        return;
    }
    if (request_.fileDescriptor >= 0) {
        qsizetype written = 0;
        while (written < piece.size()) {
            // write() may take only part of the piece, so the loop goes on from where it stopped;
            // an interrupted call is simply repeated.
            const ssize_t n = ::write(request_.fileDescriptor, piece.constData() + written, piece.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fail(engineError(request_.engineCode, QStringLiteral("The update could not be saved.")));
                return;
            }
            written += n;
        }
    } else {
        body_.append(piece);
    }
    if (callbacks_.received) callbacks_.received(piece.size());
}

void HttpsFetch::done() {
    if (!reply_ || finished_) return;
    // Picks up bytes that arrived without a readyRead of their own. This can itself fail, hence
    // the second look at finished_.
    readBody();
    if (finished_) return;
    const QNetworkReply::NetworkError networkError = reply_->error();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the network error because Qt also reports a 404 and its like as network
    // errors, which would hide the status.
    if (status >= 400) {
        fail(networkErrorMap::httpFailure(request_.engineCode, status));
        return;
    }
    if (networkError != QNetworkReply::NoError) {
        const int code = networkError == QNetworkReply::SslHandshakeFailedError && !sslErrors_.isEmpty()
                             ? networkErrorMap::codeFor(sslErrors_)
                             : networkErrorMap::codeFor(networkError);
        fail(networkFailure(code, reply_->errorString()));
        return;
    }
    // Catches a redirect status that led nowhere, such as 304, and a reply with no HTTP status,
    // which reads as 0.
    if (status < 200 || status >= 300) {
        fail(networkErrorMap::httpFailure(request_.engineCode, status));
        return;
    }
    finished_ = true;
    reply_->deleteLater();
    reply_ = nullptr;
    if (callbacks_.finished) callbacks_.finished(std::nullopt, std::move(body_));
}

void HttpsFetch::fail(UpdateError error) {
    if (finished_) return;
    // Set before abort() and the callback, so a cancel() made from either finds the work already
    // over.
    finished_ = true;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
    }
    if (callbacks_.finished) callbacks_.finished(std::move(error), {});
}

void HttpsFetch::cancel() { fail(networkFailure(networkError::cancelled, QStringLiteral("Cancelled."))); }

}  // namespace quillon
