// A panel under sway on a real X server, with sway's socket played by a stand-in: where
// sway is told the panel goes before it maps, and that while it is shown only sway moves
// it (sway puts a floating window that asks the X server for a size or place in the
// middle of the screen).
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <xcb/xcb.h>

#include "platform/menubar/SwayWindowPlacement.h"
#include "shell/panel/MenuBarPanelWindow.h"
#include "tests/platform-menubar/SwayStandIn.h"
#include "tests/platform-menubar/x11/XClient.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

class SwayPlacedPanelTest : public ::testing::Test {
protected:
    void SetUp() override { environment.set("SWAYSOCK", path().toLocal8Bit()); }
    QString path() const { return folder.file(QStringLiteral("sway-ipc.sock")); }
    // The commands sway was sent, in order.
    static QStringList commands(const test::SwayStandIn& sway) {
        QStringList sent;
        for (const auto& request : sway.requests()) {
            if (request.type == 0) sent << QString::fromUtf8(request.payload);
        }
        return sent;
    }

    test::TempFolder folder;
    test::ScopedEnvironment environment;
};

// sway puts a window that maps, and a shown floating window that asks the X server for
// another size or place, in the middle of the screen. So before the panel maps, sway holds
// a rule that puts it in place as it maps (given before show() returns, with no turn of
// the event loop: it is in sway's socket ahead of the map); while shown, the window never
// asks the X server for another geometry itself: sway is told, and moves it.
TEST_F(SwayPlacedPanelTest, SwayHoldsThePanelsPlaceBeforeItMapsAndAloneMovesItWhileShown) {
    test::SwayStandIn sway(path(), [](const auto&) { return test::swayMessage(0, R"([{"success":true}])"); });
    ASSERT_TRUE(sway.listens());
    MenuBarPanelWindow window(PanelWindowKind::swayPlaced);
    window.setFrame(QRectF(1000, 30, 400, 300));
    const QString id = QString::number(quint64(window.winId()));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString rule = QStringLiteral("for_window [id=%1 pid=%2] \"floating enable, border none, "
                                        "move absolute position 1000 px 30 px, nop showing ").arg(id, pid);
    // The rules given so far, in order.
    const auto rules = [&] {
        QStringList given;
        for (const QString& command : commands(sway)) {
            if (command.startsWith(QStringLiteral("for_window"))) given << command;
        }
        return given;
    };
    QTest::qWait(100);  // connected meanwhile, as the app's panels are long before they open
    window.show();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the event loop stands still
    ASSERT_FALSE(commands(sway).isEmpty()) << "nothing reached sway before the window was mapped";
    EXPECT_TRUE(commands(sway).front().startsWith(rule)) << commands(sway).front().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect mapped = window.geometry();
    EXPECT_EQ(mapped, QRect(1000, 30, 400, 300));

    // Grown while shown: sway is asked, and the X window is left for sway to size (this
    // stand-in never does).
    window.setFrame(QRectF(1000, 30, 400, 420));
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands(sway).back().endsWith(QStringLiteral("height 420 px, move absolute position 1000 px 30 px")); }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(window.geometry(), mapped) << "the shown panel asked the X server for a new size itself";

    // Closed and opened again at the same place: sway runs a rule once per window and keeps
    // one copy of equal rules, so the map gets a rule of its own, unlike the first.
    window.hide();
    window.show();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(rules().size(), 2) << "the second map had no rule before it";
    EXPECT_TRUE(rules().back().startsWith(rule)) << rules().back().toStdString();
    EXPECT_NE(rules().back(), rules().front());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Opened elsewhere: a new rule, before the map.
    window.hide();
    window.setFrame(QRectF(700, 30, 400, 300));
    window.show();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(rules().size(), 3) << commands(sway).join('\n').toStdString();
    EXPECT_TRUE(rules().back().startsWith(QString(rule).replace(QStringLiteral("1000 px"), QStringLiteral("700 px"))))
        << rules().back().toStdString();
    window.hide();
}

// Where sway leaves the shown panel somewhere else (its own configure of the window said
// so), sway is asked again to put it back, a few times at most; where sway never places
// it at all, the window asks for its place itself.
TEST_F(SwayPlacedPanelTest, APanelSwayLeftElsewhereIsPutBackAndOneSwayNeverPlacesPlacesItself) {
    std::atomic<bool> places{true};
    test::SwayStandIn sway(path(), [&](const auto&) {
        return places ? test::swayMessage(0, R"([{"success":true}])")
                      : test::swayMessage(0, R"([{"success":false,"error":"No matching node."}])");
    });
    ASSERT_TRUE(sway.listens());
    MenuBarPanelWindow window(PanelWindowKind::swayPlaced);
    window.setFrame(QRectF(1000, 30, 400, 300));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString wanted = SwayWindowPlacement::command(quint64(window.winId()), QRect(1000, 30, 400, 300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands(sway).contains(wanted); }, 5000));
    QTest::qWait(200);
    const auto asked = [&] { return commands(sway).count(wanted); };
    const int before = asked();

    // sway moves it to the middle of the screen (as it does with a window that asks for a size).
    XClient other;
    ASSERT_TRUE(other.ok());
    other.moveResize(xcb_window_t(window.winId()), QRect(520, 300, 400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked() > before; }, 5000)) << "sway was not asked to put it back";
    // This stand-in never moves it: sway is asked a few times, not for ever.
    QTest::qWait(500);
    EXPECT_LE(asked(), before + MenuBarPanelWindow::kSwayCorrections);

    // A new place that sway never takes: after its attempts the window asks for it itself.
    places = false;
    window.setFrame(QRectF(900, 30, 400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.geometry() == QRect(900, 30, 400, 300); }, 5000))
        << "a panel sway never placed stayed at " << window.geometry().x() << "," << window.geometry().y();
    window.hide();
}

}  // namespace
}  // namespace quillon
