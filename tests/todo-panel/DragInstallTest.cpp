// Drag-to-reorder as the application installs it: the to-do panel built by the entry
// point's factory carries the drag over its list, whose landing and scrolling run on
// the delegate's timers, and Escape on the panel sends a held card back.
#include <QKeyEvent>

#include "FakeTextMeasure.h"
#include "platform/motion/FakeReducedMotion.h"
#include "tests/shell/AppTestSupport.h"
#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/controller/TodoDragController.h"
#include "todo-panel/drag/view/TodoDragOverlay.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelInstall.h"
#include "todo-panel/frame/TodoQuestionCard.h"

namespace quillon::testing {
namespace {

// Starts the whole application on a seeded task file, opens the to-do panel through its menu bar
// button and then calls the installed drag controller directly, without mouse events. A test calls
// launchWithPanel() first, since that sets the view and feature pointers the rest relies on.
// Landings run on the fixture's hand-driven time, so a dropped card reaches the store when the
// test advances that time. The order is read back from the store, not from the widgets.
class DragInstallTest : public AppTest {
protected:
    void launchWithPanel(const QStringList& titles) {
        QDir().mkpath(dataFolder());
        {
            // The inner block destroys this store before the application is built, so the two
            // don't overlap. The titles go in one by one, in the order the tests later expect.
            AppStore seeded(dataFolder() + QStringLiteral("/tasks.sqlite"), false, *log, time, time);
            for (const QString& title : titles) ASSERT_TRUE(seeded.add(title));
        }
        AppServices withPanel = services({QStringLiteral("quillon-todo")});
        // Has to be set before the services are moved into the application on the next line.
        withPanel.makeTodoPanelView = todoPanelViewFactory(&motion, measure);
        app = std::make_unique<QuillonTodoApp>(std::move(withPanel));
        app->startRunning();
        settle();
        item(SettingsModule::todo)->fakeButton()->click();
        settle();
        view = todoPanel().window()->findChild<PopoverView*>(QStringLiteral("todo-panel"));
        ASSERT_NE(view, nullptr);
        feature = view->findChild<TodoDragFeature*>();
        ASSERT_NE(feature, nullptr);
        app->store().hideMenuBarTitle();  // every to-do may be dragged
        settle();
    }

    // A row's frame as the installed list reported it.
    QRectF rowFrame(int index) const {
        const QUuid id = app->store().snapshot().active[index].id;
        // A row that has not reported a frame gives an empty rectangle here, which a test can
        // check before it computes with it.
        return feature->controller().frames().value(TodoDragAnchor::row(id));
    }

    QStringList order() const {
        QStringList titles;
        for (const TodoItem& item : app->store().snapshot().active) titles.append(item.title);
        return titles;
    }

    FakeReducedMotion motion;
    FakeTextMeasure measure;
    PopoverView* view = nullptr;
    TodoDragFeature* feature = nullptr;
};

TEST_F(DragInstallTest, TheInstalledPanelDragsAndLandsOnTheDelegatesTimers) {
    launchWithPanel({QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")});
    EXPECT_NE(view->findChild<TodoDragOverlay*>(QStringLiteral("todo-drag-overlay")), nullptr);
    ASSERT_FALSE(rowFrame(2).isEmpty()) << "the list reports its rows";

    TodoDragController& drag = feature->controller();
    const TodoItem third = app->store().snapshot().active[2];
    // Negative, because the card goes up: with tops at 100 and 200 it would be 100 - 200 - 4 =
    // -104, four past the first row's top.
    const double rise = rowFrame(0).top() - rowFrame(2).top() - 4;
    const double pointer = rowFrame(2).center().y();
    // The first update has no translation and marks where the card was taken; the second moves the
    // translation and the pointer by the same amount.
    drag.updateDrag(third, 0, pointer);
    drag.updateDrag(third, rise, pointer + rise);
    ASSERT_TRUE(view->controller().state().drag) << "the panel holds the drag";
    drag.finishDrag(pointer + rise);
    drag.gestureEnded();
    settle();
    // Landing takes 0.24 seconds, so at 0.23 the stored order is still the old one; the next 0.02
    // brings the time to 0.25 and the move is saved.
    time.advance(0.23);
    EXPECT_EQ(order(), (QStringList{QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")}));
    time.advance(0.02);
    EXPECT_EQ(order(), (QStringList{QStringLiteral("回邮件"), QStringLiteral("写周报"), QStringLiteral("买菜")}));
    EXPECT_FALSE(view->controller().state().drag);
}

TEST_F(DragInstallTest, EscapeOnTheInstalledPanelSendsTheCardBackAndKeepsThePanelOpen) {
    launchWithPanel({QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")});
    TodoDragController& drag = feature->controller();
    const TodoItem first = app->store().snapshot().active[0];
    const double fall = rowFrame(2).top() - rowFrame(0).top() + 4;
    const double pointer = rowFrame(0).center().y();
    drag.updateDrag(first, 0, pointer);
    drag.updateDrag(first, fall, pointer + fall);
    // Slots count from 0, so 2 is the last of three. Without a real move pending, the unchanged
    // order at the end would prove nothing.
    ASSERT_EQ(drag.state().parentDropIndex, 2);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view, &escape);
    EXPECT_TRUE(todoPanel().isVisible()) << "Escape ended the drag first";
    EXPECT_TRUE(drag.state().dragIsSettling);
    time.advance(1);
    // The release arrives after Escape has already ended the drag and the card has had time to
    // land; it must not bring the cancelled move back.
    drag.finishDrag(pointer + fall);
    drag.gestureEnded();
    settle();
    EXPECT_EQ(order(), (QStringList{QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")}));
}

}  // namespace
}  // namespace quillon::testing
