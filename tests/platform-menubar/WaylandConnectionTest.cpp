// The app's own Wayland connection never waits on the compositor and survives one that
// misbehaves: against stand-ins on a local socket that hang up, say what no compositor
// says, or never answer at all.
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/menubar/WaylandConnection.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

enum class Peer { hangsUp, talksNonsense, staysSilent };

struct PeerCase {
    const char* name;
    Peer peer;
};

TEST(WaylandConnectionTest, WithoutADisplayThereIsNoConnection) {
    test::ScopedEnvironment environment;
    environment.set("WAYLAND_DISPLAY", QByteArray());
    WaylandConnection connection(nullptr);
    EXPECT_FALSE(connection.open());
    EXPECT_FALSE(connection.isOpen());
}

TEST(WaylandConnectionTest, ACompositorThatMisbehavesOnlyEndsTheConnection) {
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    const QString path = folder.file(QStringLiteral("wayland-test"));
    environment.set("WAYLAND_DISPLAY", path.toLocal8Bit());  // a path of its own
    const PeerCase cases[] = {
        {"a compositor that hangs up", Peer::hangsUp},
        {"a peer that talks nonsense", Peer::talksNonsense},
        {"a compositor that never answers", Peer::staysSilent},
    };
    for (const PeerCase& c : cases) {
        QLocalServer server;
        QLocalServer::removeServer(path);
        ASSERT_TRUE(server.listen(path)) << c.name;
        QList<QLocalSocket*> peers;
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* peer = server.nextPendingConnection()) {
                peers.append(peer);
                if (c.peer == Peer::hangsUp) peer->abort();
                // An event of the display that the protocol does not have (opcode 9).
                if (c.peer == Peer::talksNonsense) peer->write(QByteArray("\x01\x00\x00\x00\x09\x00\x08\x00", 8));
            }
        });

        WaylandConnection connection(nullptr);
        QSignalSpy lost(&connection, &WaylandConnection::lost);
        QSignalSpy ready(&connection, &WaylandConnection::ready);
        ASSERT_TRUE(connection.open()) << c.name;  // the connection itself is the socket's
        ASSERT_TRUE(QTest::qWaitFor([&] { return !peers.isEmpty(); }, 5000)) << c.name;
        if (c.peer == Peer::staysSilent) {
            // Nothing waited on it (this line ran): the connection is simply not ready.
            EXPECT_TRUE(connection.isOpen()) << c.name;
            EXPECT_TRUE(lost.isEmpty()) << c.name;
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !lost.isEmpty(); }, 5000)) << c.name;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !connection.isOpen(); }, 5000)) << c.name;
            EXPECT_EQ(lost.count(), 1) << c.name;
        }
        EXPECT_TRUE(ready.isEmpty()) << c.name;
        EXPECT_FALSE(connection.isReady()) << c.name;
    }
}

}  // namespace
}  // namespace quillon
