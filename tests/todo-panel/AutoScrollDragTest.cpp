// Scrolling the list while a card is held near its top or bottom edge, one row per
// 0.1 s tick, and stopping once the card is let go.
#include "tests/todo-panel/DragStoreFixture.h"

using namespace quillon;
using namespace quillon::test;

TEST_F(DragStoreTest, HeldNearTheBottomTheListScrollsOneRowPerTickAndStopsOnRelease) {
    open(dragSnapshot(12));  // 600 of rows in 300 of list
    pressAndMove(2, {10, 210});  // pointer at 137 + 210 = 347: within 24 of the bottom (362)
    ASSERT_TRUE(controller->state().drag);

    time.advance(0.1);
    EXPECT_EQ(list->scrollOffset, 50) << "row 7 (ending at 350) brought up to the bottom edge";
    time.advance(0.1);
    EXPECT_EQ(list->scrollOffset, 100);
    EXPECT_EQ(list->scrolls.size(), 2u);
    // The slot follows the rows that scrolled under the held card.
    EXPECT_EQ(controller->state().parentDropIndex, 7);

    release();
    time.advance(1);
    EXPECT_EQ(list->scrollOffset, 100) << "no scrolling after release";
    EXPECT_EQ(list->scrolls.size(), 2u);
    EXPECT_EQ(ids(savedSnapshot().active)[7], dragID(2)) << "dropped where the rows had scrolled to";
}

TEST_F(DragStoreTest, HeldNearTheTopTheListScrollsUpUntilTheFirstRowShows) {
    open(dragSnapshot(12));
    list->scrollOffset = 120;
    list->report();  // rows 1–2 and part of 3 hidden above
    pressAndMove(6, {5, -140});  // row 6's middle is at 217; the pointer at 77, within 24 of the top (62)
    const double pointer = controller->state().drag->pointerY;
    ASSERT_LT(pointer, FakeDragList::kTop + 24);

    time.advance(0.1);
    EXPECT_EQ(list->scrollOffset, 100) << "row 3 (top at 100) to the top edge";
    time.advance(0.1);
    EXPECT_EQ(list->scrollOffset, 50);
    time.advance(0.1);
    EXPECT_EQ(list->scrollOffset, 0);
    time.advance(0.5);
    EXPECT_EQ(list->scrollOffset, 0) << "nothing left to reveal";
    EXPECT_EQ(list->scrolls.size(), 3u);

    host.escape();
    time.advance(1);
    EXPECT_EQ(list->scrolls.size(), 3u);
}

TEST_F(DragStoreTest, NothingScrollsWithoutADragOrWhileTheCardLands) {
    open(dragSnapshot(12));
    time.advance(1);
    EXPECT_TRUE(list->scrolls.isEmpty());
    pressAndMove(2, {10, 210});
    release();  // landing for 0.24 s with the pointer still at the edge
    time.advance(0.2);
    EXPECT_TRUE(list->scrolls.isEmpty());
}
