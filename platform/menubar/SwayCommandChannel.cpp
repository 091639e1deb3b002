/*
 * Sends commands to sway over one lasting local socket and pairs answers with callbacks by order
 * alone. send() queues a command and its callback, writeQueued() empties the command queue once
 * connected, and readAnswers() hands each answer to the oldest callback. A socket error,
 * disconnect, timeout or unexpected answer ends in drop(), which fails what is left.
 */
#include "platform/menubar/SwayCommandChannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>
#include <utility>

#include "platform/menubar/SwayIpc.h"

namespace quillon {

namespace {

// sway answers a command list with one result per command it ran: all must have succeeded.
bool allSucceeded(const QByteArray& payload) {
    const QJsonArray results = QJsonDocument::fromJson(payload).array();
    // An unparsable payload also arrives here as an empty array and counts as failure.
    if (results.isEmpty()) return false;
    for (const QJsonValue& result : results) {
        if (!result.toObject().value(QStringLiteral("success")).toBool()) return false;
    }
    return true;
}

}  // namespace

SwayCommandChannel::SwayCommandChannel(int deadlineMilliseconds, QObject* parent)
    : QObject(parent), deadlineMilliseconds_(deadlineMilliseconds), deadline_(new QTimer(this)) {
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, &SwayCommandChannel::drop);
}

SwayCommandChannel::~SwayCommandChannel() {
    waiting_.clear();  // nobody to tell any more
    // The socket is a child destroyed after this body, so its closing signals must not reach
    // drop() by then.
    if (socket_) socket_->disconnect(this);
}

void SwayCommandChannel::open() {
    if (socket_) return;
    const QString path = swayipc::socketPath();
    if (path.isEmpty()) return;
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::connected, this, &SwayCommandChannel::writeQueued);
    connect(socket_, &QLocalSocket::readyRead, this, &SwayCommandChannel::readAnswers);
    connect(socket_, &QLocalSocket::errorOccurred, this, &SwayCommandChannel::drop);
    connect(socket_, &QLocalSocket::disconnected, this, &SwayCommandChannel::drop);
    // Never waits: a connection the listener has not taken yet completes in the event loop.
    socket_->connectToServer(path);
}

bool SwayCommandChannel::isConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool SwayCommandChannel::send(const QByteArray& command, Done done) {
    open();
    if (!socket_) {
        if (done) done(false);
        return false;
    }
    waiting_.push_back(std::move(done));
    unsent_.push_back(swayipc::message(swayipc::kRunCommand, command));
    // A later send() must not extend the oldest command's time: with a 500 ms deadline and sends
    // at 0 and 400, the timer still fires at 500.
    if (!deadline_->isActive()) deadline_->start(deadlineMilliseconds_);
    if (isConnected()) writeQueued();
    return true;
}

void SwayCommandChannel::writeQueued() {
    if (!isConnected()) return;
    while (!unsent_.empty()) {
        socket_->write(unsent_.front());
        unsent_.pop_front();
    }
    socket_->flush();
}

void SwayCommandChannel::readAnswers() {
    if (!socket_) return;
    buffer_.append(socket_->readAll());
    bool broken = false;
    while (std::optional<swayipc::Message> answer = swayipc::takeMessage(buffer_, broken)) {
        if (waiting_.empty() || answer->type != swayipc::kRunCommand) {
            broken = true;
            break;
        }
        // The callback leaves the queue before it runs, since it may call send() and change
        // waiting_.
        Done done = std::move(waiting_.front());
        waiting_.pop_front();
        if (waiting_.empty()) deadline_->stop();
        else deadline_->start(deadlineMilliseconds_);
        if (done) done(allSucceeded(answer->payload));
        if (!socket_) return;  // dropped meanwhile
    }
    if (broken) drop();
}

void SwayCommandChannel::drop() {
    deadline_->stop();
    buffer_.clear();
    unsent_.clear();
    if (QLocalSocket* socket = std::exchange(socket_, nullptr)) {
        // Disconnected first, because abort() can emit disconnected and enter drop() again;
        // deleteLater() because drop() may be running from this socket's own signal.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    // The callbacks are moved out before any runs, so one that calls send() queues on a new
    // connection and is not failed by this loop.
    std::deque<Done> told = std::exchange(waiting_, {});
    for (Done& done : told) {
        if (done) done(false);
    }
}

}  // namespace quillon
