#include "platform/session/instance/SecondaryInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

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

int remainingMs(const QDeadlineTimer& deadline) { return int(std::max<qint64>(deadline.remainingTime(), 0)); }

}  // namespace

std::optional<Error> SecondaryInstance::notifyPrimary(std::chrono::milliseconds timeout) const {
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverPath_, QIODevice::WriteOnly);
        if (socket.state() == QLocalSocket::ConnectedState || socket.waitForConnected(remainingMs(deadline))) break;
        const auto failure = socket.error();
        const QString why = socket.errorString();
        socket.abort();
        const bool notListeningYet = failure == QLocalSocket::ServerNotFoundError ||
                                     failure == QLocalSocket::ConnectionRefusedError;
        if (!notListeningYet || deadline.hasExpired()) return unreachable(serverPath_, why);
        QThread::msleep(std::min(kRetryPauseMs, remainingMs(deadline)));
    }

    QByteArray line = reopen_protocol::kReopenLine;
    line.append('\n');
    if (socket.write(line) != line.size()) return unreachable(serverPath_, socket.errorString());
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline))) return unreachable(serverPath_, socket.errorString());
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(remainingMs(deadline));
    return std::nullopt;
}

}  // namespace quillon
