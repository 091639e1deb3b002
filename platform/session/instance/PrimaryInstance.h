#pragma once
// The running instance: holds the instance lock for the life of the process and
// listens on the reopen socket. Each line "reopen" from a second start of the same
// user becomes `reopenRequested()`. Destroying it closes the socket, then frees the lock.
#include <QLocalServer>
#include <QLockFile>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/session/instance/ReopenRequests.h"

namespace quillon {

class PrimaryInstance final : public ReopenRequests {
    Q_OBJECT
public:
    // Takes over a lock already held by this process and opens the socket at `serverPath`.
    PrimaryInstance(std::unique_ptr<QLockFile> lock, QString serverPath, QObject* parent = nullptr);
    ~PrimaryInstance() override;

    const QString& serverPath() const { return serverPath_; }
    QString lockPath() const;
    // Why the reopen socket is not listening; nothing when it is. The lock is held
    // either way, so the one-instance promise stands even without the socket.
    const std::optional<Error>& serverError() const { return serverError_; }

private:
    void listen();
    void acceptConnections();
    void serve(class QLocalSocket* socket);

    std::unique_ptr<QLockFile> lock_;
    QString serverPath_;
    QLocalServer server_;
    std::optional<Error> serverError_;
};

}  // namespace quillon
