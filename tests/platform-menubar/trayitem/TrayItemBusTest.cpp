// The tray's status-notifier items as a host meets them, on a session bus of the test's
// own with the status_notifier_tray stand-in as the desktop's watcher: each item's Title
// carries its live words (at the tooltip's pace) while everything else of Qt's item still
// answers, and a host that registers with the watcher gets every icon anew in Menu Bar
// order. Its own main: the bus must be the session bus before Qt first connects to one.
// The status-notifier icons need an X server (Qt's xcb platform); the tests skip without.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/menubar/tray/TrayStatusItem.h"
#include "tests/platform-menubar/trayitem/StatusNotifierProbe.h"
#include "tests/support/PrivateBusTestMain.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

QString busAddress;
QString trayProgram;

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

bool watcherOnBus() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcher); }

QImage glyph(Qt::GlobalColor colour) {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setDevicePixelRatio(2);
    return image;
}

class TrayItemBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (busAddress.isEmpty()) GTEST_SKIP() << "no private session bus (dbus-daemon missing)";
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "no X server";
        ASSERT_FALSE(trayProgram.isEmpty());
        ASSERT_TRUE(folder.isValid());
        // The watcher's program name tells the desktop: a copy under another name plays another.
        QString program = trayProgram;
        if (!watcherProgramName().isEmpty()) {
            program = folder.filePath(watcherProgramName());
            ASSERT_TRUE(QFile::copy(trayProgram, program));
        }
        tray.start(program, {QStringLiteral("serve"), folder.filePath(QStringLiteral("items"))});
        ASSERT_TRUE(tray.waitForStarted(5000) && QTest::qWaitFor(watcherOnBus, 10000));
        auto ownHost = std::make_unique<DesktopTrayHost>();
        host = ownHost.get();
        TrayServices services;
        services.clock = &time;
        services.timers = &time;
        services.host = std::move(ownHost);
        services.background = std::make_unique<FakeTrayBackground>();
        bar = std::make_unique<TrayStatusBar>(std::move(services));
    }
    // The name the watcher's program runs under (its /proc/<pid>/comm); empty: the stand-in's own.
    virtual QString watcherProgramName() const { return {}; }
    void TearDown() override {
        bar.reset();
        if (tray.state() != QProcess::NotRunning) {
            tray.terminate();
            tray.waitForFinished(5000);
        }
    }
    TrayStatusItem* create(const QString& name, const QString& toolTip) {
        auto* item = static_cast<TrayStatusItem*>(bar->createItem(name, StatusItemLength::square));
        item->button()->setImage(StatusImage{glyph(Qt::black), true});
        item->button()->setToolTip(toolTip);
        return item;
    }
    QStringList registered() const {
        QFile file(folder.filePath(QStringLiteral("items")));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Lets the bar's timers run until `count` items have registered.
    bool awaitRegistered(int count) {
        return QTest::qWaitFor([&] {
            time.advance(0.1);
            return registered().size() >= count;
        }, 10000);
    }
    // Runs the stand-in's client side (describe, activate) while this loop answers it.
    int runTrayClient(const QStringList& arguments, QString* output = nullptr) {
        QProcess client;
        client.start(trayProgram, arguments);
        if (!client.waitForStarted(5000)) return -1;
        if (!QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 10000)) return -2;
        if (output) *output = QString::fromUtf8(client.readAllStandardOutput());
        return client.exitCode();
    }

    QTemporaryDir folder;
    QProcess tray;
    FakeTime time;
    DesktopTrayHost* host = nullptr;
    std::unique_ptr<TrayStatusBar> bar;
};

TEST_F(TrayItemBusTest, AnItemsTitleCarriesItsLiveWordsAtTheTooltipsPace) {
    TrayStatusItem* item = create(QStringLiteral("QuillonModule-pomodoro"), QStringLiteral("打开番茄钟"));
    StatusButton* button = item->button();
    const auto showTime = [&](int second) {
        const QString text = QStringLiteral("专注 24:%1").arg(59 - second, 2, 10, QLatin1Char('0'));
        button->setSquareForm(StatusSquareForm{QStringLiteral("pomodoro-glyph"), true,
                                               [](int) { return glyph(Qt::black); }, text});
        return text;
    };
    showTime(0);
    ASSERT_TRUE(awaitRegistered(1));
    const QString service = registered().constFirst();
    EXPECT_EQ(test::itemProperty(service, QStringLiteral("Title")).toString(), QStringLiteral("专注 24:59"));

    test::ItemSignalCounter titles(busAddress, QStringLiteral("NewTitle"));
    for (int second = 1; second <= 30; ++second) {
        showTime(second);
        time.advance(1);
        QCoreApplication::processEvents();
    }
    const QString last = showTime(31);
    time.advance(tray::TrayIconPacer::wordsInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test::itemProperty(service, QStringLiteral("Title")).toString() == last; }, 5000))
        << test::itemProperty(service, QStringLiteral("Title")).toString().toStdString();
    QTest::qWait(100);  // the counter is on the same bus: anything sent has arrived by now
    // Every ten seconds, as the tooltip: not at each tick.
    EXPECT_GE(titles.count(), 3);
    EXPECT_LE(titles.count(), 5);
    EXPECT_EQ(item->statusNotifierTitle(), last);

    // An item without words says its accessibility label, else its tooltip.
    button->setSquareForm(std::nullopt);
    button->setAccessibilityLabel(QStringLiteral("番茄钟：未开始"));
    time.advance(tray::TrayIconPacer::wordsInterval);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return test::itemProperty(service, QStringLiteral("Title")).toString() == QStringLiteral("番茄钟：未开始"); }, 5000));
}

TEST_F(TrayItemBusTest, EverythingElseOfTheItemStillAnswersAsQtsOwn) {
    TrayStatusItem* item = create(QStringLiteral("QuillonModule-todo"), QStringLiteral("打开待办"));
    int clicks = 0;
    QObject::connect(item->button(), &StatusButton::clicked, [&](const StatusClick& click) {
        if (click.kind == StatusClick::Kind::primary) ++clicks;
    });
    ASSERT_TRUE(awaitRegistered(1));
    const QString service = registered().constFirst();

    // What a host reads: the tooltip, the menu and the pixmaps in every size.
    QString described;
    ASSERT_EQ(runTrayClient({QStringLiteral("describe"), service}, &described), 0) << described.toStdString();
    EXPECT_TRUE(described.contains(QStringLiteral("tooltip 打开待办"))) << described.toStdString();
    EXPECT_EQ(described.count(QStringLiteral("pixmap ")), 5) << described.toStdString();
    // All properties at once, as most hosts ask, with our Title among them.
    QDBusMessage getAll = QDBusMessage::createMethodCall(service, kItemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("GetAll"));
    getAll << test::kStatusNotifierItemInterface;
    const QDBusMessage all = test::callWithoutBlocking(getAll);
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    const QVariantMap properties = qdbus_cast<QVariantMap>(all.arguments().front());
    EXPECT_EQ(properties.value(QStringLiteral("Title")).toString(), QStringLiteral("打开待办"));
    for (const char* name : {"Id", "Status", "Category", "IconPixmap", "ToolTip", "Menu"}) {
        EXPECT_TRUE(properties.contains(QLatin1String(name))) << name;
    }
    // Introspection names the item's interface.
    QDBusMessage introspect = QDBusMessage::createMethodCall(service, kItemPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                             QStringLiteral("Introspect"));
    const QDBusMessage xml = test::callWithoutBlocking(introspect);
    ASSERT_EQ(xml.type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(xml.arguments().front().toString().contains(test::kStatusNotifierItemInterface));

    // A host's click comes through.
    ASSERT_EQ(runTrayClient({QStringLiteral("activate"), service, QStringLiteral("1200"), QStringLiteral("10")}), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 5000));
    // A new picture is told to the host.
    test::ItemSignalCounter icons(busAddress, QStringLiteral("NewIcon"));
    item->button()->setImage(StatusImage{glyph(Qt::darkGray), false});
    EXPECT_TRUE(QTest::qWaitFor([&] {
        time.advance(0.1);
        return icons.count() >= 1;
    }, 5000));
}

// Words a host shows in one line, as the strip shows them: no control character goes
// out as it is, and a NUL (which a D-Bus string cannot carry) cuts nothing off.
TEST_F(TrayItemBusTest, AnItemsWordsGoOutAsTheStripShowsThem) {
    TrayStatusItem* item = create(QStringLiteral("QuillonModule-todo"), QStringLiteral("打开待办提醒"));
    const auto show = [&](const QString& words) {
        item->button()->setSquareForm(StatusSquareForm{QStringLiteral("todo-glyph"), true,
                                                       [](int) { return glyph(Qt::black); }, words});
    };
    show(QStringLiteral("start"));
    ASSERT_TRUE(awaitRegistered(1));
    const QString service = registered().constFirst();
    const struct {
        const char* what;
        QString words;
        QString title;
    } rows[] = {
        // The strip shows a mark for a character it has no glyph for, nothing for a line
        // break or a carriage return, and a tab as a blank.
        {"a NUL inside", QStringLiteral("Write") + QChar(0) + QStringLiteral(" report  02:05"),
         QStringLiteral("Write\uFFFD report  02:05")},
        {"a line break", QStringLiteral("Write\nreport"), QStringLiteral("Writereport")},
        {"a tab and a carriage return", QStringLiteral("Write\treport\r"), QStringLiteral("Write report")},
        {"an escape sequence", QStringLiteral("\x1b[31mred\x1b[0m"), QStringLiteral("\uFFFD[31mred\uFFFD[0m")},
        {"C1 controls and DEL", QStringLiteral("a") + QChar(0x85) + QChar(0x9b) + QChar(0x7f) + QStringLiteral("b"),
         QStringLiteral("a\uFFFD\uFFFD\uFFFDb")},
        {"plain words", QStringLiteral("专注 15:00"), QStringLiteral("专注 15:00")},
    };
    for (const auto& row : rows) {
        show(row.words);
        time.advance(tray::TrayIconPacer::wordsInterval);
        EXPECT_TRUE(QTest::qWaitFor([&] { return test::itemProperty(service, QStringLiteral("Title")).toString() == row.title; }, 5000))
            << row.what << ": " << test::itemProperty(service, QStringLiteral("Title")).toString().toStdString();
        // The tooltip: the words on their line, the item's own tooltip on the next.
        EXPECT_EQ(test::toolTipTitle(service), row.title + QStringLiteral("\n打开待办提醒")) << row.what;
    }
}

// A host's call whose arguments do not fit the method is answered as D-Bus answers
// arguments that do not fit, and changes nothing.
TEST_F(TrayItemBusTest, ACallWithArgumentsThatDoNotFitIsAnsweredInvalidArgs) {
    TrayStatusItem* item = create(QStringLiteral("QuillonModule-todo"), QStringLiteral("打开待办"));
    int clicks = 0;
    QObject::connect(item->button(), &StatusButton::clicked, [&](const StatusClick&) { ++clicks; });
    ASSERT_TRUE(awaitRegistered(1));
    const QString service = registered().constFirst();
    const struct {
        const char* what;
        QVariantList arguments;
    } rows[] = {
        {"words for the place", {QStringLiteral("x"), QStringLiteral("y")}},
        {"a list for x", {QVariant::fromValue(QStringList{QStringLiteral("1")}), 10}},
        {"one argument too few", {10}},
        {"one argument too many", {10, 10, 10}},
    };
    for (const auto& row : rows) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, kItemPath, test::kStatusNotifierItemInterface,
                                                           QStringLiteral("Activate"));
        call.setArguments(row.arguments);
        const QDBusMessage reply = test::callWithoutBlocking(call);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << row.what;
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs")) << row.what;
    }
    // A method the item does not have stays unknown.
    QDBusMessage unknown = QDBusMessage::createMethodCall(service, kItemPath, test::kStatusNotifierItemInterface,
                                                          QStringLiteral("Explode"));
    EXPECT_EQ(test::callWithoutBlocking(unknown).errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 0);
}

TEST_F(TrayItemBusTest, AHostThatRegistersWithTheWatcherGetsEveryIconAnewInMenuBarOrder) {
    // As the shell makes them: the app's item, then each module left of it.
    create(QStringLiteral("QuillonApp"), QStringLiteral("app"));
    create(QStringLiteral("QuillonModule-motto"), QStringLiteral("motto"));
    create(QStringLiteral("QuillonModule-todo"), QStringLiteral("todo"));
    ASSERT_TRUE(awaitRegistered(3));
    const QStringList first = registered();

    // plasmashell restarts while kded keeps the watcher: the new host registers with it.
    QSignalSpy hosts(host, &TrayHost::hostRegistered);
    QDBusMessage registerHost = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"), kWatcher,
                                                               QStringLiteral("RegisterStatusNotifierHost"));
    registerHost << QStringLiteral("org.kde.StatusNotifierHost-4242");
    ASSERT_EQ(test::callWithoutBlocking(registerHost).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hosts.count() == 1; }, 5000));
    ASSERT_TRUE(awaitRegistered(6));
    const QStringList again = registered().mid(3);
    ASSERT_EQ(again.size(), 3);
    // The host adds each new icon on the left: they came right to left.
    QStringList tips;
    for (const QString& service : again) tips << test::toolTipTitle(service);
    EXPECT_EQ(tips, (QStringList{QStringLiteral("app"), QStringLiteral("motto"), QStringLiteral("todo")}));
    // The icons before are gone from the bus.
    for (const QString& service : first) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value(); }, 5000))
            << service.toStdString();
    }
}

// Plasma's tray sorts status-notifier items by category and then by Title, so Titles
// that carry live words ("CPU，100%", "专注 15:00") put the icons in the order of their
// words and move them as the words change. Its watcher is kded's.
class PlasmaTrayItemBusTest : public TrayItemBusTest {
protected:
    QString watcherProgramName() const override { return QStringLiteral("kded5"); }
};

TEST_F(PlasmaTrayItemBusTest, TitlesSortInMenuBarOrderWhateverTheWordsSay) {
    // As the shell makes them: the app's item, then each module left of all.
    TrayStatusItem* app = create(QStringLiteral("QuillonApp"), QStringLiteral("皮瑞菜单 设置"));
    TrayStatusItem* status = create(QStringLiteral("QuillonModule-systemStatus"), QStringLiteral("打开系统状态"));
    TrayStatusItem* pomodoro = create(QStringLiteral("QuillonModule-pomodoro"), QStringLiteral("打开番茄钟"));
    TrayStatusItem* todo = create(QStringLiteral("QuillonModule-todo"), QStringLiteral("打开待办提醒"));
    const auto say = [](TrayStatusItem* item, const QString& words) {
        item->button()->setSquareForm(StatusSquareForm{item->autosaveName(), true, [](int) { return glyph(Qt::black); }, words});
    };
    say(status, QStringLiteral("CPU，100%"));
    say(pomodoro, QStringLiteral("番茄钟"));
    say(todo, QStringLiteral("Write the report  02:05"));
    ASSERT_TRUE(awaitRegistered(4));
    const QList<TrayStatusItem*> menuBarOrder{todo, pomodoro, status, app};
    ASSERT_EQ(bar->orderedItems(), (QList<StatusItem*>{todo, pomodoro, status, app}));
    const auto titles = [&] {
        QStringList found;
        for (TrayStatusItem* item : menuBarOrder) found << item->statusNotifierTitle().value_or(QString());
        return found;
    };
    // Plasma compares Titles as strings (aware of the locale, or not): either way in our order.
    const auto expectSorted = [&](const char* when) {
        QStringList plain = titles();
        QStringList aware = titles();
        std::sort(plain.begin(), plain.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
        std::sort(aware.begin(), aware.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
        EXPECT_EQ(plain, titles()) << when;
        EXPECT_EQ(aware, titles()) << when;
    };
    expectSorted("at start");
    // What Plasma reads is what the items say.
    const QStringList services = registered();
    QStringList read;
    for (const QString& service : services) read << test::itemProperty(service, QStringLiteral("Title")).toString();
    for (const QString& title : titles()) EXPECT_TRUE(read.contains(title)) << title.toStdString();

    // The words change (a Pomodoro starts, the figures move): the order does not.
    say(pomodoro, QStringLiteral("专注 15:00"));
    say(status, QStringLiteral("CPU，3%"));
    say(todo, QStringLiteral("Archive  00:01"));
    time.advance(tray::TrayIconPacer::wordsInterval);
    QCoreApplication::processEvents();
    expectSorted("after the words changed");
    // The live words still reach the host, in the Title after the place and in the tooltip.
    EXPECT_TRUE(pomodoro->statusNotifierTitle().value_or(QString()).endsWith(QStringLiteral("专注 15:00")));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (const QString& service : services) {
            if (test::toolTipTitle(service).startsWith(QStringLiteral("专注 15:00"))) return true;
        }
        return false;
    }, 5000));

    // A module shown between others (added left of the to-do) still sorts where it stands.
    TrayStatusItem* motto = static_cast<TrayStatusItem*>(
        bar->createItem(QStringLiteral("QuillonModule-motto"), StatusItemLength::square, StatusItemPlacement::justLeftOf(pomodoro)));
    motto->button()->setImage(StatusImage{glyph(Qt::black), true});
    ASSERT_TRUE(QTest::qWaitFor([&] {
        time.advance(0.1);
        return bar->iconOrder().size() == 5;
    }, 10000));
    QStringList all;
    for (StatusItem* item : bar->orderedItems()) all << static_cast<TrayStatusItem*>(item)->statusNotifierTitle().value_or(QString());
    QStringList sorted = all;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(sorted, all);
}

TEST_F(PlasmaTrayItemBusTest, EveryTooltipCarriesTheItemsPlainWordsWithoutTheSortKey) {
    // Plasma shows the Title where the tooltip is empty, and there the Title leads with the
    // sort key. As the shell makes them: the figures say their words only as the
    // accessibility label, the to-do as the form's words beside its own tooltip.
    TrayStatusItem* app = create(QStringLiteral("QuillonApp"), QString());
    TrayStatusItem* status = create(QStringLiteral("QuillonModule-systemStatus"), QString());
    TrayStatusItem* todo = create(QStringLiteral("QuillonModule-todo"), QStringLiteral("打开待办提醒"));
    status->button()->setAccessibilityLabel(QStringLiteral("CPU，100%"));
    status->button()->setSquareForm(
        StatusSquareForm{QStringLiteral("figures"), true, [](int) { return glyph(Qt::black); }, QString()});
    todo->button()->setSquareForm(StatusSquareForm{QStringLiteral("todo"), true, [](int) { return glyph(Qt::black); },
                                                   QStringLiteral("Write the report  02:05")});
    ASSERT_TRUE(awaitRegistered(3));
    // The Title leads with the name and the place; the tooltip must not.
    ASSERT_TRUE(status->statusNotifierTitle().value_or(QString()).startsWith(QCoreApplication::applicationName() + u' '));

    const auto toolTips = [&] {
        QStringList found;
        for (const QString& service : registered()) found << test::toolTipTitle(service);
        found.sort();
        return found;
    };
    QStringList expected{QStringLiteral("CPU，100%"), QStringLiteral("Write the report  02:05\n打开待办提醒"),
                         QCoreApplication::applicationName()};
    expected.sort();
    EXPECT_EQ(toolTips(), expected);

    // New words reach the tooltip at the words' pace, still without the key.
    status->button()->setAccessibilityLabel(QStringLiteral("CPU，3%"));
    time.advance(tray::TrayIconPacer::wordsInterval);
    expected.replace(expected.indexOf(QStringLiteral("CPU，100%")), QStringLiteral("CPU，3%"));
    expected.sort();
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolTips() == expected; }, 5000)) << toolTips().join(u'|').toStdString();
    EXPECT_EQ(app->statusNotifierTitle(), QCoreApplication::applicationName() + QStringLiteral(" 03 ") +
                                              QCoreApplication::applicationName());
}

}  // namespace
}  // namespace quillon

int main(int argc, char** argv) {
    quillon::trayProgram = qEnvironmentVariable("QUILLON_STATUS_NOTIFIER_TRAY");
    return quillon::test::runOnPrivateSessionBus(argc, argv, quillon::busAddress);
}
