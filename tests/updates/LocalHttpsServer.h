#pragma once
// A local HTTPS server for the engine tests: a throw-away certificate authority and
// a server certificate for 127.0.0.1 are made in a temporary folder with the
// openssl tool; answers come from a table of paths. Also serves plain HTTP for the
// tests that must see http refused.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslServer>
#include <QTcpServer>
#include <QUrl>
#include <memory>

#include "tests/support/TempFolders.h"

namespace quillon::test {

struct HttpAnswer {
    int status = 200;
    QByteArray body;
    QByteArray location;           // a redirect's target
    qint64 announcedLength = -1;   // Content-Length sent; -1: the body's length
    int hits = 0;
};

class LocalHttpsServer {
public:
    LocalHttpsServer();
    ~LocalHttpsServer();

    bool ready() const { return ready_; }
    // The throw-away authority the engine is handed.
    QList<QSslCertificate> authorities() const { return {authority_}; }
    QUrl url(const QString& path) const;      // https://127.0.0.1:port/path
    QUrl plainUrl(const QString& path) const;  // http://127.0.0.1:port/path

    HttpAnswer& answer(const QString& path) { return answers_[path]; }
    int hits(const QString& path) const { return answers_.value(path).hits; }

private:
    void serve(QTcpSocket* socket);

    TempFolder folder_;
    bool ready_ = false;
    QSslCertificate authority_;
    QSslServer tls_;
    QTcpServer plain_;
    QMap<QString, HttpAnswer> answers_;
};

}  // namespace quillon::test
