/*
 * Delivers the reopen line to the running instance over its local socket, with one deadline shared
 * by connecting, writing and closing. Connecting is repeated while the failure looks like a
 * primary that is not listening yet; other failures end the attempt at once. An empty result means
 * the whole line was written, not that the primary has acted on it.
 */
#include "platform/session/instance/SecondaryInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QFile>
#include <QThread>
#include <sys/stat.h>

#include "platform/session/instance/ReopenProtocol.h"
#include "platform/session/instance/SingleInstanceError.h"

namespace quillon {

namespace {

constexpr int kRetryPauseMs = 50;

Error unreachable(const QString& path, const QString& why) {
    return Error::application(int(SingleInstanceError::primaryUnreachable),
                              QStringLiteral("The running instance did not take the reopen request at %1: %2.")
                                  .arg(path, why));
}

// The running copy listens only where it could make its socket. When something else
// holds the path (a folder, a plain file), no wait will ever reach it.
std::optional<Error> pathTakenByOther(const QString& path) {
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || S_ISSOCK(info.st_mode)) return std::nullopt;
    return Error::application(int(SingleInstanceError::primaryCannotListen),
                              QStringLiteral("its reopen socket %1 is taken by something that is not a socket")
                                  .arg(path));
}

// The socket's wait functions take -1 as "no limit", so a negative remainder is raised to 0.
int remainingMs(const QDeadlineTimer& deadline) { return int(std::max<qint64>(deadline.remainingTime(), 0)); }

}  // namespace

std::optional<Error> SecondaryInstance::notifyPrimary(std::chrono::milliseconds timeout) const {
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverPath_, QIODevice::WriteOnly);
        if (socket.state() == QLocalSocket::ConnectedState || socket.waitForConnected(remainingMs(deadline))) break;
        // Error and text are read before abort(), so that resetting the socket cannot disturb
        // them.
        const auto failure = socket.error();
        const QString why = socket.errorString();
        socket.abort();
        const bool notListeningYet = failure == QLocalSocket::ServerNotFoundError ||
                                     failure == QLocalSocket::ConnectionRefusedError;
        if (auto taken = pathTakenByOther(serverPath_)) return taken;
        if (!notListeningYet || deadline.hasExpired()) return unreachable(serverPath_, why);
        // The pause never runs past the deadline: with 20 ms left it sleeps 20 ms, not 50.
        QThread::msleep(std::min(kRetryPauseMs, remainingMs(deadline)));
    }

    QByteArray line = reopen_protocol::kReopenLine;
    line.append('\n');
    if (socket.write(line) != line.size()) return unreachable(serverPath_, socket.errorString());
    // One wait may cover only part of the line, so it repeats until nothing is buffered.
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline))) return unreachable(serverPath_, socket.errorString());
    }
    socket.disconnectFromServer();
    // The result is ignored on purpose: the line has already left the buffer, so a slow close is
    // no failure.
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(remainingMs(deadline));
    return std::nullopt;
}

}  // namespace quillon
