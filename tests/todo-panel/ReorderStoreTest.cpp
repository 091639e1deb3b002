// Drags against a real to-do store on a temporary folder: what is saved after the
// landing, what is not saved when the drag is sent back or cancelled, and the
// bookkeeping around it (cursor, the panel's notifications, refusals).
#include "tests/todo-panel/DragStoreFixture.h"

using namespace quillon;
using namespace quillon::test;

TEST_F(DragStoreTest, DraggingTheThirdTodoAboveTheFirstSavesTheNewOrderAfterTheLanding) {
    open(dragSnapshot(4));  // rows of 50 from y 62: the third's top is 162
    pressAndMove(3, {8, -40, -110});
    EXPECT_EQ(controller->state().parentDropIndex, 0);
    EXPECT_EQ(controller->displacedOffset(TodoDragAnchor::row(dragID(1))), 50);
    EXPECT_EQ(controller->displacedOffset(TodoDragAnchor::row(dragID(4))), 0);
    EXPECT_TRUE(controller->hidesRow(TodoDragAnchor::row(dragID(3))));

    release();
    EXPECT_TRUE(controller->state().dragIsSettling);
    EXPECT_EQ(controller->state().landingFrame, QRectF(0, 62, 404, 50));
    time.advance(0.239);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3), dragID(4)}))
        << "nothing is saved while the card glides";

    time.advance(0.002);
    EXPECT_EQ(ids(store->snapshot().active), (QList<QUuid>{dragID(3), dragID(1), dragID(2), dragID(4)}));
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(3), dragID(1), dragID(2), dragID(4)}));
    EXPECT_EQ(controller->state(), TodoDragState{});
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(cursor.pushes, 1);
    EXPECT_EQ(cursor.pops, 1);
}

TEST_F(DragStoreTest, ReleasingOneSlotLowerAndOnItsOwnSlotBothSave) {
    open(dragSnapshot(3));
    pressAndMove(1, {30});  // nearer the second slot's top (112) than the first's (62)
    release();
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(2), dragID(1), dragID(3)}));

    // Its own slot: the order stays, but the move is still made.
    const TodoSnapshot before = store->snapshot();
    int published = 0;
    QObject::connect(store.get(), &AppStore::snapshotChanged, [&] { ++published; });
    pressAndMove(3, {6, 2});
    release();
    time.advance(0.25);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(store->snapshot(), before);
}

TEST_F(DragStoreTest, TheMenuBarTodoIsNeverDraggedButItsCardGetsNoOffsetAndItsSubtasksMove) {
    open(dragSnapshot(3, 2, 2));  // to-do 2 is in the menu bar and listed first
    pressAndMove(2, {20, 60});
    EXPECT_FALSE(controller->state().inProgress());
    EXPECT_EQ(host.began, 0);

    pressAndMove(3, {-20, -160});
    ASSERT_TRUE(controller->state().drag);
    // The list asks for every row it shows, the menu-bar card included.
    EXPECT_EQ(controller->displacedOffset(TodoDragAnchor::row(dragID(2))), 0);
    EXPECT_NE(controller->displacedOffset(TodoDragAnchor::row(dragID(1))), 0);
    release();
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(3), dragID(2), dragID(1)}))
        << "the menu-bar to-do keeps its stored place; 3 moved above 1";
    EXPECT_EQ(ids(store->snapshot().reorderableItems()), (QList<QUuid>{dragID(3), dragID(1)}));
}

TEST_F(DragStoreTest, ASubtaskStaysWithinItsTodo) {
    open(dragSnapshot(2, std::nullopt, 3));
    const TodoItem parent = item(2);
    const TodoSubitem last = parent.subtasks[2];
    const QRectF start = rowFrame(TodoDragAnchor::child(parent.id, last.id));
    // Pulled far above, over the first to-do.
    for (double t : {-10.0, -150.0, -260.0}) controller->updateChildDrag(last, parent, t, start.center().y() + t);
    ASSERT_TRUE(controller->state().childDrag);
    EXPECT_EQ(controller->state().childDropIndex, 0) << "the first sibling slot, no further";
    EXPECT_TRUE(controller->scene().childAtBoundary());
    // The floating copy stays on the first sibling's place.
    EXPECT_EQ(controller->scene().previewFrame(), rowFrame(TodoDragAnchor::child(parent.id, parent.subtasks[0].id)));

    release();
    time.advance(0.25);
    const TodoSnapshot saved = savedSnapshot();
    EXPECT_EQ(ids(saved.active), (QList<QUuid>{dragID(1), dragID(2)}));
    EXPECT_EQ(ids(saved.active[1].subtasks),
              (QList<QUuid>{last.id, parent.subtasks[0].id, parent.subtasks[1].id}));
    EXPECT_EQ(saved.active[0].subtasks, item(1).subtasks) << "the other to-do's subtasks are untouched";
}

TEST_F(DragStoreTest, EscapeDuringADragSendsTheCardHomeAndSavesNothing) {
    open(dragSnapshot(4));
    pressAndMove(1, {10, 120});
    EXPECT_EQ(controller->state().parentDropIndex, 2);

    host.escape();
    EXPECT_TRUE(controller->state().dragIsSettling);
    EXPECT_EQ(controller->state().parentDropIndex, 0) << "the rows slide home";
    EXPECT_EQ(controller->displacedOffset(TodoDragAnchor::row(dragID(2))), 0);
    EXPECT_EQ(controller->state().landingFrame, QRectF(0, 62, 404, 50));

    // The gesture goes on after Escape and is released after the landing: nothing happens.
    pressAndMove(1, {140});
    time.advance(0.25);
    EXPECT_FALSE(controller->state().inProgress());
    pressAndMove(1, {150});
    EXPECT_FALSE(controller->state().inProgress()) << "the cancelled gesture starts no new drag";
    release();
    time.advance(1);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3), dragID(4)}));
    EXPECT_FALSE(host.cancelled) << "the mark is cleared once the gesture is over";

    // The next gesture drags again.
    pressAndMove(1, {10});
    EXPECT_TRUE(controller->state().drag);
}

TEST_F(DragStoreTest, InterruptionsAndCancellationsNeverSave) {
    open(dragSnapshot(3));
    // The gesture is interrupted (no release): one turn later the card lands home.
    pressAndMove(1, {80});
    controller->gestureEnded();
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller->state().dragIsSettling);
    time.advance(0.25);
    EXPECT_FALSE(controller->state().inProgress());

    // The app resigns active during the glide: the landing is void.
    pressAndMove(1, {80});
    release();
    controller->cancelDrag();
    time.advance(1);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3)}));
    EXPECT_EQ(cursor.pushes, cursor.pops);

    // A second release or Escape during the glide changes nothing.
    pressAndMove(1, {40});
    release();
    const TodoDragState landing = controller->state();
    release();
    host.escape();
    EXPECT_EQ(controller->state(), landing);
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(2), dragID(1), dragID(3)}));
}

TEST_F(DragStoreTest, AnOpenEditorKeepsDragsFromStartingAndFromSaving) {
    open(dragSnapshot(3));
    host.editing = true;
    pressAndMove(1, {80});
    EXPECT_FALSE(controller->state().inProgress());

    host.editing = false;
    pressAndMove(1, {80});
    host.editing = true;  // an editor opened during the drag
    pressAndMove(1, {120});
    EXPECT_EQ(controller->state().drag->translationY, 80) << "changes are ignored meanwhile";
    release();
    time.advance(0.25);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3)}));
}

TEST_F(DragStoreTest, OneDragAtATimeAndTheCursorOnlyWhileTheAppIsActive) {
    open(dragSnapshot(3, std::nullopt, 1));
    host.active = false;
    pressAndMove(1, {40});
    pressAndMove(2, {-40});  // another row while the first is held
    controller->updateChildDrag(item(3).subtasks[0], item(3), 20, 200);
    ASSERT_TRUE(controller->state().drag);
    EXPECT_EQ(controller->state().drag->item.id, dragID(1));
    EXPECT_FALSE(controller->state().childDrag);
    EXPECT_EQ(cursor.pushes, 0);
    release();
    time.advance(0.25);
    EXPECT_EQ(cursor.pops, 0);
}

TEST_F(DragStoreTest, ReducedMotionLandsAtOnceAndSavesAfterTheShorterFade) {
    open(dragSnapshot(3));
    host.reduced = true;
    QList<std::tuple<QRectF, QRectF, bool>> landings;
    QObject::connect(controller.get(), &TodoDragController::landingStarted,
                     [&](const QRectF& from, const QRectF& to, bool reduced) { landings.append({from, to, reduced}); });
    pressAndMove(1, {45});
    release();
    ASSERT_EQ(landings.size(), 1);
    EXPECT_EQ(std::get<1>(landings[0]), QRectF(0, 112, 404, 50));
    EXPECT_TRUE(std::get<2>(landings[0]));
    time.advance(0.139);
    EXPECT_EQ(ids(store->snapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3)}));
    time.advance(0.002);
    EXPECT_EQ(ids(store->snapshot().active), (QList<QUuid>{dragID(2), dragID(1), dragID(3)}));
}

TEST_F(DragStoreTest, AMoveTheStoreRefusesShowsItsErrorAndStillEndsTheDrag) {
    open(dragSnapshot(3));
    pressAndMove(1, {120});
    release();
    // The list changes during the glide: the to-do is completed elsewhere.
    store->complete(item(1));
    time.advance(0.25);
    EXPECT_EQ(store->storageError(), QStringLiteral("无法移动到该位置"));
    EXPECT_FALSE(controller->state().inProgress());
    EXPECT_EQ(cursor.pushes, cursor.pops);
}

TEST_F(DragStoreTest, MissingGeometryAtTheStartOrTheEndMovesNothing) {
    open(dragSnapshot(3));
    controller->setFrames({});  // nothing laid out yet
    pressAndMove(1, {40});
    EXPECT_FALSE(controller->state().inProgress()) << "the change is ignored; the next one tries again";
    list->report();
    pressAndMove(1, {40});
    ASSERT_TRUE(controller->state().inProgress());

    TodoDragFrames frames = controller->frames();
    frames.remove(TodoDragAnchor::row(dragID(3)));
    controller->setFrames(frames);  // a row lost its frame
    release();
    EXPECT_FALSE(controller->state().inProgress()) << "ended on the spot";
    EXPECT_EQ(host.settling, 0);
    time.advance(1);
    EXPECT_EQ(ids(savedSnapshot().active), (QList<QUuid>{dragID(1), dragID(2), dragID(3)}));
}
