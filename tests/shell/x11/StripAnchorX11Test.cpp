// A module's item on the real strip anchors its panel wherever the strip really is: a
// window manager that ignores docks (sway's XWayland) tiles the strip elsewhere and
// larger, and a click there must open the panel under the item rather than be refused.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>

#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripX11.h"
#include "shell/menubar/MenuBarSlot.h"
#include "shell/menubar/StatusItemAnchor.h"

using namespace quillon;

namespace {

TEST(StripAnchorX11Test, AnItemAnchorsItsPanelWhereverTheWindowManagerPutTheStrip) {
    if (!strip::runsOnX11()) GTEST_SKIP() << "needs an X11 display: run under xvfb-run";
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1) GTEST_SKIP() << "written for a scale of 1";
    StripStatusBar bar(StripOptions{QString()});
    MenuBarSlot app(bar, QStringLiteral("QuillonApp"));
    MenuBarSlot todo(bar, QStringLiteral("QuillonModule-todo"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.stripWindow()));
    ASSERT_EQ(todo.menuBarAnchorRejection(), std::nullopt) << "in place at the top edge";

    // Another client (the window manager) tiles the strip: 2,57 and most of the screen.
    xcb_connection_t* wm = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(wm));
    const uint32_t tiled[] = {2, 57, 1200, 700};
    xcb_configure_window(wm, xcb_window_t(bar.stripWindow()->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         tiled);
    xcb_flush(wm);
    const bool moved = QTest::qWaitFor([&] { return bar.stripWindow()->geometry().topLeft() == QPoint(2, 57); }, 5000);
    xcb_disconnect(wm);
    ASSERT_TRUE(moved);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !todo.menuBarAnchorRejection(); }, 5000))
        << "refused: " << todo.menuBarAnchorRejection().value_or(QString()).toStdString();
    const std::optional<StatusItemAnchor> anchor = todo.anchor();
    ASSERT_TRUE(anchor);
    EXPECT_DOUBLE_EQ(anchor->rect.top(), 57) << "the item's real place";
    EXPECT_DOUBLE_EQ(anchor->rect.height(), 24);
    EXPECT_DOUBLE_EQ(anchor->rect.left(), 2 + bar.slotRect(todo.statusItem()).left());
    EXPECT_GE(anchor->screen.visibleFrame.top(), anchor->rect.bottom()) << "panels open below the item";
}

}  // namespace
