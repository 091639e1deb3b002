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

}  // namespace
}  // namespace quillon
