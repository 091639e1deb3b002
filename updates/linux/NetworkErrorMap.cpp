/*
 * Folds Qt's transport errors, TLS error lists and HTTP statuses into the updater's own error
 * codes. Each of the three functions looks only at its arguments and shares no state with the
 * others, so the caller picks the one that fits the failure: a reply's error, the errors of a
 * handshake, or a status the server answered with.
 */
#include "updates/linux/NetworkErrorMap.h"

namespace quillon::networkErrorMap {

// Proxy failures share the code of the matching direct failure, so a refused proxy reads like a
// refused host.
int codeFor(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::OperationCanceledError: return networkError::cancelled;
        case QNetworkReply::TimeoutError: return networkError::timedOut;
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ProxyNotFoundError: return networkError::cannotFindHost;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::ProxyConnectionRefusedError: return networkError::cannotConnectToHost;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ProxyConnectionClosedError: return networkError::connectionLost;
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError: return networkError::notConnectedToInternet;
        case QNetworkReply::TooManyRedirectsError: return networkError::tooManyRedirects;
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::ProtocolUnknownError: return networkError::unsupportedURL;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::UnknownProxyError: return networkError::secureConnectionFailed;
        case QNetworkReply::ProxyTimeoutError: return networkError::timedOut;
        // Whatever is not listed lands here, NoError and Qt's content errors for HTTP statuses
        // included, so call this only once a reply is known to have failed.
        default: return networkError::connectionLost;
    }
}

// A date problem returns at once, while a trust problem is only remembered until the list ends.
// The order of the errors therefore does not matter: self-signed followed by expired still gives
// certificateBadDate. An empty list gives secureConnectionFailed.
int codeFor(const QList<QSslError>& errors) {
    bool untrusted = false;
    for (const QSslError& error : errors) {
        switch (error.error()) {
            case QSslError::CertificateExpired:
            case QSslError::CertificateNotYetValid:
            case QSslError::InvalidNotBeforeField:
            case QSslError::InvalidNotAfterField: return networkError::certificateBadDate;
            case QSslError::SelfSignedCertificate:
            case QSslError::SelfSignedCertificateInChain:
            case QSslError::UnableToGetLocalIssuerCertificate:
            case QSslError::UnableToGetIssuerCertificate:
            case QSslError::UnableToVerifyFirstCertificate:
            case QSslError::CertificateUntrusted:
            case QSslError::CertificateRejected:
            case QSslError::HostNameMismatch:
            case QSslError::CertificateRevoked: untrusted = true; break;
            default: break;
        }
    }
    return untrusted ? networkError::certificateUntrusted : networkError::secureConnectionFailed;
}

UpdateError httpFailure(int engineCode, int status) {
    // Any code other than the feed's gets the download wording; the feed code with status 404
    // reads "The update feed could not be downloaded (404)".
    const QString what = engineCode == updateError::feed ? QStringLiteral("The update feed could not be downloaded")
                                                         : QStringLiteral("The update could not be downloaded");
    UpdateError error = engineError(engineCode, QStringLiteral("%1 (%2)").arg(what).arg(status));
    error.httpStatus = status;
    return error;
}

}  // namespace quillon::networkErrorMap
