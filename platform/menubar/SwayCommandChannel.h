#pragma once
// A connection to sway's IPC socket (SWAYSOCK) that stays open, for commands that must
// reach sway before something else happens: once connected, a command is in sway's
// socket when send() returns, so a rule given before an X window is mapped is there
// when sway maps it. Answers come back in order through the event loop; nothing waits
// on sway. The oldest answer still out has one deadline, past which the connection is
// dropped and every command still out is told it failed; the next command connects
// again. Without SWAYSOCK nothing is sent.
#include <QByteArray>
#include <QObject>
#include <deque>
#include <functional>

class QLocalSocket;
class QTimer;

namespace quillon {

class SwayCommandChannel final : public QObject {
    Q_OBJECT

public:
    // Whether sway ran every command of the list.
    using Done = std::function<void(bool succeeded)>;

    explicit SwayCommandChannel(int deadlineMilliseconds, QObject* parent = nullptr);
    ~SwayCommandChannel() override;

    // Connects ahead of the first command (does nothing without SWAYSOCK).
    void open();
    bool isConnected() const;
    // Sends `command` (sway's command syntax); `done` is called once, from the event
    // loop or at once when nothing can be sent. False, and `done(false)`, without SWAYSOCK.
    bool send(const QByteArray& command, Done done = {});

private:
    void readAnswers();
    void writeQueued();
    void drop();

    int deadlineMilliseconds_;
    QLocalSocket* socket_ = nullptr;
    QTimer* deadline_ = nullptr;
    QByteArray buffer_;
    std::deque<QByteArray> unsent_;  // waiting for the connection
    std::deque<Done> waiting_;       // one per command sent or unsent, oldest first
};

}  // namespace quillon
