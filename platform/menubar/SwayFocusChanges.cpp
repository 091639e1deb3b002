/*
 * Follows sway's focus events and calls back when the keyboard goes to another program's window.
 * On connecting it asks for the tree, to learn the present focus, and subscribes to window events;
 * readMessages() splits the stream and handle() compares each focus event with the focus
 * remembered. The connection is tried once, in the constructor.
 */
#include "platform/menubar/SwayFocusChanges.h"

#include "platform/menubar/SwayIpc.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <utility>

namespace quillon {


SwayFocusChanges::SwayFocusChanges(std::function<void()> otherWindowFocused, QObject* parent)
    : QObject(parent), otherWindowFocused_(std::move(otherWindowFocused)) {
    const QString path = swayipc::socketPath();
    if (path.isEmpty()) return;
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::readyRead, this, &SwayFocusChanges::readMessages);
    connect(socket_, &QLocalSocket::connected, this, [this] {
        send(swayipc::kGetTree, {});
        send(swayipc::kSubscribe, QByteArrayLiteral("[\"window\"]"));
    });
    // Never waits on sway: a connection its listener has not taken yet completes in the
    // event loop.
    socket_->connectToServer(path);
}

SwayFocusChanges::~SwayFocusChanges() = default;

bool SwayFocusChanges::isConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

void SwayFocusChanges::send(quint32 type, const QByteArray& payload) {
    socket_->write(swayipc::message(type, payload));
    socket_->flush();
}

void SwayFocusChanges::readMessages() {
    pending_.append(socket_->readAll());
    bool broken = false;
    while (std::optional<swayipc::Message> message = swayipc::takeMessage(pending_, broken)) {
        handle(message->type, message->payload);
    }
    if (broken) {
        socket_->abort();  // not sway: stop listening
        pending_.clear();
    }
}

void SwayFocusChanges::handle(quint32 type, const QByteArray& payload) {
    const QJsonObject message = QJsonDocument::fromJson(payload).object();
    if (type == swayipc::kGetTree) {
        // A focus already learnt from an event is kept; the tree only fills in an unknown one.
        if (!focused_) {
            if (std::optional<swayipc::FocusedNode> node = swayipc::focusedNode(payload)) focused_ = node->id;
        }
        return;
    }
    if (type != swayipc::kWindowEvent) return;
    const QString change = message.value(QStringLiteral("change")).toString();
    const QJsonObject container = message.value(QStringLiteral("container")).toObject();
    const qint64 id = container.value(QStringLiteral("id")).toInteger(-1);
    // A missing pid reads as 0 and so counts as another program's window.
    const bool ours = container.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid();
    if (change == QLatin1String("close")) {
        // sway hands the keyboard on to another window itself when the focused one closes.
        if (ours && focused_ == id) focusHandedOn_ = true;
        return;
    }
    if (change != QLatin1String("focus")) return;
    const bool again = focused_ == id;
    // Stored even for our own windows, or a later return to the other program would look like no
    // change.
    focused_ = id;
    if (again) return;
    // Cleared by any change of focus, reported or not. If our window 7 has the focus and closes,
    // the following focus on 12 is swallowed, while one on another program's 15 after that is
    // reported.
    const bool handedOn = std::exchange(focusHandedOn_, false);
    if (ours || handedOn) return;
    if (otherWindowFocused_) otherWindowFocused_();
}

}  // namespace quillon
