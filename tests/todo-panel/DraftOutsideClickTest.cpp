// The outside-click monitor: which left mouse-downs end a draft, and that every click
// still reaches its own target first.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

#include "todo-panel/drafts/DraftOutsideClickMonitor.h"

using namespace quillon;

namespace {

// Sends synthetic mouse events to the native window of a shown panel and counts how often the
// monitor's outside-click action runs. The action is queued during the click, so a test has to
// call settle() before it reads the count. The monitor's callbacks share the fixture's flags: one
// reads composing, the other copies buttonFired at the moment it runs, which tells whether the
// button's own handler came first.
class DraftOutsideClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.resize(400, 300);
        monitor = new DraftOutsideClickMonitor(&context, &panel);
        monitor->setGeometry(20, 20, 200, 40);
        // The editor ends at x 20 + 200 = 220; with 75 more for the trailing controls, the inside
        // area reaches x 295.
        monitor->setTrailingControls(75);
        monitor->setIsComposing([this] { return composing; });
        monitor->setOnOutsideClick([this] {
            ++commits;
            buttonHadFired = buttonFired;
        });
        button = new QPushButton(QStringLiteral("elsewhere"), &panel);
        button->setGeometry(20, 200, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { buttonFired = true; });
        panel.show();
        other.resize(100, 100);
        other.show();
    }

    static void click(QWidget& top, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        // A widget has a window handle once it has a native window, so SetUp shows both widgets
        // before a test clicks. Sending to the window rather than to a child leaves Qt to find the
        // target under the point.
        QWindow* window = top.windowHandle();
        ASSERT_NE(window, nullptr);
        QMouseEvent press(QEvent::MouseButtonPress, at, top.mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, top.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    }

    // Runs what the click queued.
    static void settle() { QCoreApplication::processEvents(); }

    QObject context;
    QWidget panel;
    QWidget other;
    DraftOutsideClickMonitor* monitor = nullptr;
    QPushButton* button = nullptr;
    bool composing = false;
    bool buttonFired = false;
    bool buttonHadFired = false;
    int commits = 0;
};

TEST_F(DraftOutsideClickTest, AClickElsewhereInThePanelCommitsAfterItsOwnTargetActed) {
    click(panel, QPointF(60, 215));
    EXPECT_EQ(commits, 0);  // queued, not run during the click
    settle();
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(buttonFired);
    EXPECT_TRUE(buttonHadFired);
}

TEST_F(DraftOutsideClickTest, ClicksOnTheEditorOrItsTrailingControlsAreInside) {
    click(panel, QPointF(30, 30));       // on the editor
    // x is 294, one short of the end of the controls at 295; the later click at 296 is one past
    // it.
    click(panel, QPointF(20 + 200 + 74, 50));  // on the save and cancel buttons to its right
    settle();
    EXPECT_EQ(commits, 0);
    click(panel, QPointF(20 + 200 + 76, 50));  // just past them
    settle();
    EXPECT_EQ(commits, 1);
}

TEST_F(DraftOutsideClickTest, NothingCommitsWhileComposingOrFromOtherWindowsOrButtons) {
    composing = true;
    click(panel, QPointF(60, 215));
    // Cleared before the queue runs: the composing state has to count at the time of the click, or
    // the action would still commit here.
    composing = false;
    click(other, QPointF(10, 10));
    click(panel, QPointF(60, 215), Qt::RightButton);
    settle();
    EXPECT_EQ(commits, 0);
}

TEST_F(DraftOutsideClickTest, ARemovedMonitorNoLongerSeesClicksAndAGoneContextDropsTheAction) {
    click(panel, QPointF(60, 215));
    delete monitor;
    settle();
    EXPECT_EQ(commits, 1);  // queued before the removal, so it still runs

    click(panel, QPointF(60, 215));
    settle();
    EXPECT_EQ(commits, 1);

    auto* shortLived = new QObject;
    auto* second = new DraftOutsideClickMonitor(shortLived, &panel);
    second->setGeometry(20, 20, 200, 40);
    second->setOnOutsideClick([this] { ++commits; });
    // A child widget created after its parent is already visible stays hidden until it is shown
    // itself.
    second->show();
    click(panel, QPointF(60, 215));
    // The context goes between the click and settle(), while the action is still queued.
    delete shortLived;
    settle();
    EXPECT_EQ(commits, 1);
}

}  // namespace
