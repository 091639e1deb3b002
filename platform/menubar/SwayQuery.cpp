/*
 * Runs one request at a time over a fresh local socket: ask() connects, the connected signal
 * writes the request, and readAnswer() gathers bytes until a whole message is there. The answer,
 * an error, a disconnection, the deadline and cancel() all end in finish(), which takes the socket
 * down and tells the callback if one is still set. A non-null socket_ is what marks a question as
 * out.
 */
#include "platform/menubar/SwayQuery.h"

#include <QLocalSocket>
#include <QTimer>
#include <utility>

namespace quillon {

SwayQuery::SwayQuery(int deadlineMilliseconds, QObject* parent)
    : QObject(parent), deadlineMilliseconds_(deadlineMilliseconds), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

SwayQuery::~SwayQuery() {
    answer_ = nullptr;  // nobody to tell any more
    cancel();
}

bool SwayQuery::ask(quint32 type, const QByteArray& payload, Answer answer) {
    cancel();
    const QString path = swayipc::socketPath();
    if (path.isEmpty()) return false;
    type_ = type;
    request_ = swayipc::message(type, payload);
    buffer_.clear();
    answer_ = std::move(answer);
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::connected, this, [this] { socket_->write(request_); });
    connect(socket_, &QLocalSocket::readyRead, this, &SwayQuery::readAnswer);
    connect(socket_, &QLocalSocket::errorOccurred, this, [this] { finish(std::nullopt); });
    connect(socket_, &QLocalSocket::disconnected, this, [this] { finish(std::nullopt); });
    deadline_->start(deadlineMilliseconds_);
    // Never waits: a connection the listener has not taken yet completes in the event loop.
    socket_->connectToServer(path);
    return true;
}

void SwayQuery::cancel() {
    if (!socket_) return;
    answer_ = nullptr;
    finish(std::nullopt);
}

void SwayQuery::readAnswer() {
    if (!socket_) return;
    buffer_.append(socket_->readAll());
    bool broken = false;
    std::optional<swayipc::Message> message = swayipc::takeMessage(buffer_, broken);
    if (broken) finish(std::nullopt);
    else if (message) finish(message->type == type_ ? message : std::nullopt);
}

void SwayQuery::finish(std::optional<swayipc::Message> answer) {
    if (!socket_) return;
    deadline_->stop();
    // Cleared before the callback runs, so that the callback sees no question out and may ask()
    // again.
    QLocalSocket* socket = std::exchange(socket_, nullptr);
    socket->disconnect(this);
    socket->abort();
    // Deleted later because this may be running inside one of the socket's own signals.
    socket->deleteLater();
    buffer_.clear();
    if (Answer told = std::move(answer_)) told(std::move(answer));
}

}  // namespace quillon
