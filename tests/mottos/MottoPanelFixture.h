#pragma once
// The motto panel as the delegate installs it, on a real motto store over a temporary
// folder and fake time, shown offscreen; the delegate's callbacks are recorded.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "motto-panel/MottoListPage.h"
#include "motto-panel/MottoPanelInstall.h"
#include "motto-panel/MottoPopoverView.h"
#include "motto-panel/MottoRow.h"
#include "platform/motion/FakeReducedMotion.h"
#include "shell/panel/MenuBarPanelSizing.h"
#include "tests/mottos/MottoStoreFixture.h"

namespace quillon::test {

class MottoPanelFixture : public MottoStoreFixture {
protected:
    MenuBarPanelSizing sizing;
    FakeReducedMotion motion;
    std::vector<std::pair<double, bool>> resizes;
    int closes = 0;
    int settingsOpened = 0;
    int dragsBegan = 0;
    std::unique_ptr<MottoPanelController> controller;
    std::unique_ptr<MottoPopoverView> view;

    void TearDown() override {
        view.reset();
        controller.reset();
    }

    MottoPanelLinks links() {
        MottoPanelLinks result;
        result.openSettings = [this] { ++settingsOpened; };
        result.closePopover = [this] { ++closes; };
        result.onHeightChange = [](double) { ADD_FAILURE() << "the content resize is always given"; };
        result.onContentResize = [this](double height, bool reduced) { resizes.emplace_back(height, reduced); };
        result.onDragBegan = [this] { ++dragsBegan; };
        return result;
    }

    // The controller alone, without widgets.
    MottoPanelController& drive() {
        controller = std::make_unique<MottoPanelController>(*store, sizing, links());
        controller->setClock(time);
        return *controller;
    }

    MottoPopoverView& open(const MottoSnapshot& snapshot, int height = 560) {
        startWith(snapshot, /*ticking*/ true);
        return build(height);
    }

    MottoPopoverView& build(int height = 560) {
        MottoPanelView parts = installMottoPanel(*store, sizing, links(), time, &motion, time, time);
        controller = std::move(parts.driver);
        view.reset(static_cast<MottoPopoverView*>(parts.view));
        view->resize(404, height);
        view->show();
        settle();
        return *view;
    }

    // A few turns of the event loop, with the widgets let go of on the way really deleted.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    MottoListPage& list() {
        EXPECT_NE(view->listPage(), nullptr);
        return *view->listPage();
    }
    MottoRow* row(int n) { return view->listPage() ? view->listPage()->row(mottoID(n)) : nullptr; }

    static void click(QWidget* widget, QPoint at = {}) {
        if (at.isNull()) at = widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }

    // A click as the desktop delivers it: to the window first, then to the widget under it.
    static void clickThroughWindow(QWidget* widget) {
        const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }

    static void type(QWidget* editor, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &press);
        }
        settle();
    }

    static void key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QCoreApplication::sendEvent(target, &press);
        settle();
    }
};

}  // namespace quillon::test
