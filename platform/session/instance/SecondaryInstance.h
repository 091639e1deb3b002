#pragma once
// A start that found the instance lock held by a running instance. It hands the
// user's request over ("reopen") and then the caller exits with status 0.
#include <QString>
#include <chrono>
#include <optional>

#include "platform/foundation/Error.h"

namespace quillon {

class SecondaryInstance {
public:
    explicit SecondaryInstance(QString serverPath) : serverPath_(std::move(serverPath)) {}

    const QString& serverPath() const { return serverPath_; }

    // Connects to the running instance and sends the reopen line. A primary that is
    // still starting may not listen yet, so connecting is retried until `timeout`;
    // when the socket's path holds something that is not a socket, the running copy
    // could not listen there and the answer (primaryCannotListen) comes at once.
    std::optional<Error> notifyPrimary(std::chrono::milliseconds timeout = std::chrono::milliseconds(3000)) const;

private:
    QString serverPath_;
};

}  // namespace quillon
