#include "platform/session/instance/PrimaryInstance.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/session/instance/ReopenProtocol.h"
#include "platform/session/instance/SingleInstanceError.h"

namespace quillon {

namespace {

// A second start sends one short line at once; anything slower or longer is not one of ours.
constexpr int kConnectionLifetimeMs = 5000;
constexpr qsizetype kLongestLine = 256;

// Only a process of this user may ask us to reopen. The folder is already private;
// checking the peer as well keeps that true even if the socket were reachable.
bool peerIsThisUser(QLocalSocket* socket) {
    ucred peer{};
    socklen_t length = sizeof peer;
    const auto descriptor = socket->socketDescriptor();
    if (descriptor < 0) return false;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) return false;
    return peer.uid == ::geteuid();
}

}  // namespace

PrimaryInstance::PrimaryInstance(std::unique_ptr<QLockFile> lock, QString serverPath, QObject* parent)
    : ReopenRequests(parent), lock_(std::move(lock)), serverPath_(std::move(serverPath)) {
    connect(&server_, &QLocalServer::newConnection, this, &PrimaryInstance::acceptConnections);
    listen();
}

PrimaryInstance::~PrimaryInstance() {
    // The socket goes first: a successor removes a leftover socket only once it holds the lock.
    server_.close();
    if (lock_) lock_->unlock();
}

QString PrimaryInstance::lockPath() const { return lock_ ? lock_->fileName() : QString(); }

void PrimaryInstance::listen() {
    // Safe only because we hold the lock: a socket left here belongs to a dead instance.
    QLocalServer::removeServer(serverPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(serverPath_)) {
        serverError_ = Error::application(int(SingleInstanceError::listenFailed),
                                          QStringLiteral("The reopen socket %1 cannot be opened: %2.")
                                              .arg(serverPath_, server_.errorString()));
    }
}

void PrimaryInstance::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void PrimaryInstance::serve(QLocalSocket* socket) {
    QTimer::singleShot(kConnectionLifetimeMs, socket, [socket] { socket->abort(); });
    auto pending = std::make_shared<QByteArray>();
    auto readLines = [this, socket, pending] {
        pending->append(socket->readAll());
        qsizetype end = -1;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QByteArray line = pending->left(end);
            pending->remove(0, end + 1);
            if (line != reopen_protocol::kReopenLine) continue;
            QPointer<QLocalSocket> alive(socket);
            emit reopenRequested();
            if (!alive) return;
        }
        if (pending->size() > kLongestLine) socket->abort();
    };
    connect(socket, &QLocalSocket::readyRead, socket, readLines);
    readLines();
}

}  // namespace quillon
