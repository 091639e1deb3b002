#pragma once
// A panel under a status button of the fake bar, with the frame clock, reduced motion
// and timers under the test's control. The screen is 1440 × 900 with the bar's 24 px
// band at the top and a 60 px task bar at the bottom; the button sits at x 1000.
#include <QCoreApplication>
#include <QWidget>
#include <memory>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "shell/panel/MenuBarPanel.h"

namespace quillon::test {

// Runs queued work, zero-length timers and deferred deletions, a few rounds deep.
inline void drainEvents(int rounds = 20) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A view of one colour, so that pictures of it compare as flat rows.
inline QWidget* solidView(QColor colour = QColor(240, 240, 240)) {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colour);
    view->setPalette(palette);
    return view;
}

class PanelFixture {
public:
    PanelFixture() {
        screen.name = QStringLiteral("0");
        screen.frame = QRectF(0, 0, 1440, 900);
        screen.visibleFrame = QRectF(0, 24, 1440, 816);
        screen.scale = 1;
        screen.refreshRate = 60;
        bar.setScreens({screen});
        item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonModule-todo"), -1));
        button()->setFrame(QRectF(1000, 0, 30, 24));
    }

    FakeStatusButton* button() const { return item->fakeButton(); }

    std::unique_ptr<MenuBarPanel> makePanel(MenuBarPanelOptions options) {
        return std::make_unique<MenuBarPanel>(options, MenuBarPanelServices{&motion, &clock, &time});
    }
    static MenuBarPanelOptions todoOptions() { return {true, 24.0, true}; }
    static MenuBarPanelOptions pomodoroOptions() { return {true, std::nullopt, false}; }
    static MenuBarPanelOptions quickLaunchOptions() { return {false, std::nullopt, false}; }

    void show(MenuBarPanel& panel) {
        panel.showUnder(button(), &bar);
        drainEvents();
    }

    // The frame a panel of `height` gets under the button (y-down): centred at 1015,
    // top edge 2 px under the bar's visible frame top (24).
    static QRectF frameUnderButton(double height, double width = 404) { return {1015 - width / 2, 26, width, height}; }

    ScreenInfo screen;
    FakeStatusBar bar;
    FakeStatusItem* item = nullptr;
    FakeFrameClock clock;
    FakeReducedMotion motion;
    FakeTime time;
};

}  // namespace quillon::test
