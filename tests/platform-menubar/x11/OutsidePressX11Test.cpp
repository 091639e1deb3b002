// Presses elsewhere on a real X server with no window manager (plain Xvfb): a click
// on the desktop or in another program's window reaches the other-application
// monitor, a click on our own window stays the local monitor's, and turning the
// wheel is no press. The clicks are real ones, made with xdotool.
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/menubar/EventMonitors.h"

using namespace quillon;

namespace {

bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

void clickAt(int x, int y, int button = 1) {
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                         QString::number(button)}));
}

}  // namespace

TEST(OutsidePressX11Test, PressesOnTheDesktopAndInAnotherProgramAreSeenWithoutAWindowManager) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    QtEventMonitors monitors;
    ASSERT_TRUE(monitors.seesPressesElsewhere());
    int elsewhere = 0;
    int local = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });
    monitors.addLocalMouseDownMonitor([&](const MonitoredEvent&) {
        ++local;
        return false;
    });

    QWidget ours(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    ours.setGeometry(100, 100, 200, 150);
    ours.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours));

    clickAt(200, 170);
    ASSERT_TRUE(QTest::qWaitFor([&] { return local == 1; }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(elsewhere, 0) << "a click on our own window";

    clickAt(900, 600);  // the bare desktop
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere == 1; }, 5000));

    QProcess other;
    if (!QStandardPaths::findExecutable(QStringLiteral("xev")).isEmpty()) {
        other.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("200x200+600+100")});
        ASSERT_TRUE(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                             QStringLiteral("--name"), QStringLiteral("Event Tester")}));
        clickAt(700, 200);  // inside the other program's window
        ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere == 2; }, 5000));
        other.kill();
        other.waitForFinished(5000);
    }
    const int before = elsewhere;
    clickAt(900, 600, 4);  // a wheel turn
    QTest::qWait(200);
    EXPECT_EQ(elsewhere, before);
    EXPECT_EQ(local, 1);
}
