/*
 * Frames requests for sway's socket, cuts whole messages out of a receive buffer, and picks the
 * focused node and rectangles out of sway's JSON. Nothing is kept between calls: the caller owns
 * the buffer, appends what it reads and offers it again until a message comes out or the stream
 * proves broken. Payloads that do not parse become an empty object or array, so the readers return
 * none or an empty list instead of failing.
 */
#include "platform/menubar/SwayIpc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

namespace quillon::swayipc {

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr int kMagicLength = 6;
// 14 bytes: 6 of magic, then 4 of length and 4 of type. kMagicLength leaves out the literal's
// closing NUL, which sizeof would count.
constexpr int kHeaderLength = kMagicLength + 8;
// A busy desktop's whole tree is a few hundred kilobytes (about 1 kB a window). Anything
// larger is refused as soon as its header announces it, unread: parsing tens of
// megabytes would hold the app's thread for a second at every click.
constexpr quint32 kLongestMessage = 4 * 1024 * 1024;

std::optional<FocusedNode> focusedIn(const QJsonObject& node, int depth) {
    if (depth > 256) return std::nullopt;  // no real layout nests so deep
    if (node.value(QStringLiteral("focused")).toBool()) {
        FocusedNode found;
        found.id = node.value(QStringLiteral("id")).toInteger(-1);
        const QJsonValue pid = node.value(QStringLiteral("pid"));
        if (pid.isDouble()) found.pid = pid.toInteger();
        return found;
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<FocusedNode> found = focusedIn(child.toObject(), depth + 1)) return found;
        }
    }
    return std::nullopt;
}

}  // namespace

QString socketPath() {
    return qEnvironmentVariable("SWAYSOCK");
}

QByteArray message(quint32 type, const QByteArray& payload) {
    QByteArray bytes(kMagic, kMagicLength);
    const quint32 length = quint32(payload.size());
    bytes.append(reinterpret_cast<const char*>(&length), 4);
    bytes.append(reinterpret_cast<const char*>(&type), 4);
    return bytes + payload;
}

std::optional<Message> takeMessage(QByteArray& buffer, bool& broken) {
    broken = false;
    if (buffer.size() < kHeaderLength) return std::nullopt;
    quint32 length = 0;
    Message taken;
    // Copied rather than cast: offsets 6 and 10 are not aligned for a quint32.
    std::memcpy(&length, buffer.constData() + kMagicLength, 4);
    std::memcpy(&taken.type, buffer.constData() + kMagicLength + 4, 4);
    if (std::memcmp(buffer.constData(), kMagic, kMagicLength) != 0 || length > kLongestMessage) {
        broken = true;
        return std::nullopt;
    }
    // With a length of 20 the message is whole at 34 bytes; at 30 nothing is taken, and the next
    // call reads the same header again.
    if (buffer.size() < kHeaderLength + qsizetype(length)) return std::nullopt;
    taken.payload = buffer.mid(kHeaderLength, length);
    // Bytes past this message stay, being the start of the next one.
    buffer.remove(0, kHeaderLength + length);
    return taken;
}

std::optional<FocusedNode> focusedNode(const QByteArray& treePayload) {
    return focusedIn(QJsonDocument::fromJson(treePayload).object(), 0);
}

QRect rectOf(const QJsonObject& node) {
    const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                 rect.value(QStringLiteral("width")).toInt(), rect.value(QStringLiteral("height")).toInt());
}

QList<QRect> visibleWorkspaceAreas(const QByteArray& payload) {
    QList<QRect> areas;
    for (const QJsonValue& value : QJsonDocument::fromJson(payload).array()) {
        const QJsonObject workspace = value.toObject();
        if (workspace.value(QStringLiteral("visible")).toBool()) areas.append(rectOf(workspace));
    }
    return areas;
}

}  // namespace quillon::swayipc
