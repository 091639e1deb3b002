#include "platform/menubar/SwayFocusChanges.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <cstring>

namespace quillon {

namespace {

// i3's IPC framing, which sway speaks: "i3-ipc", the payload's length, the message type
// (both in the host's byte order), the payload.
constexpr char kMagic[] = "i3-ipc";
constexpr int kMagicLength = 6;
constexpr int kHeaderLength = kMagicLength + 8;
constexpr quint32 kGetTree = 4;
constexpr quint32 kSubscribe = 2;
constexpr quint32 kWindowEvent = 0x80000003;
constexpr qsizetype kLongestMessage = 64 * 1024 * 1024;

// The id of the focused node in a tree, searched depth first.
std::optional<qint64> focusedIn(const QJsonObject& node) {
    if (node.value(QStringLiteral("focused")).toBool()) return node.value(QStringLiteral("id")).toInteger();
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<qint64> found = focusedIn(child.toObject())) return found;
        }
    }
    return std::nullopt;
}

}  // namespace

SwayFocusChanges::SwayFocusChanges(std::function<void()> otherWindowFocused, QObject* parent)
    : QObject(parent), otherWindowFocused_(std::move(otherWindowFocused)) {
    const QString path = qEnvironmentVariable("SWAYSOCK");
    if (path.isEmpty()) return;
    socket_ = new QLocalSocket(this);
    connect(socket_, &QLocalSocket::readyRead, this, &SwayFocusChanges::readMessages);
    socket_->connectToServer(path);
    if (!socket_->waitForConnected(1000)) {
        delete socket_;
        socket_ = nullptr;
        return;
    }
    send(kGetTree, {});
    send(kSubscribe, QByteArrayLiteral("[\"window\"]"));
}

SwayFocusChanges::~SwayFocusChanges() = default;

bool SwayFocusChanges::isConnected() const {
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

void SwayFocusChanges::send(quint32 type, const QByteArray& payload) {
    QByteArray message(kMagic, kMagicLength);
    const quint32 length = quint32(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    message.append(payload);
    socket_->write(message);
    socket_->flush();
}

void SwayFocusChanges::readMessages() {
    pending_.append(socket_->readAll());
    while (pending_.size() >= kHeaderLength) {
        if (std::memcmp(pending_.constData(), kMagic, kMagicLength) != 0) {
            socket_->abort();  // not sway: stop listening
            pending_.clear();
            return;
        }
        quint32 length = 0;
        quint32 type = 0;
        std::memcpy(&length, pending_.constData() + kMagicLength, 4);
        std::memcpy(&type, pending_.constData() + kMagicLength + 4, 4);
        if (qsizetype(length) > kLongestMessage) {
            socket_->abort();
            pending_.clear();
            return;
        }
        if (pending_.size() < kHeaderLength + qsizetype(length)) return;
        const QByteArray payload = pending_.mid(kHeaderLength, length);
        pending_.remove(0, kHeaderLength + length);
        handle(type, payload);
    }
}

void SwayFocusChanges::handle(quint32 type, const QByteArray& payload) {
    const QJsonObject message = QJsonDocument::fromJson(payload).object();
    if (type == kGetTree) {
        if (!focused_) focused_ = focusedIn(message);
        return;
    }
    if (type != kWindowEvent || message.value(QStringLiteral("change")).toString() != QLatin1String("focus")) return;
    const QJsonObject container = message.value(QStringLiteral("container")).toObject();
    const qint64 id = container.value(QStringLiteral("id")).toInteger(-1);
    const bool again = focused_ == id;
    focused_ = id;
    if (again) return;
    if (container.value(QStringLiteral("pid")).toInteger() == QCoreApplication::applicationPid()) return;
    if (otherWindowFocused_) otherWindowFocused_();
}

}  // namespace quillon
