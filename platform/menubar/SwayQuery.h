#pragma once
// One request to sway's IPC socket (SWAYSOCK) and its answer, without ever waiting on
// sway: the connection, the request and the answer all go through the event loop, and
// the answer comes to the caller's callback. A whole answer has one deadline, however
// its bytes trickle in; past it, or when sway is not there, refuses the connection,
// closes it or sends bytes that are not sway's, the callback gets none.
#include <QByteArray>
#include <QObject>
#include <functional>
#include <optional>

#include "platform/menubar/SwayIpc.h"

class QLocalSocket;
class QTimer;

namespace quillon {

class SwayQuery final : public QObject {
    Q_OBJECT

public:
    using Answer = std::function<void(std::optional<swayipc::Message>)>;

    explicit SwayQuery(int deadlineMilliseconds, QObject* parent = nullptr);
    ~SwayQuery() override;

    // Sends `payload` as a message of `type` on a connection of its own and hands the
    // answer of that type to `answer` (called once, from the event loop). A question
    // still out is dropped unanswered. False, and no call, without SWAYSOCK.
    bool ask(quint32 type, const QByteArray& payload, Answer answer);
    bool isAsking() const { return socket_ != nullptr; }
    // Drops the question out, unanswered.
    void cancel();

private:
    void readAnswer();
    void finish(std::optional<swayipc::Message> answer);

    int deadlineMilliseconds_;
    QLocalSocket* socket_ = nullptr;
    QTimer* deadline_ = nullptr;
    quint32 type_ = 0;
    QByteArray request_;
    QByteArray buffer_;
    Answer answer_;
};

}  // namespace quillon
