// Focus changes told by sway's IPC socket, against a stand-in for sway on a real local
// socket: a click that gives another program's window the keyboard counts; focus given
// back to the window that had it, or to one of ours, does not.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/menubar/SwayFocusChanges.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

QByteArray ipcMessage(quint32 type, const QByteArray& payload) {
    QByteArray message("i3-ipc");
    const quint32 length = quint32(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    return message + payload;
}

QByteArray focusEvent(qint64 id, qint64 pid) {
    const QJsonObject container{{"id", id}, {"pid", pid}, {"focused", true}};
    return ipcMessage(0x80000003, QJsonDocument(QJsonObject{{"change", "focus"}, {"container", container}}).toJson());
}

class SwayFocusChangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(folder.file(QStringLiteral("sway-ipc.sock"))));
        environment.set("SWAYSOCK", folder.file(QStringLiteral("sway-ipc.sock")).toLocal8Bit());
    }

    // Accepts the app's connection and reads its two requests: the tree, then the subscription.
    QLocalSocket* accept(SwayFocusChanges& changes) {
        EXPECT_TRUE(changes.isConnected());
        if (!server.hasPendingConnections()) EXPECT_TRUE(server.waitForNewConnection(2000));
        QLocalSocket* peer = server.nextPendingConnection();
        if (!peer) return nullptr;
        const QByteArray expected = ipcMessage(4, {}) + ipcMessage(2, "[\"window\"]");
        EXPECT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= expected.size(); }, 2000));
        EXPECT_EQ(peer->readAll(), expected);
        return peer;
    }

    // Sends `bytes` (small enough to be in the socket once flushed) and lets the app read them.
    static void deliver(QLocalSocket* peer, const QByteArray& bytes) {
        peer->write(bytes);
        ASSERT_TRUE(peer->flush() || bytes.isEmpty());
        ASSERT_EQ(peer->bytesToWrite(), 0);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    test::TempFolder folder;
    test::ScopedEnvironment environment;
    QLocalServer server;
};

TEST_F(SwayFocusChangesTest, AnotherProgramsWindowTakingTheKeyboardIsReported) {
    int reported = 0;
    SwayFocusChanges changes([&] { ++reported; });
    QLocalSocket* peer = accept(changes);
    ASSERT_NE(peer, nullptr);
    const QJsonObject terminal{{"id", 7}, {"focused", true}};
    const QJsonObject tree{{"id", 1}, {"focused", false},
                           {"nodes", QJsonArray{QJsonObject{{"id", 3}, {"nodes", QJsonArray{terminal}}}}}};
    deliver(peer, ipcMessage(4, QJsonDocument(tree).toJson()) + ipcMessage(2, "{\"success\":true}"));

    const qint64 ours = QCoreApplication::applicationPid();
    const struct {
        const char* what;
        QByteArray bytes;
        int reported;
    } steps[] = {
        {"the window that had the focus gets it back (a panel closed)", focusEvent(7, 4242), 0},
        {"another program's window", focusEvent(9, 4243), 1},
        {"one of ours", focusEvent(11, ours), 1},
        {"a title change", ipcMessage(0x80000003, R"({"change":"title","container":{"id":12,"pid":1}})"), 1},
        {"back to the terminal", focusEvent(7, 4242), 2},
    };
    for (const auto& step : steps) {
        deliver(peer, step.bytes);
        EXPECT_EQ(reported, step.reported) << step.what;
    }
    // A message that arrives in pieces is read whole.
    const QByteArray split = focusEvent(13, 4244);
    deliver(peer, split.left(5));
    deliver(peer, split.mid(5, 9));
    EXPECT_EQ(reported, 2);
    deliver(peer, split.mid(14));
    EXPECT_EQ(reported, 3);
}

// A panel is a window sway focuses: a click back into the window that had the keyboard
// before it is a change of focus and is reported; the focus sway hands on by itself when
// the focused panel closes (as another panel opens) is not.
TEST_F(SwayFocusChangesTest, AClickBackIntoThePreviousWindowCountsAndAPanelClosingDoesNot) {
    int reported = 0;
    SwayFocusChanges changes([&] { ++reported; });
    QLocalSocket* peer = accept(changes);
    ASSERT_NE(peer, nullptr);
    const QJsonObject tree{{"id", 1}, {"nodes", QJsonArray{QJsonObject{{"id", 7}, {"focused", true}}}}};
    deliver(peer, ipcMessage(4, QJsonDocument(tree).toJson()) + ipcMessage(2, "{\"success\":true}"));
    const qint64 ours = QCoreApplication::applicationPid();
    const auto closed = [](qint64 id, qint64 pid) {
        const QJsonObject container{{"id", id}, {"pid", pid}};
        return ipcMessage(0x80000003, QJsonDocument(QJsonObject{{"change", "close"}, {"container", container}}).toJson());
    };
    const struct {
        const char* what;
        QByteArray bytes;
        int reported;
    } steps[] = {
        {"a panel opens and sway focuses it", focusEvent(20, ours), 0},
        {"a click back into the terminal", focusEvent(7, 4242), 1},
        {"the panel opens again", focusEvent(20, ours), 1},
        {"it closes as another opens: sway hands the keyboard back", closed(20, ours) + focusEvent(7, 4242), 1},
        {"the other panel takes it", focusEvent(21, ours), 1},
        {"another program's window that was not focused closes", closed(30, 4243), 1},
        {"a click on another program's window", focusEvent(9, 4243), 2},
    };
    for (const auto& step : steps) {
        deliver(peer, step.bytes);
        EXPECT_EQ(reported, step.reported) << step.what;
    }
}

TEST_F(SwayFocusChangesTest, NothingWithoutSwayOrFromAPeerThatIsNotSway) {
    {
        test::ScopedEnvironment noSway;
        noSway.set("SWAYSOCK", "");
        SwayFocusChanges changes([] {});
        EXPECT_FALSE(changes.isConnected());
    }
    int reported = 0;
    SwayFocusChanges changes([&] { ++reported; });
    QLocalSocket* peer = accept(changes);
    ASSERT_NE(peer, nullptr);
    deliver(peer, QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") + focusEvent(9, 4243));
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(changes.isConnected());
}

}  // namespace
}  // namespace quillon
