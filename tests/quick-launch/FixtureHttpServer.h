#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the icon fetcher's tests: it answers
// each path with a fixed response and records every request it was sent.
// One request per connection; the connection closes after the answer.
#include <QByteArray>
#include <QHash>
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
    };
    struct Request {
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // names lower-cased
    };

    FixtureHttpServer();

    void serve(const QByteArray& path, Response response) { routes_.insert(path, std::move(response)); }
    // "http://127.0.0.1:<port>" or with "localhost" as the host (a second origin on the same server).
    QString base(const QString& host = QStringLiteral("127.0.0.1")) const;
    quint16 port() const { return server_.serverPort(); }

    std::vector<Request> requests;
    std::vector<QByteArray> paths() const;

private:
    void accept();

    QTcpServer server_;
    QHash<QByteArray, Response> routes_;
};

}  // namespace quillon::test
