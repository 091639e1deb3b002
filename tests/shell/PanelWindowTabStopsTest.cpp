// The panel window holds the keyboard for its content, but is never a stop of the Tab
// walk itself: a screen reader would meet an unnamed pop-up. Tab runs round the content's
// controls only, for every kind of panel window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "shell/panel/MenuBarPanelWindow.h"
#include "tests/support/TabWalk.h"

namespace quillon {
namespace {

TEST(PanelWindowTabStops, TabRunsRoundTheContentsControlsAndNeverStopsOnTheWindow) {
    for (const PanelWindowKind kind : {PanelWindowKind::managed, PanelWindowKind::unmanaged}) {
        SCOPED_TRACE(kind == PanelWindowKind::managed ? "managed" : "unmanaged");
        MenuBarPanelWindow window(kind);
        auto* content = new QWidget(&window);
        auto* layout = new QVBoxLayout(content);
        for (const char* name : {"first", "second"}) {
            auto* button = new QPushButton(QString::fromLatin1(name));
            button->setFocusPolicy(Qt::TabFocus);
            layout->addWidget(button);
        }
        window.resize(200, 120);
        window.setContentRoot(content);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.setFocus(Qt::OtherFocusReason);  // the panel holds the keyboard as it opens
        const std::vector<test::TabStop> stops = test::walkTabs(&window, 5);
        EXPECT_EQ(test::unnamedStops(stops), QString()) << test::describeStops(stops).toStdString();
        for (const test::TabStop& stop : stops) EXPECT_NE(stop.widget, &window) << test::describeStops(stops).toStdString();
    }
}

// As the panel opens again the keyboard is on a control a screen reader names, also when
// what held it last is no control: the content's own view, which a click on a button
// that takes no focus gives it.
TEST(PanelWindowTabStops, OpeningAgainPutsTheKeyboardOnANamedControlNotOnTheContentsView) {
    for (const PanelWindowKind kind : {PanelWindowKind::managed, PanelWindowKind::unmanaged}) {
        SCOPED_TRACE(kind == PanelWindowKind::managed ? "managed" : "unmanaged");
        MenuBarPanelWindow window(kind);
        auto* content = new QWidget(&window);
        content->setFocusPolicy(Qt::ClickFocus);  // a panel's view: it holds keys, is no stop
        auto* layout = new QVBoxLayout(content);
        auto* start = new QPushButton(QStringLiteral("start"));
        start->setFocusPolicy(Qt::NoFocus);  // a click on it leaves the focus to the view
        layout->addWidget(start);
        for (const char* name : {"first", "second"}) {
            auto* button = new QPushButton(QString::fromLatin1(name));
            button->setFocusPolicy(Qt::TabFocus);
            layout->addWidget(button);
        }
        window.resize(200, 160);
        window.setContentRoot(content);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), content) << "the click left the focus on the view";
        window.hide();

        window.show();
        window.takeKeyboard();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* focus = window.focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(test::accessibleNameOf(focus), QStringLiteral("first")) << "the first Tab stop";
    }
}

}  // namespace
}  // namespace quillon
