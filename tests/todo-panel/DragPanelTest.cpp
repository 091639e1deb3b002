// Drags inside the real to-do panel view and its controller: the panel accepts the
// drag and holds it while it lands, Escape on the panel sends the card back, the
// panel's own reasons to drop a drag cancel it, an open editor keeps drags away, and
// a subtask pulled outside its to-do shows the boundary toast.
#include <QApplication>
#include <QTest>

#include "FakeTextMeasure.h"
#include "platform/motion/FakeFrameClock.h"
#include "tests/todo-panel/DragMouse.h"
#include "tests/todo-panel/DragStoreFixture.h"
#include "tests/todo-panel/DragTestList.h"
#include "todo-panel/drag/TodoDragFeature.h"
#include "todo-panel/drag/view/TodoDragOverlay.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"
#include "ui-kit/toast/PanelToastView.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Runs the real store, panel controller and view with fake time, frames and cursor, so a landing
// or a saved order is reached by advancing the clock, not by waiting.
class DragPanelTest : public ::testing::Test {
protected:
    TempFolder temp;
    FakeTime time;
    DiagnosticLog log{std::nullopt};
    // Members are built in the order they are declared, so the folder has to stay above this path,
    // which is made from it. The folder is also destroyed after everything below it.
    QString database = temp.file(QStringLiteral("data/tasks.sqlite"));
    // Written with its full qualifier because the using directive makes quillon's testing
    // namespace visible next to GoogleTest's, and a bare testing:: would be ambiguous.
    quillon::testing::FakeTextMeasure measure;
    MenuBarPanelSizing sizing;
    FakeFrameClock frames;
    FakeSortCursor cursor;
    // From here each object is built from ones above it, so default destruction, which runs from
    // the bottom up, takes users down before what they refer to.
    std::unique_ptr<AppStore> store;
    std::unique_ptr<TodoPanelController> panel;
    std::unique_ptr<PopoverView> view;
    std::unique_ptr<TodoDragFeature> feature;
    std::unique_ptr<DragTestList> list;
    DragMouse mouse;

    // Call this before anything else in a test: the pointers above are empty until then. The
    // snapshot is written first so that the store loads it from the file. A failed assertion in
    // here ends only this helper, not the test that called it.
    void open(const TodoSnapshot& snapshot) {
        SQLiteRepository(database).save(snapshot);
        store = std::make_unique<AppStore>(database, false, log, time, time);
        sizing.setMaximumHeight(800);
        TodoPanelController::Callbacks callbacks;
        callbacks.onHeightChange = [](double) {};
        panel = std::make_unique<TodoPanelController>(*store, sizing, time, callbacks, measure);
        view = std::make_unique<PopoverView>(*panel);
        feature = std::make_unique<TodoDragFeature>(*view, TodoDragFeature::Services{&time, &frames, &cursor});
        list = std::make_unique<DragTestList>(*store, feature->controller(), feature->shifts(), 300, view.get(), 0);
        feature->setList(list.get());
        view->setListPage(&list->panel);
        // The header's 62 points plus the 300 given to the list, which is the viewport the first
        // test expects.
        view->resize(PopoverView::kWidth, 62 + 300);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        panel->appeared();
        list->relayout();
    }

    TodoDragController& drag() const { return feature->controller(); }
    QWidget* rowWidget(int n) const { return list->row(TodoDragAnchor::row(dragID(n))); }
    // Opens a second store on the same file, so the order comes from what was written to disk and
    // not from the live store's memory.
    QList<QUuid> savedOrder() {
        const TodoSnapshot saved = AppStore(database, false, log, time, time).snapshot();
        QList<QUuid> ids;
        for (const TodoItem& item : saved.active) ids.append(item.id);
        return ids;
    }
    void pressEscape() {
        // The key goes to the widget that has focus, as a real key press would, and to the panel's
        // view when nothing has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QTest::keyClick(target, Qt::Key_Escape);
    }
};

const QList<QUuid> kUnmoved = {dragID(1), dragID(2), dragID(3), dragID(4)};

}  // namespace

TEST_F(DragPanelTest, APanelDragIsHeldByThePanelUntilItHasLandedAndSaved) {
    open(dragSnapshot(4));
    // In the panel's coordinates the list starts under the 62-point header.
    EXPECT_EQ(drag().frames().value(TodoDragAnchor::viewport()), QRectF(0, 62, 404, 300));

    // Steps of 10 end exactly at -110, and the button stays down so that the state in mid-drag can
    // be checked before the release.
    mouse.drag(rowWidget(3), -110, false);
    ASSERT_TRUE(drag().state().drag);
    EXPECT_EQ(panel->state().drag, TodoPanelDrag::task(dragID(3)));
    EXPECT_TRUE(feature->overlay().content().preview);

    mouse.releaseAt(-110);
    EXPECT_TRUE(panel->state().dragIsSettling);
    // The release only starts the landing. Advancing the fake clock carries it to its end, after
    // which the new order is on disk and the panel has let go of the drag.
    time.advance(0.25);
    EXPECT_EQ(savedOrder(), (QList<QUuid>{dragID(3), dragID(1), dragID(2), dragID(4)}));
    EXPECT_FALSE(panel->state().drag);
    EXPECT_FALSE(panel->state().dragIsSettling);
    EXPECT_FALSE(drag().state().inProgress());
}

TEST_F(DragPanelTest, EscapeOnThePanelSendsTheCardBackAndTheReleaseSavesNothing) {
    open(dragSnapshot(4));
    mouse.drag(rowWidget(1), 120, false);
    ASSERT_EQ(drag().state().parentDropIndex, 2);
    pressEscape();
    EXPECT_TRUE(panel->state().dragCancelled);
    EXPECT_TRUE(drag().state().dragIsSettling);
    // The target falls from slot 2 back to 0, the dragged row's own place.
    EXPECT_EQ(drag().state().parentDropIndex, 0);
    EXPECT_TRUE(view->isVisible()) << "Escape ended the drag, not the panel";

    // The button is still down after Escape, so the gesture goes on. Neither this move nor the
    // later release may revive the drag or save an order.
    mouse.moveTo(150);
    time.advance(0.25);
    mouse.releaseAt(150);
    time.advance(1);
    EXPECT_EQ(savedOrder(), kUnmoved);
    EXPECT_FALSE(panel->state().dragCancelled);
    EXPECT_FALSE(panel->state().drag);
}

TEST_F(DragPanelTest, WhatMakesThePanelDropADragCancelsItWithoutSaving) {
    struct Case {
        const char* what;
        std::function<void()> happen;
    };
    // The actions capture the fixture and not the objects, so each one reaches the panel and store
    // that open() made for its own round.
    const Case cases[] = {
        {"sort mode ends", [this] { panel->endSorting(); }},
        {"a timer session starts",
         [this] { store->start(dragID(4), ClockMode::stopwatch, std::nullopt, time.now()); }},
        {"the panel's content goes away", [this] { panel->disappeared(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(dragSnapshot(4));
        // Sort mode is on in every round, which gives the first case a mode to end.
        panel->startSorting();
        mouse.drag(rowWidget(1), 120, false);
        ASSERT_TRUE(drag().state().drag);
        c.happen();
        EXPECT_FALSE(drag().state().inProgress());
        EXPECT_TRUE(feature->overlay().content().viewport.isEmpty()) << "the overlay shows nothing";
        // The cursor is shared by all rounds, so these totals add up. A push left without its pop
        // in one round would also show in the next.
        EXPECT_EQ(cursor.pushes, cursor.pops);
        mouse.releaseAt(120);
        time.advance(1);
        EXPECT_EQ(savedOrder().mid(0, 4), kUnmoved);
        // The next open() replaces the store before the panel, view and list, so those holding
        // references to the old one are dropped first, users before what they use.
        list.reset();
        feature.reset();
        view.reset();
        panel.reset();
    }
}

TEST_F(DragPanelTest, NoDragWhileAnEditorIsOpen) {
    open(dragSnapshot(3));
    // The editor is open on to-do 2 while the gesture is on to-do 1, so an editor on another row
    // blocks the drag too.
    panel->beginDraftImmediately(Draft::rename(dragID(2)), QStringLiteral("To-do 2"), std::nullopt);
    ASSERT_TRUE(panel->state().draft);
    mouse.drag(rowWidget(1), 80);
    EXPECT_FALSE(drag().state().inProgress());
    EXPECT_FALSE(panel->state().drag);
}

TEST_F(DragPanelTest, ASubtaskPulledOutsideItsTodoShowsTheBoundaryToastUntilItComesBack) {
    open(dragSnapshot(2, std::nullopt, 2));
    const TodoItem parent = store->snapshot().active[1];
    QWidget* row = list->row(TodoDragAnchor::child(parent.id, parent.subtasks[1].id));
    mouse.drag(row, -150, false);
    ASSERT_TRUE(drag().state().childDrag);
    PanelToastView* toast = view->toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->messageLabel()->text(), QStringLiteral("仅限当前待办内排序：To-do 2"));
    // The sort symbol in place of the check mark, and nothing to close.
    EXPECT_EQ(toast->markSymbol(), QStringLiteral("arrow.up.arrow.down"));
    EXPECT_TRUE(toast->dismissButton()->isHidden());
    EXPECT_TRUE(toast->actionButton()->isHidden());

    // Travel counts from the press and not from the last position, so this is 10 points above the
    // start, not 10 above -150.
    mouse.moveTo(-10);  // back inside the subtasks
    EXPECT_FALSE(drag().scene().childAtBoundary());
    EXPECT_EQ(view->toast(), nullptr);
    // Ends the gesture and lets the landing run out before the fixture is torn down.
    mouse.releaseAt(-10);
    time.advance(0.25);
}
