// The room sway's bars leave, asked of sway's socket without the app's thread ever
// waiting on it: against a stand-in on a thread of its own that answers at once, in
// pieces, or one byte every 50 ms of an answer announced as 1 MiB.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/menubar/SwayUsableAreas.h"
#include "tests/platform-menubar/SwayStandIn.h"
#include "tests/platform-menubar/TrayTestRig.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

using namespace std::chrono_literals;

const QByteArray kWorkspaces = R"([
    {"name":"1","output":"HEADLESS-1","visible":true,"rect":{"x":0,"y":30,"width":1440,"height":870}},
    {"name":"2","output":"HEADLESS-1","visible":false,"rect":{"x":0,"y":0,"width":1440,"height":900}},
    {"name":"3","output":"HDMI-A-1","visible":true,"rect":{"x":1440,"y":0,"width":1920,"height":1054}}])";

// Runs the event loop until `done` and reports the longest stretch the loop was held.
template <typename Done>
qint64 longestStallUntil(Done done, int timeoutMilliseconds) {
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
    });
    ticks.start();
    EXPECT_TRUE(QTest::qWaitFor(done, timeoutMilliseconds));
    return std::max(longest, sinceTick.elapsed());
}

class SwayUsableAreasTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("SWAYSOCK", path().toLocal8Bit()); }
    QString path() const { return folder.file(QStringLiteral("sway-ipc.sock")); }

    test::TempFolder folder;
    test::ScopedEnvironment environment;
};

TEST_F(SwayUsableAreasTest, TheVisibleWorkspacesRectanglesArriveFromTheEventLoop) {
    // Seven bytes at a time: the answer is read whole however it arrives.
    test::SwayStandIn sway(path(), [](const auto&) { return test::swayMessage(1, kWorkspaces); }, 7, 1ms);
    ASSERT_TRUE(sway.listens());
    SwayUsableAreas areas;
    QSignalSpy changed(&areas, &SwayUsableAreas::changed);
    areas.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 5000));
    EXPECT_EQ(areas.areas(), (QList<QRect>{QRect(0, 30, 1440, 870), QRect(1440, 0, 1920, 1054)}));
    ASSERT_EQ(sway.requests().size(), 1);
    EXPECT_EQ(sway.requests().front().type, 1u);
    EXPECT_TRUE(sway.requests().front().payload.isEmpty());

    // Asked again within the second: nothing goes out; the same answer later changes nothing.
    areas.refresh();
    EXPECT_FALSE(areas.isAsking());
    QTest::qWait(1100);
    areas.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !areas.isAsking(); }, 5000));
    EXPECT_EQ(sway.connections(), 2);
    EXPECT_EQ(changed.count(), 1);

    environment.set("SWAYSOCK", folder.file(QStringLiteral("nobody.sock")).toLocal8Bit());
    SwayUsableAreas nobody;
    nobody.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !nobody.isAsking(); }, 5000));
    EXPECT_TRUE(nobody.areas().isEmpty());
}

TEST_F(SwayUsableAreasTest, APeerThatTricklesAHugeAnswerHoldsNothingAndIsDroppedAtTheDeadline) {
    // An answer announced as 1 MiB, one byte every 50 ms (14 hours in all).
    const QByteArray huge = test::swayMessage(1, QByteArray(1024 * 1024, ' '));
    test::SwayStandIn sway(path(), [&](const auto&) { return huge; }, 1, 50ms);
    ASSERT_TRUE(sway.listens());
    SwayUsableAreas areas;
    QSignalSpy changed(&areas, &SwayUsableAreas::changed);
    QElapsedTimer asked;
    asked.start();
    areas.refresh();
    EXPECT_LT(asked.elapsed(), SwayUsableAreas::kAnswerDeadlineMilliseconds / 2) << "refresh() waited on the peer";
    EXPECT_TRUE(areas.isAsking());
    const qint64 stall = longestStallUntil([&] { return !areas.isAsking(); }, 10000);
    // The whole answer had one deadline, and the loop ran all along.
    EXPECT_LT(asked.elapsed(), SwayUsableAreas::kAnswerDeadlineMilliseconds + 3000);
    EXPECT_LT(stall, SwayUsableAreas::kAnswerDeadlineMilliseconds / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return sway.sawHangUp(); }, 5000)) << "the connection stayed open";
    EXPECT_TRUE(areas.areas().isEmpty());
    EXPECT_EQ(changed.count(), 0);
}

// The tray bar under such a peer: its screens come at once, from Qt alone.
TEST_F(SwayUsableAreasTest, TheTrayBarsScreensNeverWaitOnAPeerThatTrickles) {
    const QByteArray huge = test::swayMessage(1, QByteArray(1024 * 1024, ' '));
    test::SwayStandIn sway(path(), [&](const auto&) { return huge; }, 1, 50ms);
    ASSERT_TRUE(sway.listens());
    test::TrayRig rig;
    QElapsedTimer asked;
    asked.start();
    for (int frame = 0; frame < 30; ++frame) rig.bar.screens();
    QCoreApplication::processEvents();
    for (int frame = 0; frame < 30; ++frame) rig.bar.screens();
    EXPECT_LT(asked.elapsed(), SwayUsableAreas::kAnswerDeadlineMilliseconds / 2);
    EXPECT_EQ(rig.bar.screens().size(), QGuiApplication::screens().size());
}

}  // namespace
}  // namespace quillon
