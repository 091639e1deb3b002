#pragma once
// A tiny HTTP/1.1 server for the icon fetcher's tests, on 127.0.0.1 unless told
// otherwise: it answers each path with a fixed response and records every
// connection and request it was sent. One request per connection; the
// connection closes after the answer. A response may also be hostile: a body
// that never ends, fed to the socket as fast as the client takes it.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <vector>

namespace quillon::test {

class FixtureHttpServer final : public QObject {
    Q_OBJECT

public:
    struct Response {
        Response(int code = 200, QByteArray content = {}, QByteArray type = "application/octet-stream", bool announce = true,
                 QByteArray redirect = {})
            : status(code), body(std::move(content)), contentType(std::move(type)), announceLength(announce), location(std::move(redirect)) {}
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        bool announceLength = true;
        QByteArray location;  // for redirects
        // When set, a Content-Length other than the body's is announced.
        qint64 announcedLength = -1;
        // When set, `body` is sent again and again until the client goes away.
        bool endless = false;
    };
    struct Request {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // names lower-cased
    };

    explicit FixtureHttpServer(const QHostAddress& address = QHostAddress::LocalHost);

    void serve(const QByteArray& path, Response response) { routes_.insert(path, std::move(response)); }
    // "http://<address>:<port>", or with another host name for the same server.
    QString base(const QString& host = QString()) const;
    quint16 port() const { return server_.serverPort(); }

    std::vector<Request> requests;
    std::vector<QByteArray> paths() const;
    // Connections accepted, whether or not a request followed.
    int connections = 0;
    // Body bytes the kernel took from an endless response before the client left.
    qint64 endlessBytesSent = 0;
    // Endless responses whose client has gone away.
    int endlessClosed = 0;

private:
    void accept();

    QTcpServer server_;
    QHash<QByteArray, Response> routes_;
};

}  // namespace quillon::test
