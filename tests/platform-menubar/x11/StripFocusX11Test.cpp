// The strip under a window manager that hands the keyboard to the windows that take it
// (xfwm4 as Xfce runs it: new windows get the focus, a click gives it): another
// program's window keeps the keyboard while the strip shows and when it is clicked.
// A suite of its own, since the window manager would take over the other X11 tests'
// server; xfwm4 comes with scripts/packages.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripX11.h"
#include "tests/platform-menubar/x11/XClient.h"
#include "tests/support/PrivateSessionBus.h"

namespace quillon {
namespace {

class StripFocusX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!strip::runsOnX11()) GTEST_SKIP() << "needs an X11 display: run under xvfb-run";
        ASSERT_TRUE(client.ok());
        const QString xfwm4 = QStandardPaths::findExecutable(QStringLiteral("xfwm4"));
        ASSERT_FALSE(xfwm4.isEmpty()) << "xfwm4 is missing (scripts/packages.txt)";
        // It reads its settings over a session bus: one of our own, with nothing on it,
        // so it runs with its defaults (click to focus, new windows focused).
        QString reason;
        ASSERT_TRUE(bus.start(&reason)) << reason.toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        environment.remove(QStringLiteral("SESSION_MANAGER"));
        windowManager.setProcessEnvironment(environment);
        windowManager.setProcessChannelMode(QProcess::MergedChannels);
        windowManager.start(xfwm4, {QStringLiteral("--compositor=off")});
        ASSERT_TRUE(windowManager.waitForStarted(30000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return windowManagerRuns(); }, 60000))
            << "xfwm4 did not start: " << windowManager.readAll().toStdString();
    }
    void TearDown() override {
        bar.reset();
        windowManager.terminate();
        windowManager.waitForFinished(10000);
    }

    // The window manager names a window of its own on the root window, and that window names itself.
    bool windowManagerRuns() const {
        const std::vector<quint32> named = client.property(client.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
        return named.size() == 1 &&
               client.property(named[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW) == named;
    }
    // A click of the first button at `point` (root coordinates), as a user's.
    static bool click(QPoint point) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(point.x()),
                                                  QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
        return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
    }
    bool managed(xcb_window_t window) const {
        const std::vector<quint32> clients = client.property(client.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW);
        return std::find(clients.begin(), clients.end(), window) != clients.end();
    }

    XClient client;
    test::PrivateSessionBus bus;
    QProcess windowManager;
    std::unique_ptr<StripStatusBar> bar;
};

TEST_F(StripFocusX11Test, AnotherProgramKeepsTheKeyboardWhileTheStripShowsAndIsClicked) {
    // The window manager gives the keyboard to a window that takes it as it shows. (One
    // shown while xfwm4 still starts up may miss it, its request overtaken by the window
    // manager's own: then another window is shown.)
    xcb_window_t editor = XCB_WINDOW_NONE;
    QElapsedTimer sinceShown;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (editor != XCB_WINDOW_NONE && client.inputFocus() == editor) return true;
            if (editor == XCB_WINDOW_NONE || sinceShown.elapsed() > 3000) {
                if (editor != XCB_WINDOW_NONE) client.destroyWindow(editor);
                editor = client.makeInputWindow(QRect(100, 200, 400, 300));
                sinceShown.start();
            }
            return false;
        },
        60000))
        << "xfwm4 did not give the keyboard to a window that takes it (the focus: " << client.inputFocus()
        << ", the window: " << editor << "); xfwm4 "
        << (windowManager.state() == QProcess::Running ? "runs" : "has ended") << " and said: "
        << windowManager.readAll().toStdString();

    bar = std::make_unique<StripStatusBar>(StripOptions{QString()});
    StatusItem* app = bar->createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* todo = bar->createItem(QStringLiteral("QuillonModule-todo"), 60);
    int clicks = 0;
    for (StatusItem* item : {app, todo}) {
        QObject::connect(item->button(), &StatusButton::clicked, [&clicks](const StatusClick&) { ++clicks; });
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->stripWindow()));
    const auto strip = xcb_window_t(bar->stripWindow()->winId());
    // Shown: once the window manager has taken the strip in, the focus is still the editor's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return managed(strip); }, 30000)) << "xfwm4 never managed the strip";
    EXPECT_EQ(client.inputFocus(), editor);

    // Clicked: the window manager sees the press first (its click-to-focus grab), then lets
    // it through to the strip; once the strip has the click, the focus is still the editor's.
    ASSERT_TRUE(click(client.rootGeometry(strip).center())) << "xdotool could not click";
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }, 30000)) << "the click never reached the strip";
    // Whatever the app did with the click has reached the server.
    QCoreApplication::processEvents();
    QGuiApplication::sync();
    EXPECT_EQ(client.inputFocus(), editor);
    EXPECT_NE(QGuiApplication::focusWindow(), bar->stripWindow()->windowHandle());
}

}  // namespace
}  // namespace quillon
