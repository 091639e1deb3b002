// A real panel window on an X server: content that grows animates the window with its
// top edge fixed (frames sampled through the injected frame clock, and the X window
// checked to follow), and under reduced motion the window jumps.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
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

}  // namespace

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
