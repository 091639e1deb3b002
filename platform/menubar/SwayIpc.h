#pragma once
// sway's IPC socket (the path in SWAYSOCK), which speaks i3's framing: "i3-ipc", the
// payload's length and the message type (both in the host's byte order), the payload.
#include <QByteArray>
#include <QList>
#include <QJsonObject>
#include <QRect>
#include <QString>
#include <optional>

namespace quillon::swayipc {

inline constexpr quint32 kRunCommand = 0;
inline constexpr quint32 kGetWorkspaces = 1;
inline constexpr quint32 kSubscribe = 2;
inline constexpr quint32 kGetOutputs = 3;
inline constexpr quint32 kGetTree = 4;
inline constexpr quint32 kWindowEvent = 0x80000003;

// SWAYSOCK, empty when sway does not run this session.
QString socketPath();

QByteArray message(quint32 type, const QByteArray& payload);

struct Message {
    quint32 type = 0;
    QByteArray payload;
};
// Takes the first whole message off `buffer`; none while it is incomplete. Sets
// `broken` when the bytes are not sway's, or announce a message larger than any sway
// sends (4 MiB; the connection is then of no use).
std::optional<Message> takeMessage(QByteArray& buffer, bool& broken);

// The focused node of a GET_TREE answer (searched depth first): its id, and the pid of
// the program whose window it is (none for a workspace or an output).
struct FocusedNode {
    qint64 id = -1;
    std::optional<qint64> pid;
};
std::optional<FocusedNode> focusedNode(const QByteArray& treePayload);

// A node's "rect" (an output's, a workspace's, a window's) in the layout's coordinates.
QRect rectOf(const QJsonObject& node);
// The visible workspaces' rectangles in a GET_WORKSPACES answer (see SwayUsableAreas).
QList<QRect> visibleWorkspaceAreas(const QByteArray& payload);

}  // namespace quillon::swayipc
