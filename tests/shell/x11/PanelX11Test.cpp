// A real panel window on an X server: content that grows animates the window with its
// top edge fixed (frames sampled through the injected frame clock, and the X window
// checked to follow), and under reduced motion the window jumps.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/menubar/strip/StripX11.h"
#include "shell/panel/MenuBarPanel.h"

using namespace quillon;

namespace {

// A module view that asks for more height, as a list does when a row is added.
class GrowingView final : public QWidget {
public:
    explicit GrowingView(MenuBarPanel& panel) : panel_(panel) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(245, 245, 245));
        setPalette(p);
    }
    void grow(double height) { panel_.resizeForContentChange({404, height}, panel_.contentMotionReduced()); }

private:
    MenuBarPanel& panel_;
};

class PanelX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
        const QScreen* primary = QGuiApplication::primaryScreen();
        ScreenInfo screen;
        screen.name = primary->name();
        screen.frame = primary->geometry();
        screen.visibleFrame = QRectF(primary->geometry()).adjusted(0, 24, 0, 0);
        screen.scale = primary->devicePixelRatio();
        screen.refreshRate = primary->refreshRate();
        bar.setScreens({screen});
        item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), -1));
        item->fakeButton()->setFrame(QRectF(screen.frame.center().x() - 15, screen.frame.top(), 30, 24));
    }

    std::unique_ptr<MenuBarPanel> openPanel(GrowingView*& view) {
        auto panel = std::make_unique<MenuBarPanel>(MenuBarPanelOptions{true, 24.0, true},
                                                    MenuBarPanelServices{&motion, &clock, &time});
        view = new GrowingView(*panel);
        panel->setContent(view);
        panel->setContentSize({404, 300});
        panel->showUnder(item->fakeButton(), &bar);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel->window()));
        QCoreApplication::processEvents();
        return panel;
    }

    // The X window follows the frame the panel set (Xvfb grants every request).
    static bool xWindowReaches(const MenuBarPanel& panel, const QRect& expected) {
        return QTest::qWaitFor([&] { return panel.window()->visibleGeometry() == expected; }, 2000);
    }

    FakeStatusBar bar;
    FakeStatusItem* item = nullptr;
    FakeFrameClock clock;
    FakeReducedMotion motion;
    FakeTime time;
};

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    std::free(reply);
    return atom;
}

void roundTrip(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// A window manager as the root window announces it (its check window and _NET_SUPPORTED),
// for as long as the object lives; the atoms listed are what it supports.
class AnnouncedWindowManager {
public:
    AnnouncedWindowManager(xcb_connection_t* c, const std::vector<const char*>& supported) : c_(c) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        check_ = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, check_, root_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t named = atomNamed(c, "_NET_SUPPORTING_WM_CHECK");
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, check_, named, XCB_ATOM_WINDOW, 32, 1, &check_);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root_, named, XCB_ATOM_WINDOW, 32, 1, &check_);
        std::vector<xcb_atom_t> atoms{atomNamed(c, "_NET_WM_STATE")};
        for (const char* name : supported) atoms.push_back(atomNamed(c, name));
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root_, atomNamed(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            uint32_t(atoms.size()), atoms.data());
        roundTrip(c);
    }
    ~AnnouncedWindowManager() {
        xcb_delete_property(c_, root_, atomNamed(c_, "_NET_SUPPORTING_WM_CHECK"));
        xcb_delete_property(c_, root_, atomNamed(c_, "_NET_SUPPORTED"));
        xcb_destroy_window(c_, check_);
        roundTrip(c_);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_window_t check_ = 0;
};

// What the X server holds for a window: whether it bypasses the window manager, its
// _NET_WM_WINDOW_TYPE names, where it is on the root window.
struct XWindowFacts {
    bool overrideRedirect = false;
    std::vector<xcb_atom_t> types;
    QRect geometry;
};

XWindowFacts xWindowFacts(xcb_connection_t* c, xcb_window_t window) {
    XWindowFacts facts;
    if (auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)) {
        facts.overrideRedirect = attributes->override_redirect;
        std::free(attributes);
    }
    const xcb_atom_t typeAtom = atomNamed(c, "_NET_WM_WINDOW_TYPE");
    if (auto* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, typeAtom, XCB_ATOM_ATOM, 0, 64), nullptr)) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        facts.types.assign(data, data + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto* place = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
    if (size && place) facts.geometry = QRect(place->dst_x, place->dst_y, size->width, size->height);
    std::free(size);
    std::free(place);
    return facts;
}

// Whether a client other than the caller holds the keyboard: a grab tried from a
// connection of our own is refused as already grabbed.
bool keyboardGrabbedByAnotherClient() {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own)) {
        xcb_disconnect(own);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own)).data->root;
    auto* reply = xcb_grab_keyboard_reply(
        own, xcb_grab_keyboard(own, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    std::free(reply);
    xcb_ungrab_keyboard(own, XCB_CURRENT_TIME);
    xcb_disconnect(own);
    return grabbed;
}

}  // namespace

// A window manager that ignores docks also places every new window itself (sway centres
// it), so there the panel bypasses it to stand under its item, with a window type that
// such a compositor still gives the keyboard to (none of those it refuses). Elsewhere
// the panel stays a managed window, as before.
TEST_F(PanelX11Test, WhereTheWindowManagerPlacesWindowsItselfThePanelIsUnmanagedAndTakesTheKeyboard) {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    xcb_connection_t* c = strip::connection();
    ASSERT_NE(c, nullptr);
    const struct {
        const char* what;
        std::vector<const char*> supported;
        bool unmanaged;
    } cases[] = {
        {"xfwm4, KWin, mutter", {"_NET_WM_STRUT_PARTIAL", "_NET_WM_STRUT", "_NET_WORKAREA"}, false},
        {"sway's XWayland", {}, true},
    };
    const char* refusedTypes[] = {"_NET_WM_WINDOW_TYPE_COMBO",        "_NET_WM_WINDOW_TYPE_DND",
                                  "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", "_NET_WM_WINDOW_TYPE_MENU",
                                  "_NET_WM_WINDOW_TYPE_NOTIFICATION",  "_NET_WM_WINDOW_TYPE_POPUP_MENU",
                                  "_NET_WM_WINDOW_TYPE_SPLASH",        "_NET_WM_WINDOW_TYPE_TOOLTIP",
                                  "_NET_WM_WINDOW_TYPE_UTILITY"};
    for (const auto& wanted : cases) {
        SCOPED_TRACE(wanted.what);
        AnnouncedWindowManager wm(c, wanted.supported);
        MenuBarPanel panel(MenuBarPanelOptions{true, 24.0, true}, MenuBarPanelServices{&motion, &clock, &time});
        auto* field = new QLineEdit;
        panel.setContent(field);
        field->setFocus();
        panel.setContentSize({404, 300});
        panel.showUnder(item->fakeButton(), &bar);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.window()));
        const auto window = xcb_window_t(panel.window()->winId());
        const XWindowFacts facts = xWindowFacts(c, window);
        EXPECT_EQ(facts.overrideRedirect, wanted.unmanaged);
        if (wanted.unmanaged) {
            for (const char* refused : refusedTypes) {
                EXPECT_EQ(std::count(facts.types.begin(), facts.types.end(), atomNamed(c, refused)), 0) << refused;
            }
        }
        // Under the item, where the panel asked to be.
        EXPECT_EQ(facts.geometry, panel.window()->visibleGeometry());
        EXPECT_EQ(facts.geometry.top(), 24 + 2);
        // The keyboard is the panel's: the X focus (managed) or a keyboard grab (unmanaged, since
        // the compositor's window manager puts the X focus back where it was), and its field has Qt's.
        if (wanted.unmanaged) {
            EXPECT_TRUE(QTest::qWaitFor([] { return keyboardGrabbedByAnotherClient(); }, 2000));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] {
                auto* focus = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
                const bool ours = focus && focus->focus == window;
                std::free(focus);
                return ours;
            }, 2000));
        }
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel.window()));
        EXPECT_EQ(QApplication::focusWidget(), field);
        panel.performClose();
        roundTrip(c);
        EXPECT_FALSE(keyboardGrabbedByAnotherClient()) << "a closed panel keeps no grab";
    }
}

TEST_F(PanelX11Test, GrowingContentAnimatesDownwardsWithTheTopEdgeFixed) {
    GrowingView* view = nullptr;
    auto panel = openPanel(view);
    const QRectF start = panel->window()->frame();
    ASSERT_EQ(start.height(), 300);
    ASSERT_TRUE(xWindowReaches(*panel, MenuBarPanelWindow::widgetRect(start)));

    view->grow(520);
    std::vector<QRect> sampled;
    while (clock.runFrame()) {
        const QRectF frame = panel->window()->frame();
        EXPECT_EQ(frame.top(), start.top());
        ASSERT_TRUE(xWindowReaches(*panel, MenuBarPanelWindow::widgetRect(frame)));
        sampled.push_back(panel->window()->visibleGeometry());
    }
    ASSERT_GE(sampled.size(), 15u);  // about 0.34 s of frames at 60 a second
    for (size_t i = 1; i < sampled.size(); ++i) {
        EXPECT_EQ(sampled[i].top(), sampled[0].top());
        EXPECT_GE(sampled[i].height(), sampled[i - 1].height()) << "frame " << i;
    }
    EXPECT_GT(sampled[sampled.size() / 2].height(), 300);
    EXPECT_LT(sampled[sampled.size() / 4].height(), 520);
    EXPECT_EQ(sampled.back().height(), 520);
    EXPECT_EQ(view->height(), 520);
}

TEST_F(PanelX11Test, ReducedMotionJumpsToTheNewHeight) {
    motion.set(true);
    GrowingView* view = nullptr;
    auto panel = openPanel(view);
    const QRectF start = panel->window()->frame();

    view->grow(520);
    EXPECT_FALSE(clock.isTicking());
    EXPECT_EQ(panel->window()->frame(), QRectF(start.left(), start.top(), start.width(), 520));
    EXPECT_TRUE(xWindowReaches(*panel, MenuBarPanelWindow::widgetRect(panel->window()->frame())));
    EXPECT_EQ(clock.framesDelivered(), 0);
}

TEST_F(PanelX11Test, PanelWindowIsAToolWindowAtTheMenuBarLevel) {
    GrowingView* view = nullptr;
    auto panel = openPanel(view);
    EXPECT_EQ(panel->window()->property("level").toInt(), 25);
    EXPECT_TRUE(panel->window()->windowHandle()->flags().testFlag(Qt::Tool));
    EXPECT_TRUE(panel->window()->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(panel->window()->mask().isEmpty());  // rounded corners are cut
    QTest::keyClick(panel->window(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
}
