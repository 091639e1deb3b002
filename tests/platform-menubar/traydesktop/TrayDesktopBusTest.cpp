// The tray bar against the desktop's own pieces on a session bus of the test's own:
// the settings files it reads at start (a FIFO in their place must not hold it up),
// and what a status-notifier host receives of an item that shows words (a title and
// its timer): the words in the tooltip, the picture sent once. The host is the
// status_notifier_tray stand-in (watcher and host in a process of its own).
//
// Its own main: the bus must be the session bus before Qt first connects to one. The
// status-notifier icons need an X server (Qt's xcb platform); those tests skip without.
#include <gtest/gtest.h>

#include <cstdio>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/DesktopTrayBackground.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusItem.h"
#include "tests/platform-menubar/trayitem/StatusNotifierProbe.h"
#include "tests/support/FifoGuard.h"
#include "tests/support/PrivateBusTestMain.h"
#include "tests/support/ScopedEnvironment.h"

namespace quillon {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool watcherOnBus() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher); }

using test::ItemSignalCounter;
using test::toolTipTitle;

class TrayDesktopBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        if (tray.state() != QProcess::NotRunning) {
            tray.terminate();
            tray.waitForFinished(5000);
        }
    }
    bool startTray() {
        tray.start(trayProgram, {QStringLiteral("serve"), folder.filePath(QStringLiteral("items"))});
        return tray.waitForStarted(5000) && QTest::qWaitFor(watcherOnBus, 10000);
    }
    QStringList registered() const {
        QFile file(folder.filePath(QStringLiteral("items")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    QProcess tray;
    FakeTime time;
};

TEST_F(TrayDesktopBusTest, AFifoInPlaceOfASettingsFileDoesNotHoldUpTheStart) {
    test::ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    environment.set("XDG_CONFIG_HOME", folder.path().toUtf8());
    environment.set("XDG_CONFIG_DIRS", folder.filePath(QStringLiteral("none")).toUtf8());
    environment.set("GTK_THEME", QByteArray());
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("gtk-3.0"))));
    const QString channels = folder.filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml"));
    ASSERT_TRUE(QDir().mkpath(channels));
    for (const QString& path : {folder.filePath(QStringLiteral("gtk-3.0/settings.ini")),
                                channels + QStringLiteral("/xfce4-panel.xml"), channels + QStringLiteral("/xsettings.xml")}) {
        SCOPED_TRACE(path.toStdString());
        test::FifoGuard fifo(path);
        ASSERT_TRUE(fifo.made());
        DesktopTrayBackground background;
        EXPECT_FALSE(fifo.finish()) << "the start waited on the FIFO";
        EXPECT_EQ(background.look(), TrayLook::light);  // as with no file at all
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST_F(TrayDesktopBusTest, GtkThemeWinsOverTheXsettingsThemeAsInGtk) {
    test::ScopedEnvironment environment;
    environment.set("XDG_CURRENT_DESKTOP", "XFCE");
    environment.set("XDG_CONFIG_HOME", folder.path().toUtf8());
    environment.set("XDG_CONFIG_DIRS", folder.filePath(QStringLiteral("none")).toUtf8());
    const QString channels = folder.filePath(QStringLiteral("xfce4/xfconf/xfce-perchannel-xml"));
    ASSERT_TRUE(QDir().mkpath(channels));
    QFile file(channels + QStringLiteral("/xsettings.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<channel name="xsettings" version="1.0"><property name="Net" type="empty">)"
               R"(<property name="ThemeName" type="string" value="Adwaita"/></property></channel>)");
    file.close();
    environment.set("GTK_THEME", "Adwaita:dark");
    EXPECT_EQ(DesktopTrayBackground().look(), TrayLook::dark);
    environment.set("GTK_THEME", QByteArray());
    EXPECT_EQ(DesktopTrayBackground().look(), TrayLook::light);
}

TEST_F(TrayDesktopBusTest, AnItemsWordsGoToItsTooltipAtAPaceWhileItsPictureIsSentOnce) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
    ASSERT_FALSE(trayProgram.isEmpty());
    ASSERT_TRUE(startTray());
    TrayServices services;
    services.clock = &time;
    services.timers = &time;
    services.host = std::make_unique<DesktopTrayHost>();
    services.background = std::make_unique<FakeTrayBackground>();
    TrayStatusBar bar(std::move(services));
    auto* item = static_cast<TrayStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-pomodoro"),
                                                             StatusItemLength::square));
    QImage glyph(36, 36, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::black);
    glyph.setDevicePixelRatio(2);
    StatusButton* button = item->button();
    button->setToolTip(QStringLiteral("打开番茄钟"));
    const auto showTime = [&](int second) {
        const QString text = QStringLiteral("专注 24:%1").arg(59 - second, 2, 10, QLatin1Char('0'));
        // As the shell draws a ticking item: the whole line as the bar's picture, and the square form.
        button->setTitle(StatusItemTitle(QStringLiteral("  ") + text));
        button->setImage(StatusImage{glyph, true});
        button->setSquareForm(StatusSquareForm{QStringLiteral("pomodoro-glyph"), true, [glyph](int) { return glyph; }, text});
        return text;
    };
    showTime(0);
    time.advance(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return registered().size() == 1; }, 10000));
    const QString service = registered().constFirst();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolTipTitle(service).startsWith(QStringLiteral("专注 24:59")); }, 5000))
        << toolTipTitle(service).toStdString();

    ItemSignalCounter icons(busAddress, QStringLiteral("NewIcon"));
    ItemSignalCounter toolTips(busAddress, QStringLiteral("NewToolTip"));
    // Half a minute of a ticking timer: the words reach the host every ten seconds (a host
    // such as Plasma reads the whole item again for each), the picture never again.
    QString text;
    for (int second = 1; second <= 30; ++second) {
        text = showTime(second);
        time.advance(1);
        QCoreApplication::processEvents();
    }
    // The last words are not lost: they follow within the pace.
    time.advance(tray::TrayIconPacer::wordsInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolTipTitle(service) == text + QStringLiteral("\n打开番茄钟"); }, 5000))
        << toolTipTitle(service).toStdString();
    ASSERT_TRUE(toolTips.caughtUpWith(service) && icons.caughtUpWith(service)) << "the item did not answer the counters";
    EXPECT_GE(toolTips.count(), 3);
    EXPECT_LE(toolTips.count(), 4);
    EXPECT_EQ(icons.count(), 0);
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    quillon::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    return quillon::test::runOnPrivateSessionBus(argc, argv, quillon::busAddress);
}

