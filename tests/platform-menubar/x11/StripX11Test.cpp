#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripX11.h"
#include "tests/platform-menubar/x11/XClient.h"

namespace quillon {
namespace {

// The test as the window manager: it publishes the client list, a panel's strut and the
// work area, reads back the strip's place and reservation, and takes its root
// properties away again at the end.
class PlayedWindowManager {
public:
    PlayedWindowManager(const XClient& client, const StripStatusBar& bar)
        : client_(client), bar_(bar), strip_(xcb_window_t(bar.stripWindow()->winId())), panel_(client.makeWindow()) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        width_ = screen.width();
        height_ = screen.height();
    }
    ~PlayedWindowManager() {
        client_.removeProperty(client_.root(), "_NET_CLIENT_LIST");
        client_.removeProperty(client_.root(), "_NET_WORKAREA");
    }
    PlayedWindowManager(const PlayedWindowManager&) = delete;
    PlayedWindowManager& operator=(const PlayedWindowManager&) = delete;

    xcb_window_t strip() const { return strip_; }
    void workArea(int top) const {
        client_.setCardinals(client_.root(), "_NET_WORKAREA", XCB_ATOM_CARDINAL,
                             {0, quint32(top), quint32(width_), quint32(height_ - top)});
    }
    void panelStrut(int top) const {
        client_.setCardinals(panel_, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL,
                             {0, 0, quint32(top), 0, 0, 0, 0, 0, 0, quint32(width_ - 1), 0, 0});
    }
    void listPanel(bool listed) const {
        client_.setCardinals(client_.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW,
                             listed ? std::vector<quint32>{panel_} : std::vector<quint32>{});
    }
    // The panel and other clients, as the list changes when windows open.
    void listClients(const std::vector<quint32>& others) const {
        std::vector<quint32> all{panel_};
        all.insert(all.end(), others.begin(), others.end());
        client_.setCardinals(client_.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW, all);
    }
    // The top of the strip's reservation; -1 without one.
    int strutTop() const {
        const auto strut = client_.property(strip_, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL);
        return strut.size() == 12 ? int(strut[2]) : -1;
    }
    int stripTop() const { return bar_.stripWindow()->geometry().top(); }

private:
    const XClient& client_;
    const StripStatusBar& bar_;
    xcb_window_t strip_;
    xcb_window_t panel_;
    int width_ = 0;
    int height_ = 0;
};

// Counts the property changes of one window that reach the app's event filters (each
// one is a wake-up of the app).
class PropertyChangeCounter final : public QAbstractNativeEventFilter {
public:
    explicit PropertyChangeCounter(xcb_window_t window) : window_(window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PropertyChangeCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window_) {
            ++count;
        }
        return false;
    }
    int count = 0;

private:
    xcb_window_t window_;
};

class StripX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!strip::runsOnX11()) GTEST_SKIP() << "needs an X11 display: run under xvfb-run";
        ASSERT_TRUE(client.ok());
        bar = std::make_unique<StripStatusBar>(StripOptions{QString()});
        app = bar->createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
        todo = bar->createItem(QStringLiteral("QuillonModule-todo"), 60);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->stripWindow()));
        QGuiApplication::sync();
    }

    XClient client;
    std::unique_ptr<StripStatusBar> bar;
    StatusItem* app = nullptr;
    StatusItem* todo = nullptr;
};

TEST_F(StripX11Test, WindowIsAStickyDockAboveOthersThatReservesTheTopBand) {
    const auto window = xcb_window_t(bar->stripWindow()->winId());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double scale = screen->devicePixelRatio();
    const QRect device(screen->geometry().topLeft() * scale, screen->geometry().size() * scale);
    const auto band = quint32(24 * scale);

    EXPECT_EQ(client.property(window, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM),
              std::vector<quint32>{client.atom("_NET_WM_WINDOW_TYPE_DOCK")});
    const QRect onServer = client.rootGeometry(window);
    EXPECT_EQ(client.property(window, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL),
              (std::vector<quint32>{0, 0, band, 0, 0, 0, 0, 0, quint32(onServer.left()), quint32(onServer.right()), 0, 0}));
    EXPECT_EQ(client.property(window, "_NET_WM_STRUT", XCB_ATOM_CARDINAL), (std::vector<quint32>{0, 0, band, 0}));
    EXPECT_EQ(client.property(window, "_NET_WM_DESKTOP", XCB_ATOM_CARDINAL), std::vector<quint32>{0xFFFFFFFFu});
    const std::vector<quint32> states = client.property(window, "_NET_WM_STATE", XCB_ATOM_ATOM);
    for (const char* state : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                              "_NET_WM_STATE_SKIP_PAGER"}) {
        EXPECT_NE(std::find(states.begin(), states.end(), client.atom(state)), states.end()) << state;
    }

    // Without a window manager it still sits at the top edge, right-aligned, only as wide as its items.
    EXPECT_EQ(onServer.top(), device.top());
    EXPECT_EQ(onServer.height(), int(band));
    EXPECT_EQ(onServer.right(), device.right());
    EXPECT_LT(onServer.width(), device.width() / 2);
}

// It never takes the keyboard: no input in its WM_HINTS, and no WM_TAKE_FOCUS, by which a
// window manager such as sway's XWayland would hand it the focus anyway. (What a window
// manager then does with it is StripFocusX11Test's.)
TEST_F(StripX11Test, NeverAsksForTheKeyboard) {
    const auto window = xcb_window_t(bar->stripWindow()->winId());
    const std::vector<quint32> hints = client.property(window, "WM_HINTS", XCB_ATOM_WM_HINTS);
    ASSERT_GE(hints.size(), 2u);
    EXPECT_TRUE(hints[0] & 1u) << "the input field is set";
    EXPECT_EQ(hints[1], 0u) << "and says no input";
    const std::vector<quint32> protocols = client.property(window, "WM_PROTOCOLS", XCB_ATOM_ATOM);
    EXPECT_EQ(std::find(protocols.begin(), protocols.end(), client.atom("WM_TAKE_FOCUS")), protocols.end());
    EXPECT_NE(std::find(protocols.begin(), protocols.end(), client.atom("WM_DELETE_WINDOW")), protocols.end())
        << "the other protocols stay";
}

// The strip never becomes the active window; resting the pointer on an item still
// shows that item's tooltip, and leaving the strip hides it.
TEST_F(StripX11Test, EachItemsTooltipShowsOnHoverThoughTheStripIsNeverActive) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    app->button()->setToolTip(QStringLiteral("皮瑞菜单"));
    todo->button()->setToolTip(QStringLiteral("写周报 · 时间到"));
    QWidget elsewhere;  // another window of the app has the activation, if any does
    elsewhere.setGeometry(300, 300, 200, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    const auto window = xcb_window_t(bar->stripWindow()->winId());
    const QRect onServer = client.rootGeometry(window);
    for (StatusItem* item : {todo, app}) {
        SCOPED_TRACE(item->autosaveName().toStdString());
        EXPECT_FALSE(bar->stripWindow()->isActiveWindow());
        client.warpPointer(onServer.topLeft() + bar->slotRect(item).center().toPoint());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QToolTip::isVisible() && QToolTip::text() == item->button()->toolTip(); }, 5000))
            << "shown: " << QToolTip::text().toStdString();
    }
    client.warpPointer(QPoint(400, 350));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

// A tooltip on show follows its item's text: a reminder falling due under the resting
// pointer changes the to-do item's words and width, and the tooltip shows the new words
// at once and stays, until the pointer leaves the item.
TEST_F(StripX11Test, AShowingTooltipFollowsItsTextUntilThePointerLeavesTheItem) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    app->button()->setToolTip(QStringLiteral("皮瑞菜单"));
    todo->button()->setToolTip(QStringLiteral("打开待办提醒"));
    const auto window = xcb_window_t(bar->stripWindow()->winId());
    // Near the item's right end, which stays put when the item grows to the left.
    const QPoint resting = client.rootGeometry(window).topLeft() + bar->slotRect(todo).topRight().toPoint() + QPoint(-5, 12);
    client.warpPointer(resting);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("打开待办提醒"); }, 5000))
        << "shown: " << QToolTip::text().toStdString();

    todo->setLength(140);
    todo->button()->setToolTip(QStringLiteral("1 条提醒待处理：写周报"));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == QStringLiteral("1 条提醒待处理：写周报"); }, 2000));
    QTest::qWait(700);  // longer than a tooltip takes to go
    EXPECT_TRUE(QToolTip::isVisible()) << "the tooltip stays while the pointer rests on the item";
    EXPECT_EQ(QToolTip::text(), QStringLiteral("1 条提醒待处理：写周报"));

    // Onto the app item: its own tooltip.
    const QPoint onApp = client.rootGeometry(window).topLeft() + bar->slotRect(app).center().toPoint();
    client.warpPointer(onApp);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("皮瑞菜单"); }, 5000))
        << "shown: " << QToolTip::text().toStdString();
    client.warpPointer(QPoint(400, 350));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

TEST_F(StripX11Test, ItemFramesAreWhereTheServerHasTheWindow) {
    const auto window = xcb_window_t(bar->stripWindow()->winId());
    const QRect onServer = client.rootGeometry(window);
    const double scale = bar->stripWindow()->devicePixelRatioF();
    const std::optional<StatusItemWindow> itemWindow = todo->button()->window();
    ASSERT_TRUE(itemWindow);
    EXPECT_TRUE(itemWindow->visible);
    EXPECT_EQ(itemWindow->number, quint64(window));
    EXPECT_DOUBLE_EQ(itemWindow->frame.top() * scale, onServer.top());
    EXPECT_LE(itemWindow->frame.right() * scale, onServer.right() + 1);
    EXPECT_GE(itemWindow->frame.left() * scale, onServer.left());
    EXPECT_DOUBLE_EQ(itemWindow->frame.width(), 60);
}

// Here the test plays the window manager: it publishes the client list and the work
// area as one would, and the strip follows them.
TEST_F(StripX11Test, FollowsTheDesktopsTopPanelAndItsOwnReservation) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    PlayedWindowManager wm(client, *bar);
    const xcb_window_t strip = wm.strip();

    // A 30 px panel at the top: the strip goes below it and reserves down to its own edge.
    wm.panelStrut(30);
    wm.listPanel(true);
    wm.workArea(30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 30; }, 5000)) << wm.stripTop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.strutTop() == 54; }, 5000)) << wm.strutTop();
    const QRect onServer = client.rootGeometry(strip);
    EXPECT_EQ(client.property(strip, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL),
              (std::vector<quint32>{0, 0, 54, 0, 0, 0, 0, 0, quint32(onServer.left()), quint32(onServer.right()), 0, 0}));
    ASSERT_TRUE(bar->mainScreen());
    EXPECT_GE(bar->mainScreen()->visibleFrame.top(), 54) << "panels open below the strip";
    const std::optional<StatusItemWindow> item = todo->button()->window();
    ASSERT_TRUE(item);
    EXPECT_DOUBLE_EQ(item->frame.top(), 30);

    // The window manager takes our band out of the work area: that is our own edge, not a panel's.
    wm.workArea(54);
    QTest::qWait(100);
    EXPECT_EQ(wm.stripTop(), 30);
    EXPECT_EQ(wm.strutTop(), 54);

    // The panel leaves: the strip lets go of its band once, sees the work area without it,
    // and goes up to the top edge.
    wm.listPanel(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.strutTop() == 0; }, 5000)) << wm.strutTop();
    EXPECT_EQ(wm.stripTop(), 30);
    wm.workArea(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 0; }, 5000)) << wm.stripTop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.strutTop() == 24; }, 5000)) << wm.strutTop();
    wm.workArea(24);
    QTest::qWait(100);
    EXPECT_EQ(wm.stripTop(), 0);

    // A panel drawn by the window manager itself has no strut window: the work area alone tells.
    wm.workArea(40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 40; }, 5000)) << wm.stripTop();
    wm.workArea(64);
    QTest::qWait(100);
    EXPECT_EQ(wm.stripTop(), 40);
}

// A window manager writes the work area only when its value changes (xfwm4 does), so
// while our band is the lowest reservation a panel that grows or shrinks up to it changes
// nothing on the root window: the strip learns it from the panel's own strut.
TEST_F(StripX11Test, FollowsAPanelWhoseReservationChangesWhileTheWorkAreaStaysOurs) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    PlayedWindowManager wm(client, *bar);

    wm.panelStrut(30);
    wm.listPanel(true);
    wm.workArea(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 30 && wm.strutTop() == 54; }, 5000)) << wm.stripTop();
    wm.workArea(54);
    QTest::qWait(100);

    // The panel grows to 44 px: it would cover most of the strip, whose band still sets the work area.
    wm.panelStrut(44);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 44; }, 5000)) << "left under the panel at " << wm.stripTop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.strutTop() == 68; }, 5000)) << wm.strutTop();
    wm.workArea(68);

    // It shrinks to 20 px: the strip lets go of its band to see the work area without it.
    wm.panelStrut(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.strutTop() == 0; }, 5000)) << wm.strutTop();
    wm.workArea(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 20 && wm.strutTop() == 44; }, 5000)) << wm.stripTop();
}

// Only windows that can reserve space are followed: another program's window that changes
// its title fifty times a second must not wake the idle app, while a dock's or a strut
// carrier's reservation still moves the strip at once.
TEST_F(StripX11Test, FollowsOnlyWindowsThatCanReserveSpace) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    PlayedWindowManager wm(client, *bar);
    const xcb_window_t editor = client.makeWindow();  // an ordinary window of another program
    const xcb_window_t dock = client.makeWindow();    // a dock that reserves nothing yet
    client.setCardinals(dock, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {client.atom("_NET_WM_WINDOW_TYPE_DOCK")});
    wm.panelStrut(30);
    wm.listClients({editor, dock});
    wm.workArea(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 30 && wm.strutTop() == 54; }, 5000)) << wm.stripTop();
    wm.workArea(54);

    PropertyChangeCounter editorChanges(editor);
    PropertyChangeCounter dockChanges(dock);
    for (int title = 0; title < 50; ++title) client.setTitle(editor, "build " + QByteArray::number(title));
    client.setTitle(dock, "dock");
    // Events come in the server's order: once the dock's has arrived, so would have the editor's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dockChanges.count > 0; }, 5000)) << "a dock is followed";
    EXPECT_EQ(editorChanges.count, 0) << "the app woke for another program's title";

    // The dock starts to reserve a band lower than the panel's: the strip goes below it.
    client.setCardinals(dock, "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL, {0, 0, 44, 0, 0, 0, 0, 0, 0, 1279, 0, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 44 && wm.strutTop() == 68; }, 5000)) << wm.stripTop();
    wm.workArea(68);

    // A window that takes a strut later is followed from the next change of the list on.
    client.setCardinals(editor, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 80, 0});
    wm.listClients({editor, dock, client.makeWindow()});
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 80 && wm.strutTop() == 104; }, 5000)) << wm.stripTop();
    wm.workArea(104);
    client.setCardinals(editor, "_NET_WM_STRUT", XCB_ATOM_CARDINAL, {0, 0, 120, 0});
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.stripTop() == 120; }, 5000)) << wm.stripTop();
}

// A window manager that ignores docks (sway's XWayland) tiles the strip like any window,
// elsewhere and larger: its items are in the window's top band wherever that is, and the
// screen's visible frame starts below them, so panels open under the items there.
TEST_F(StripX11Test, ItemsAreWhereTheWindowManagerPutTheStrip) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    const auto strip = xcb_window_t(bar->stripWindow()->winId());
    client.moveResize(strip, QRect(2, 57, 1200, 700));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->stripWindow()->geometry().topLeft() == QPoint(2, 57); }, 5000))
        << bar->stripWindow()->geometry().x() << "," << bar->stripWindow()->geometry().y();
    const std::optional<StatusItemWindow> item = todo->button()->window();
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->visible);
    EXPECT_DOUBLE_EQ(item->frame.top(), 57);
    EXPECT_DOUBLE_EQ(item->frame.left(), 2 + bar->slotRect(todo).left());
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->mainScreen() && bar->mainScreen()->visibleFrame.top() == 57 + 24; }, 5000))
        << "visible frame from " << (bar->mainScreen() ? bar->mainScreen()->visibleFrame.top() : -1);
}

// A window manager whose _NET_SUPPORTED lacks the work area or struts ignores docks; a
// bare X server has none to ask.
TEST_F(StripX11Test, TellsWhetherTheWindowManagerKeepsDocksInPlace) {
    EXPECT_EQ(strip::windowManagerDockSupport(), strip::DockSupport::none) << "the tests' own server has no window manager";
    const xcb_window_t check = client.makeWindow();
    client.setCardinals(check, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    client.setCardinals(client.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {check});
    const std::vector<quint32> common{client.atom("_NET_WM_STATE"), client.atom("_NET_ACTIVE_WINDOW"),
                                      client.atom("_NET_CLIENT_LIST")};
    const struct {
        const char* what;
        std::vector<const char*> more;
        strip::DockSupport support;
    } cases[] = {
        {"sway's or weston's XWayland", {}, strip::DockSupport::ignored},
        {"a work area but no struts", {"_NET_WORKAREA"}, strip::DockSupport::ignored},
        {"struts but no work area", {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT"}, strip::DockSupport::ignored},
        {"xfwm4, KWin, mutter", {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT", "_NET_WORKAREA"}, strip::DockSupport::honoured},
        {"an older one with the plain strut", {"_NET_WM_STRUT", "_NET_WORKAREA"}, strip::DockSupport::honoured},
    };
    for (const auto& c : cases) {
        std::vector<quint32> supported = common;
        for (const char* name : c.more) supported.push_back(client.atom(name));
        client.setCardinals(client.root(), "_NET_SUPPORTED", XCB_ATOM_ATOM, supported);
        client.sync();
        EXPECT_EQ(strip::windowManagerDockSupport(), c.support) << c.what;
    }
    // A window manager that has ended leaves its names behind, pointing at nothing of its own.
    client.removeProperty(check, "_NET_SUPPORTING_WM_CHECK");
    client.sync();
    EXPECT_EQ(strip::windowManagerDockSupport(), strip::DockSupport::none);
    client.removeProperty(client.root(), "_NET_SUPPORTING_WM_CHECK");
    client.removeProperty(client.root(), "_NET_SUPPORTED");
}

TEST_F(StripX11Test, LogsEveryUnmapAndMoveOfItsWindowWithThePlaceItAskedFor) {
    std::vector<std::pair<QString, std::map<QString, QString>>> logged;
    bar->setWindowLog([&](const QString& event, const std::map<QString, QString>& fields) { logged.emplace_back(event, fields); });
    auto seen = [&](const char* event) {
        return std::count_if(logged.begin(), logged.end(), [&](const auto& entry) { return entry.first == QLatin1String(event); });
    };
    const auto strip = xcb_window_t(bar->stripWindow()->winId());
    const QRect placed = client.rootGeometry(strip);

    client.unmap(strip);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("strip.unmapped") == 1; }, 5000));
    EXPECT_EQ(logged.back().second["requested_by_app"], QStringLiteral("shown")) << "not our own hide";
    client.map(strip);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen("strip.mapped") == 1; }, 5000));

    client.moveTo(strip, placed.left(), placed.top() + 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen("strip.moved") >= 1; }, 5000));
    const auto& moved = std::find_if(logged.rbegin(), logged.rend(), [](const auto& e) { return e.first == "strip.moved"; })->second;
    EXPECT_EQ(moved.at("geometry"), QStringLiteral("%1,%2 %3x%4")
                                        .arg(placed.left())
                                        .arg(placed.top() + 300)
                                        .arg(placed.width())
                                        .arg(placed.height()));
    EXPECT_EQ(moved.at("placed_at"), QStringLiteral("%1,%2 %3x%4")
                                         .arg(placed.left())
                                         .arg(placed.top())
                                         .arg(placed.width())
                                         .arg(placed.height()))
        << "the place the strip asked for";
    EXPECT_TRUE(moved.count("area") && moved.count("reserved_top"));
    bar->setWindowLog({});  // the list goes before the strip
}

TEST_F(StripX11Test, ReportsAChangeOfTheActiveDesktop) {
    QSignalSpy changed(bar.get(), &StatusBar::activeDesktopChanged);
    client.setCurrentDesktop(1);
    EXPECT_TRUE(changed.wait(2000));
}

}  // namespace
}  // namespace quillon
