// Presses elsewhere on a real X server with no window manager (plain Xvfb): a click
// on the desktop or in another program's window reaches the other-application
// monitor, a click on our own window stays the local monitor's, and turning the
// wheel is no press. The clicks are real ones, made with xdotool.
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QEnterEvent>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstring>
#include <map>

#include "platform/menubar/EventMonitors.h"
#include "platform/session/desktop/QtDesktopEvents.h"
#include "tests/platform-menubar/x11/XClient.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"
#include "platform/session/x11/X11Session.h"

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

QByteArray swayFocusEvent(qint64 id, qint64 pid) {
    const QJsonObject container{{"id", id}, {"pid", pid}, {"focused", true}};
    const QByteArray payload = QJsonDocument(QJsonObject{{"change", "focus"}, {"container", container}}).toJson();
    QByteArray message("i3-ipc");
    const quint32 length = quint32(payload.size());
    const quint32 type = 0x80000003;
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    return message + payload;
}

void nameActive(xcb_window_t window);

// What a window manager does when it hands the keyboard to `window` (0: to no window).
void activate(xcb_window_t window) {
    xcb_connection_t* c = session::x11::connection();
    const xcb_window_t root = session::x11::roots().value(0);
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window ? window : root, XCB_CURRENT_TIME);
    nameActive(window);
}

void nameActive(xcb_window_t window) {
    xcb_connection_t* c = session::x11::connection();
    const xcb_window_t root = session::x11::roots().value(0);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, session::x11::atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1,
                        &window);
    xcb_flush(c);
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

// The app turning inactive counts as another program's click (and as the user leaving
// the app) only when a window of ours
// that is still shown lost the keyboard. Closing the window that had it makes the app
// inactive a moment later too (Qt waits for a focus that may come); a window shown in
// that moment and not yet given the keyboard (a panel opened right after another one
// closed) must not be closed by it.
TEST(OutsidePressX11Test, InactivityAfterOurOwnWindowClosedIsNoOutsideClick) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    if (QStandardPaths::findExecutable(QStringLiteral("xev")).isEmpty()) GTEST_SKIP() << "needs xev";
    QtEventMonitors monitors;
    int elsewhere = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });
    QtDesktopEvents desktop;
    int resigned = 0;
    QObject::connect(&desktop, &DesktopEvents::applicationResignedActive, [&] { ++resigned; });
    const auto active = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    const auto take = [&](QWidget& window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle() && active(); }, 5000);
    };

    QWidget closed(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    closed.setGeometry(100, 100, 200, 150);
    QWidget opened(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    opened.setGeometry(400, 100, 200, 150);
    opened.setAttribute(Qt::WA_ShowWithoutActivating);
    ASSERT_TRUE(take(closed));
    closed.hide();
    opened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !active(); }, 5000)) << "closing the focused window left the app active";
    EXPECT_EQ(elsewhere, 0) << "the inactivity that closing our own window caused counted as a click elsewhere";
    EXPECT_EQ(resigned, 0) << "the inactivity that closing our own window caused counted as the user leaving";

    // The shown window takes the keyboard, then another program takes it from it.
    ASSERT_TRUE(take(opened));
    QProcess other;
    other.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("200x200+700+400")});
    ASSERT_TRUE(xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--name"), QStringLiteral("Event Tester"), QStringLiteral("windowfocus")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere == 1 && resigned == 1; }, 5000))
        << "a shown window lost the keyboard unnoticed: " << elsewhere << " clicks elsewhere, " << resigned << " resignations";
    other.kill();
    other.waitForFinished(5000);
}

// A pointer that jumps (touch, a tablet, a remote pointer) lands in a panel without
// moving through anything, and under sway another window may take the keyboard just
// before the press arrives (the focus follows where the compositor last had the
// pointer). The press inside our window shows where the user really went: the focus
// change alone is no click elsewhere. The same change with no press of ours after it is.
TEST(OutsidePressX11Test, AFocusChangeRightBeforeAJumpPressIntoOurWindowIsNoClickElsewhere) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    QLocalServer sway;
    ASSERT_TRUE(sway.listen(folder.file(QStringLiteral("sway-ipc.sock"))));
    environment.set("SWAYSOCK", folder.file(QStringLiteral("sway-ipc.sock")).toLocal8Bit());
    QtEventMonitors monitors;
    ASSERT_TRUE(sway.waitForNewConnection(5000));
    QLocalSocket* peer = sway.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    int elsewhere = 0;
    int local = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });
    monitors.addLocalMouseDownMonitor([&](const MonitoredEvent&) {
        ++local;
        return false;
    });
    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(300, 100, 200, 150);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    XClient client;
    ASSERT_TRUE(client.ok());
    client.warpPointer(QPoint(900, 600));
    QTest::qWait(50);

    for (int round = 1; round <= 3; ++round) {
        // The terminal takes the keyboard, then the pointer lands in the panel and presses.
        peer->write(swayFocusEvent(100 + round, 4242));
        ASSERT_TRUE(peer->waitForBytesWritten(2000));
        client.warpPointer(QPoint(400, 170));
        ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return local == round; }, 5000)) << "round " << round;
        QTest::qWait(600);
        EXPECT_EQ(elsewhere, 0) << "round " << round << ": the press inside our window closed it";
        client.warpPointer(QPoint(900, 600));
        QTest::qWait(50);
    }

    // The keyboard goes elsewhere and nothing of ours is pressed: a click elsewhere.
    peer->write(swayFocusEvent(200, 4243));
    ASSERT_TRUE(peer->waitForBytesWritten(2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere == 1; }, 5000));
    EXPECT_EQ(local, 3);
}

// sway answering GET_TREE (type 4) on every connection with a tree whose focused window
// belongs to `focusedPid`; other requests get no answer.
class SwayTreeStandIn {
public:
    explicit SwayTreeStandIn(const QString& path) {
        listens_ = server_.listen(path);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* peer = server_.nextPendingConnection()) {
                QObject::connect(peer, &QLocalSocket::readyRead, [this, peer] { answer(peer); });
            }
        });
    }
    bool listens() const { return listens_; }
    qint64 focusedPid = 0;
    int treesAsked = 0;  // GET_TREE requests answered

private:
    void answer(QLocalSocket* peer) {
        QByteArray& buffer = buffers_[peer];
        buffer.append(peer->readAll());
        while (buffer.size() >= 14) {
            quint32 length = 0, type = 0;
            std::memcpy(&length, buffer.constData() + 6, 4);
            std::memcpy(&type, buffer.constData() + 10, 4);
            if (buffer.size() < 14 + qsizetype(length)) return;
            buffer.remove(0, 14 + qsizetype(length));
            if (type != 4) continue;
            ++treesAsked;
            const QJsonObject panel{{"id", 7}, {"pid", focusedPid}, {"focused", true}};
            const QJsonObject root{{"id", 1}, {"focused", false}, {"nodes", QJsonArray{QJsonObject{{"id", 2}, {"floating_nodes", QJsonArray{panel}}}}}};
            const QByteArray payload = QJsonDocument(root).toJson();
            QByteArray message("i3-ipc");
            const quint32 size = quint32(payload.size());
            message.append(reinterpret_cast<const char*>(&size), 4);
            message.append(reinterpret_cast<const char*>(&type), 4);
            peer->write(message + payload);
        }
    }
    QLocalServer server_;
    bool listens_ = false;
    std::map<QLocalSocket*, QByteArray> buffers_;
};

// Under sway a pointer that jumps into a panel can have XWayland deliver the press where
// its own pointer was before (outside our windows), and no press at all to the panel,
// whose crossing events put the pointer inside it. Played here: the panel is told the
// pointer entered it at the button while the X server's pointer is elsewhere, where the
// click is made. Where sway says its focus is our window, the button under the pointer
// is clicked and nothing closes; where sway focused another program, it is a click elsewhere.
TEST(OutsidePressX11Test, APressSwayGaveToOurWindowClicksItWhereXWaylandLostIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    SwayTreeStandIn sway(folder.file(QStringLiteral("sway-ipc.sock")));
    ASSERT_TRUE(sway.listens());
    environment.set("SWAYSOCK", folder.file(QStringLiteral("sway-ipc.sock")).toLocal8Bit());
    QtEventMonitors monitors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitors.seesPressesElsewhere(); }, 5000));
    int elsewhere = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });

    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(300, 100, 200, 150);
    QPushButton add(QStringLiteral("添加待办"), &panel);
    add.setGeometry(20, 100, 120, 30);
    int clicked = 0;
    QObject::connect(&add, &QPushButton::clicked, [&] { ++clicked; });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    XClient client;
    ASSERT_TRUE(client.ok());

    struct Case {
        const char* name;
        bool swayFocusedUs;
    };
    for (const Case& round : {Case{"sway focused our panel", true}, Case{"sway focused another program", false}}) {
        sway.focusedPid = round.swayFocusedUs ? QCoreApplication::applicationPid() : 4242;
        const int clicksBefore = clicked;
        const int elsewhereBefore = elsewhere;
        client.warpPointer(QPoint(900, 600));
        QTest::qWait(50);
        // XWayland's crossing into the panel, at the button; its own pointer stays behind.
        const QPointF atButton(60, 115);
        QEnterEvent enter(atButton, atButton, panel.mapToGlobal(atButton));
        QCoreApplication::sendEvent(panel.windowHandle(), &enter);
        ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        if (round.swayFocusedUs) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return clicked == clicksBefore + 1; }, 5000)) << round.name;
            QTest::qWait(QtEventMonitors::kHoldMilliseconds + 300);
            EXPECT_EQ(elsewhere, elsewhereBefore) << round.name << ": the press sway gave to the panel closed it";
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere == elsewhereBefore + 1; }, 5000)) << round.name;
            EXPECT_EQ(clicked, clicksBefore) << round.name << ": a press elsewhere clicked the panel";
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(panel.windowHandle(), &leave);
    }
}

// XWayland tells of a pointer that jumps into a panel as it arrives (enter, motion), then
// of the press, which it delivers to no window of ours, then of the pointer leaving. Qt
// hands the crossing to the window only after it read the whole batch of events, so when
// the app is busy and the arrival and the press are read together, the press must still
// find the pointer in the panel. Played here with a real pointer while the app's thread
// stands still: the pointer goes onto the panel's button, another program grabs it (so the
// press reaches no window of ours, though the X server still tells of it), the press, and
// the pointer goes on to the desktop; sway names our panel as its focus.
TEST(OutsidePressX11Test, AJumpPressReadTogetherWithThePointersArrivalClicksWhereThePointerArrived) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    SwayTreeStandIn sway(folder.file(QStringLiteral("sway-ipc.sock")));
    ASSERT_TRUE(sway.listens());
    environment.set("SWAYSOCK", folder.file(QStringLiteral("sway-ipc.sock")).toLocal8Bit());
    sway.focusedPid = QCoreApplication::applicationPid();
    QtEventMonitors monitors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitors.seesPressesElsewhere(); }, 5000));
    int elsewhere = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });

    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(300, 100, 200, 150);
    QPushButton add(QStringLiteral("添加待办"), &panel);
    add.setGeometry(20, 100, 120, 30);
    int clicked = 0;
    QObject::connect(&add, &QPushButton::clicked, [&] { ++clicked; });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    XClient other;
    ASSERT_TRUE(other.ok());
    other.warpPointer(QPoint(900, 600));
    other.sync();
    QTest::qWait(200);

    const int asked = sway.treesAsked;
    // From here the app reads nothing until every event is in its queue.
    other.warpPointer(panel.mapToGlobal(QPoint(60, 115)));
    ASSERT_TRUE(other.grabPointer());
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    other.warpPointer(QPoint(900, 600));
    other.ungrabPointer();
    other.sync();
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicked == 1; }, 5000))
        << "the button the pointer arrived on was not clicked (sway asked " << sway.treesAsked - asked << " times)";
    QTest::qWait(QtEventMonitors::kHoldMilliseconds + 300);
    EXPECT_EQ(elsewhere, 0) << "the press sway gave to the panel closed it";
    EXPECT_EQ(clicked, 1);
}

// The pointer really went into the panel, onto its button, and then left it for the
// desktop, where the click is made while sway names our panel as its focus. The press is
// looked at (sway is asked), but the button where the pointer once was is never clicked.
// The pointer leaves the ways a user makes it: a plain move, a drag that began on the
// button (the X server reports the leave while the button is held), the panel closing
// under it and opening again after the pointer moved on, a move while another program
// held the pointer (its menu, its drag: the leave then comes as the grab's), and a leave
// that never reached the panel at all (XWayland keeps its own pointer where it last was in
// our window when the real one goes to a Wayland window): played by an Enter sent by hand.
TEST(OutsidePressX11Test, APressAfterThePointerLeftOurWindowIsNeverReplayedInIt) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) GTEST_SKIP() << "needs xdotool";
    test::TempFolder folder;
    test::ScopedEnvironment environment;
    SwayTreeStandIn sway(folder.file(QStringLiteral("sway-ipc.sock")));
    ASSERT_TRUE(sway.listens());
    environment.set("SWAYSOCK", folder.file(QStringLiteral("sway-ipc.sock")).toLocal8Bit());
    sway.focusedPid = QCoreApplication::applicationPid();
    QtEventMonitors monitors;
    ASSERT_TRUE(QTest::qWaitFor([&] { return monitors.seesPressesElsewhere(); }, 5000));

    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(300, 100, 200, 150);
    QPushButton add(QStringLiteral("添加待办"), &panel);
    add.setGeometry(20, 100, 120, 30);
    int clicked = 0;
    QObject::connect(&add, &QPushButton::clicked, [&] { ++clicked; });
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QPoint atButton = panel.mapToGlobal(QPoint(60, 115));
    const QStringList onButton{QStringLiteral("mousemove"), QString::number(atButton.x()), QString::number(atButton.y())};
    const QStringList toDesktop{QStringLiteral("mousemove"), QStringLiteral("900"), QStringLiteral("600")};

    XClient other;
    ASSERT_TRUE(other.ok());
    enum class Leave { move, drag, closeAndReopen, whileGrabbed, untold };
    struct Case {
        const char* name;
        Leave leave;
    };
    for (const Case& round : {Case{"moved away", Leave::move}, Case{"dragged away", Leave::drag},
                              Case{"closed under the pointer, opened after it moved", Leave::closeAndReopen},
                              Case{"moved while another program held the pointer", Leave::whileGrabbed},
                              Case{"left without a word to the panel", Leave::untold}}) {
        ASSERT_TRUE(xdotool(onButton)) << round.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return add.underMouse(); }, 5000)) << round.name;
        QTest::qWait(100);
        switch (round.leave) {
        case Leave::move:
            ASSERT_TRUE(xdotool(toDesktop));
            break;
        case Leave::drag:
            ASSERT_TRUE(xdotool(QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                                            QStringLiteral("700"), QStringLiteral("400")} +
                                toDesktop + QStringList{QStringLiteral("mouseup"), QStringLiteral("1")}));
            break;
        case Leave::closeAndReopen:
            panel.hide();
            QTest::qWait(100);
            ASSERT_TRUE(xdotool(toDesktop));
            QTest::qWait(100);
            panel.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
            break;
        case Leave::whileGrabbed:
            ASSERT_TRUE(other.grabPointer());
            other.warpPointer(QPoint(900, 600));
            other.sync();
            other.ungrabPointer();
            break;
        case Leave::untold: {
            ASSERT_TRUE(xdotool(toDesktop));
            QTest::qWait(100);
            const QPointF local(60, 115);
            QEnterEvent enter(local, local, panel.mapToGlobal(local));
            QCoreApplication::sendEvent(panel.windowHandle(), &enter);
            // The user's click on the desktop comes well after the pointer was last in the panel.
            QTest::qWait(QtEventMonitors::kPointerFreshMilliseconds + 300);
            break;
        }
        }
        QTest::qWait(100);
        const int clicksBefore = clicked;
        const int asked = sway.treesAsked;
        ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sway.treesAsked > asked; }, 5000))
            << round.name << ": the press on the desktop went unseen";
        QTest::qWait(QtEventMonitors::kHoldMilliseconds + 300);
        EXPECT_EQ(clicked, clicksBefore) << round.name << ": the click on the desktop pressed the panel's button";
    }
}

// A control of ours shown before it had its parent flashes up as a window; the window
// manager hands it the keyboard, and a moment later it is gone: the panel lost the
// keyboard without any other program taking it. Whether the window manager then names
// the gone window active or none, the inactivity is our own doing. A window that only
// came and went before another program took the keyboard hides nothing.
TEST(OutsidePressX11Test, TheKeyboardPassingToOurOwnWindowIsNoOutsideClick) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    if (QStandardPaths::findExecutable(QStringLiteral("xev")).isEmpty()) GTEST_SKIP() << "needs xev";
    QtEventMonitors monitors;
    int elsewhere = 0;
    monitors.addOtherApplicationClickMonitor([&](const MonitoredEvent&) { ++elsewhere; });
    QtDesktopEvents desktop;
    int resigned = 0;
    QObject::connect(&desktop, &DesktopEvents::applicationResignedActive, [&] { ++resigned; });
    const auto active = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };

    QWidget panel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    panel.setGeometry(100, 100, 300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const auto takeKeyboard = [&] {
        activate(xcb_window_t(panel.winId()));
        return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == panel.windowHandle() && active(); }, 5000);
    };

    struct Case {
        const char* name;
        bool namedAfterwards;  // the window manager still names the gone window active
    };
    for (const Case& flash : {Case{"the gone window named active", true}, Case{"no window named active", false}}) {
        ASSERT_TRUE(takeKeyboard()) << flash.name;
        auto* control = new QWidget;
        control->setGeometry(500, 100, 80, 30);
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control));
        const auto id = xcb_window_t(control->winId());
        activate(id);
        control->setParent(&panel);  // its window goes away at once
        if (!flash.namedAfterwards) nameActive(XCB_NONE);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !active(); }, 5000)) << flash.name << ": the app stayed active";
        QTest::qWait(50);
        EXPECT_EQ(elsewhere, 0) << flash.name << ": counted as a click elsewhere";
        EXPECT_EQ(resigned, 0) << flash.name << ": counted as the user leaving";
        delete control;
    }

    // A window of ours came and went; then another program takes the keyboard.
    ASSERT_TRUE(takeKeyboard());
    {
        QWidget passing(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        passing.setGeometry(500, 100, 80, 30);
        passing.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&passing));
    }
    QProcess other;
    other.start(QStringLiteral("xev"), {QStringLiteral("-geometry"), QStringLiteral("200x200+700+400")});
    QProcess search;
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("Event Tester")});
    ASSERT_TRUE(search.waitForFinished(10000) && search.exitCode() == 0) << "xev never showed its window";
    const xcb_window_t xev = search.readAllStandardOutput().trimmed().split('\n').first().toUInt();
    ASSERT_NE(xev, 0u);
    activate(xev);
    EXPECT_TRUE(QTest::qWaitFor([&] { return elsewhere == 1 && resigned == 1; }, 5000))
        << "another program took the keyboard unnoticed: " << elsewhere << " clicks elsewhere, " << resigned
        << " resignations";
    nameActive(XCB_NONE);
    other.kill();
    other.waitForFinished(5000);
}
