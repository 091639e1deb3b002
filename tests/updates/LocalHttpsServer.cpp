/*
 * Makes a certificate authority and a server certificate with the openssl tool, then listens on
 * two loopback ports, one TLS and one plain. All of this happens in the constructor, and ready_
 * turns true only when its last step succeeds. Connections from both listeners end up in serve(),
 * which looks the request path up in the shared table answers_, counts the hit and writes a single
 * response before closing.
 */
#include "tests/updates/LocalHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace quillon::test {

namespace {

// True only if openssl started, ended within 30 seconds, did not crash and returned 0. A missing
// tool therefore shows up as false.
bool run(const QString& folder, const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

}  // namespace

LocalHttpsServer::LocalHttpsServer() {
    const QString dir = folder_.path();
    // Written before the commands run because the last of them reads it through -extfile.
    writeFile(folder_.file(QStringLiteral("server.ext")),
              "subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n");
    // The order matters: the third command signs server.csr with ca.key, so both must exist. &&
    // stops at the first failure.
    const bool made =
        run(dir, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "ca.key",
                  "-out", "ca.crt", "-days", "2", "-subj", "/CN=Quillon Test Authority", "-addext",
                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"}) &&
        run(dir, {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", "server.key", "-out",
                  "server.csr", "-subj", "/CN=127.0.0.1"}) &&
        run(dir, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial", "-out",
                  "server.crt", "-days", "2", "-extfile", "server.ext"});
    // Leaves ready_ false and neither port open.
    if (!made) return;
    const auto authorities = QSslCertificate::fromPath(folder_.file(QStringLiteral("ca.crt")));
    const auto server = QSslCertificate::fromPath(folder_.file(QStringLiteral("server.crt")));
    const QSslKey key(readFile(folder_.file(QStringLiteral("server.key"))), QSsl::Ec, QSsl::Pem);
    if (authorities.isEmpty() || server.isEmpty() || key.isNull()) return;
    authority_ = authorities.first();

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(server.first());
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // the server asks no client certificate
    tls_.setSslConfiguration(tls);
    // One signal may stand for several waiting connections, so the loop takes them until none is
    // left.
    QObject::connect(&tls_, &QSslServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = tls_.nextPendingConnection()) serve(socket);
    });
    QObject::connect(&plain_, &QTcpServer::pendingConnectionAvailable, [this] {
        while (QTcpSocket* socket = plain_.nextPendingConnection()) serve(socket);
    });
    // No port is named, so the system picks a free one for each listener; the URLs are right only
    // after this line.
    ready_ = tls_.listen(QHostAddress::LocalHost) && plain_.listen(QHostAddress::LocalHost);
}

LocalHttpsServer::~LocalHttpsServer() {
    tls_.close();
    plain_.close();
}

QUrl LocalHttpsServer::url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(tls_.serverPort()).arg(path));
}

QUrl LocalHttpsServer::plainUrl(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(plain_.serverPort()).arg(path));
}

void LocalHttpsServer::serve(QTcpSocket* socket) {
    // Shared with the readyRead handler, whose captured copy keeps it alive between reads.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        // A request may arrive in pieces; nothing is answered until the blank line that ends the
        // headers.
        if (!buffer->contains("\r\n\r\n")) return;
        // "GET /a.xml HTTP/1.1" splits into three parts and part 1 is the path. A query string
        // stays in it, so it must be part of the table's key too.
        const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
        const QString path = first.size() >= 2 ? QString::fromLatin1(first[1]) : QString();
        buffer->clear();
        QByteArray response;
        if (!answers_.contains(path)) {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            // A reference, so the hit is counted in the table itself, where hits() reads it.
            HttpAnswer& answer = answers_[path];
            ++answer.hits;
            response = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
            if (!answer.location.isEmpty()) response += "Location: " + answer.location + "\r\n";
            // An announced length may differ from the body: 100 announced with a 5-byte body makes
            // the client see the connection end 95 bytes early.
            const qint64 length = answer.announcedLength >= 0 ? answer.announcedLength : answer.body.size();
            response += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n" + answer.body;
        }
        socket->write(response);
        // Closes only after the pending response bytes have been written.
        socket->disconnectFromHost();
    });
}

}  // namespace quillon::test
