#pragma once
// One GET over HTTPS for the update engine: https only (every redirect hop is
// vetted and a hop to any other scheme is refused), certificates checked against
// the given authorities (the system's when none are given; never switched off),
// no cookies, cache or credentials, and a size cap that aborts the transfer the
// moment it is passed. The body goes to memory or, for downloads, to an open file.
// Main thread; one fetch per object.
#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslError>
#include <QUrl>
#include <functional>
#include <optional>

#include "updates/engine/UpdateError.h"

class QNetworkAccessManager;

namespace quillon {

class HttpsFetch final : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl url;
        qint64 limit = 1 << 20;  // most bytes accepted
        int engineCode = updateError::feed;  // the code of an HTTP or size failure
        int fileDescriptor = -1;  // write the body here instead of keeping it
    };
    struct Callbacks {
        std::function<void(qint64 expected)> expectedLength;
        std::function<void(qint64 received)> received;  // bytes in this piece
        // The body (empty when written to the file) or the failure.
        std::function<void(std::optional<UpdateError> error, QByteArray body)> finished;
    };

    HttpsFetch(QNetworkAccessManager& network, QList<QSslCertificate> authorities, QObject* parent = nullptr);
    ~HttpsFetch() override;

    void start(Request request, Callbacks callbacks);
    void cancel();

private:
    void fail(UpdateError error);
    void readBody();
    void done();

    QNetworkAccessManager& network_;
    QList<QSslCertificate> authorities_;
    Request request_;
    Callbacks callbacks_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    qint64 total_ = 0;
    QList<QSslError> sslErrors_;
    std::optional<UpdateError> failure_;
    bool finished_ = false;
};

}  // namespace quillon
