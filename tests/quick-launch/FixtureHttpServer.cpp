/*
 * Answers HTTP requests from a table of fixed responses and records what clients sent. Each
 * accepted socket gets its own receive buffer, and nothing is answered until the blank line ending
 * the headers has arrived. The request is then recorded, its path looked up, and the head written,
 * followed by either one body and a close or an endless stream refilled as bytes leave. It all
 * runs on Qt signals, so the owning thread needs a running event loop.
 */
#include "FixtureHttpServer.h"

#include <QTcpSocket>
#include <memory>

namespace quillon::test {

FixtureHttpServer::FixtureHttpServer(const QHostAddress& address) {
    connect(&server_, &QTcpServer::newConnection, this, &FixtureHttpServer::accept);
    // No port is given, so the system picks a free one. Tests must take it from base() or port().
    server_.listen(address);
}

QString FixtureHttpServer::base(const QString& host) const {
    return QStringLiteral("http://%1:%2").arg(host.isEmpty() ? server_.serverAddress().toString() : host).arg(server_.serverPort());
}

std::vector<QByteArray> FixtureHttpServer::paths() const {
    std::vector<QByteArray> result;
    for (const auto& request : requests) result.push_back(request.path);
    return result;
}

void FixtureHttpServer::accept() {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections;
        // Headers can arrive in pieces. The buffer is shared with the handler so that it lasts
        // across calls.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QList<QByteArray> lines = received->left(end).split('\n');
            Request request;
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            // "GET /icon.png HTTP/1.1" yields "/icon.png". With value(), a malformed line gives an
            // empty path instead of an out-of-range access.
            request.path = first.value(1);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const qsizetype colon = lines[i].indexOf(':');
                // Splitting at the first colon keeps later ones in the value: "Host:
                // localhost:8080" gives "host" and "localhost:8080".
                if (colon > 0) request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            requests.push_back(request);
            received->clear();
            const Response response = routes_.value(request.path, Response(404, "missing", "text/plain"));
            QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Fixture\r\n";
            head += "Content-Type: " + response.contentType + "\r\n";
            if (!response.location.isEmpty()) head += "Location: " + response.location + "\r\n";
            if (response.announceLength && !response.endless) {
                // A negative announced length means the body's real size is used.
                const qint64 length = response.announcedLength >= 0 ? response.announcedLength : response.body.size();
                head += "Content-Length: " + QByteArray::number(length) + "\r\n";
            }
            head += "Connection: close\r\n\r\n";
            socket->write(head);
            if (response.endless) {
                // Keeps a little queued and refills it as the kernel takes bytes, until the client leaves.
                const QByteArray chunk = response.body;
                socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 65536);
                auto headLeft = std::make_shared<qint64>(head.size());
                connect(socket, &QTcpSocket::bytesWritten, this, [this, socket, chunk, headLeft](qint64 written) {
                    // The signal counts head bytes too, so they are subtracted first. With a head
                    // of 100 bytes and 300 written, 200 count as body and no head remains for the
                    // next call.
                    const qint64 body = std::max<qint64>(0, written - *headLeft);
                    *headLeft = std::max<qint64>(0, *headLeft - written);
                    endlessBytesSent += body;
                    // Refilling only when less than one chunk is queued keeps memory bounded
                    // however slowly the client reads.
                    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < chunk.size()) socket->write(chunk);
                });
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++endlessClosed; });
                connect(socket, &QTcpSocket::errorOccurred, this, [socket] { socket->abort(); });
                socket->write(chunk);
                return;
            }
            if (response.status != 204) socket->write(response.body);
            // Qt sends what is still queued before it closes the socket, so the body is not cut
            // off.
            socket->disconnectFromHost();
        });
    }
}

}  // namespace quillon::test
