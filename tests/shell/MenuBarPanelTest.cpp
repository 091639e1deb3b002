// Showing and closing a panel: Escape, the will-dismiss notification, the close order,
// content installation, and clicks kept from content covered by a presentation.
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/panel/PanelDismissNotifications.h"
#include "shell/panel/PanelHostingContainer.h"
#include "tests/shell/PanelTestSupport.h"

using namespace quillon;

namespace {

// Accepting the press keeps Qt from passing it on to the parent widget. In the click test one
// counter sits inside another, and without the accept a press on the child would be counted by its
// parent as well.
class ClickCounter final : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        event->accept();
    }
};

}  // namespace

TEST(MenuBarPanel, EscapeClosesOnceAndTellsEveryone) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    int closes = 0;
    panel->setOnClose([&] { ++closes; });
    QSignalSpy own(panel.get(), &MenuBarPanel::willDismiss);
    QSignalSpy shared(&PanelDismissNotifications::shared(), &PanelDismissNotifications::willDismiss);
    fixture.show(*panel);
    ASSERT_TRUE(panel->isVisible());

    QTest::keyClick(panel->window(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(fixture.button()->isHighlighted());
    ASSERT_EQ(own.count(), 1);
    ASSERT_EQ(shared.count(), 1);
    EXPECT_EQ(shared.at(0).at(0).value<QWidget*>(), panel->window());
    EXPECT_EQ(closes, 1);

    // By now the panel is hidden, so this second Escape and the explicit performClose() arrive at
    // a closed panel. The counts must stay at 1: closing again neither announces a dismissal nor
    // runs the close callback a second time.
    QTest::keyClick(panel->window(), Qt::Key_Escape);
    panel->performClose();
    EXPECT_EQ(own.count(), 1);
    EXPECT_EQ(shared.count(), 1);
    EXPECT_EQ(closes, 1);
    EXPECT_STREQ(kPanelWillDismissNotification, "QuillonMenuBarPanelWillDismiss");
}

TEST(MenuBarPanel, EscapeUsedByAnEditorDoesNotClose) {
    class EscapeEater final : public QLineEdit {
    protected:
        // Escape is accepted here and goes no further, which is what tells the panel that the
        // editor has used the key. Other keys keep the normal line edit handling.
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_Escape) return event->accept();
            QLineEdit::keyPressEvent(event);
        }
    };
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::quickLaunchOptions());
    auto* editor = new EscapeEater;
    panel->setContent(editor);
    fixture.show(*panel);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
}

TEST(MenuBarPanel, ReplacingContentDeletesTheOldViewAndFillsTheContainer) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::todoOptions());
    // The QPointer turns null when its widget is destroyed, so it can be tested after setContent()
    // has replaced the view. A raw pointer would dangle there. Events are drained before that
    // check so that a deletion left to the event loop has run too.
    QPointer<QWidget> first = test::solidView();
    panel->setContent(first);
    panel->setContentSize({404, 300});
    fixture.show(*panel);
    EXPECT_EQ(first->size(), QSize(404, 300));
    EXPECT_TRUE(first->isVisible());

    panel->setContent(test::solidView(Qt::blue));
    test::drainEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(panel->content()->size(), QSize(404, 300));
}

TEST(MenuBarPanel, ShownResizeCapablePanelKeepsItsTopLeftCorner) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
    panel->setContentSize({344, 300});
    fixture.show(*panel);
    ASSERT_TRUE(panel->presentationOrigin());
    const QPointF corner = *panel->presentationOrigin();

    // With the button at a new place, a panel that anchored itself again would jump along with it.
    // The expected frame combines the corner remembered at showing with the new size of 404 x 420,
    // so growth goes to the right and downwards only.
    fixture.button()->setFrame(QRectF(600, 0, 30, 24));  // the button moves
    panel->setContentSize({404, 420});
    test::drainEvents();
    EXPECT_EQ(panel->window()->frame(), QRectF(corner.x(), corner.y(), 404, 420));

    panel->performClose();
    EXPECT_FALSE(panel->presentationOrigin());
}

TEST(MenuBarPanel, CloseDuringATransitionCompletesItBeforeOnClose) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
    panel->setContent(test::solidView());
    panel->setContentSize({344, 300});
    fixture.show(*panel);

    // The three callbacks append to one list, so the test checks their order as well as their
    // number. One frame of the 0.3 second transition is run before the close, which therefore
    // lands in the middle of it.
    QStringList order;
    panel->setOnClose([&] { order << "onClose"; });
    PanelResizeContent content;
    content.update = [&] { order << "update"; };
    panel->animateSize({344, 420}, 0.3, content, [&] { order << "completion"; });
    test::drainEvents();
    ASSERT_NE(panel->resizePresentation(), nullptr);
    fixture.clock.runFrame();

    panel->performClose();
    EXPECT_EQ(order, (QStringList{"update", "completion", "onClose"}));
    EXPECT_EQ(panel->resizePresentation(), nullptr);
    EXPECT_EQ(panel->liveContentContainer()->graphicsEffect(), nullptr);  // live content visible again
    EXPECT_EQ(panel->window()->frame().height(), 420);                    // landed at its final frame
    // Running the clock until nothing is left proves that the interrupted transition has no frame
    // or callback pending. A late one would add a fourth entry to the list.
    fixture.clock.runUntilIdle();
    test::drainEvents();
    EXPECT_EQ(order.size(), 3);
}

TEST(MenuBarPanel, ClicksNeverReachContentUnderAPresentation) {
    test::PanelFixture fixture;
    auto panel = fixture.makePanel(test::PanelFixture::pomodoroOptions());
    auto* view = new ClickCounter;
    auto* child = new ClickCounter;
    // The child covers only the 200 x 200 square at the top left of a 344 x 300 view. A click at
    // (50, 50) therefore lands on the child, and one at (300, 250) lands on the view itself.
    child->setParent(view);
    child->setGeometry(0, 0, 200, 200);
    panel->setContent(view);
    panel->setContentSize({344, 300});
    fixture.show(*panel);
    // Clicks are sent to the native window, so Qt looks up the widget under the point as it does
    // for real input. Sent straight to a widget, they would skip that lookup and could not show
    // whether the presentation covers the content.
    QWindow* window = panel->window()->windowHandle();
    ASSERT_NE(window, nullptr);

    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(view->presses, 1);

    panel->animateSize({344, 420}, 0.3, PanelResizeContent{}, [] {});
    test::drainEvents();
    ASSERT_NE(panel->resizePresentation(), nullptr);
    EXPECT_TRUE(panel->hostingContainer()->blocksContentInteraction());
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(view->presses, 1);

    // Blocking has to end with the transition. Once the clock has run out and the presentation is
    // gone, the same click at (50, 50) raises the child's count from 1 to 2.
    fixture.clock.runUntilIdle();
    test::drainEvents();
    EXPECT_EQ(panel->resizePresentation(), nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(child->presses, 2);
}
