/*
 * Follows a change through MottoStore to the toast it raises, the undo record behind that toast
 * and the highlight of a restored motto. A test first loads a snapshot or document through the
 * fixture, then calls the store and reads back feedback(), undoItem(), locatedID(), the lists and
 * the logged events. The fake time is shared with the store, and the countdowns run only as the
 * tests move it. Toast and undo live and end together: a newer change replaces both, and the end
 * of the countdown clears both.
 */
#include <gtest/gtest.h>

#include "tests/mottos/MottoStoreFixture.h"

using namespace quillon;
using namespace quillon::test;
using Strings = std::vector<std::string>;

namespace {

using MottoFeedbackTest = MottoStoreFixture;

// Ticks every half second from the store clock's now for `seconds`.
void tickFor(FakeTime& time, MottoStore& store, double seconds) {
    // The clock is moved before the tick so that both agree on the moment. Half seconds are exact
    // in binary, so the sum does not drift: 1.5 seconds give exactly three ticks.
    for (double passed = 0; passed < seconds; passed += 0.5) {
        time.setNow(time.now().addingSeconds(0.5));
        store.tick(time.now());
    }
}

}  // namespace

TEST_F(MottoFeedbackTest, ArchiveThenUndoPutsTheMottoBackInItsPlace) {
    startWith(threeShown());
    // A copy taken before archiving: it is what the undo record must hold and what must come back,
    // without an archive date.
    const MottoItem b = item("B");
    store->archive(b);
    ASSERT_TRUE(store->feedback());
    EXPECT_EQ(store->feedback()->title, "B");
    EXPECT_EQ(store->feedback()->detail, "已归档");
    EXPECT_TRUE(store->feedback()->offersUndo);
    EXPECT_EQ(listed(), (Strings{"A", "C"}));
    // The record keeps the motto as it was before the change, with its position in its region,
    // counted from 0.
    EXPECT_EQ(store->undoItem(), (MottoUndoItem{b, 1}));

    // Two seconds stay inside the three-second countdown, so the undo is still on offer.
    time.advance(2);
    store->undo();
    EXPECT_EQ(listed(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(item("B"), b) << "back not archived, with its id and times";
    EXPECT_FALSE(store->feedback());
    EXPECT_FALSE(store->undoItem());
    EXPECT_EQ(last("undo().saved").level, "info");
    // The undo is written out like other changes, so the stored document matches the snapshot in
    // memory.
    EXPECT_EQ(stored(), store->snapshot());
}

TEST_F(MottoFeedbackTest, UndoingTheArchiveOfTheCurrentMottoKeepsItsReplacementInTheMenuBar) {
    startWith(threeShown());
    // Archiving the current motto makes the next one, B, current. Undo brings A back to the list
    // but does not hand it the menu bar again.
    store->archive(item("A"));
    EXPECT_EQ(currentText(), "B");
    store->undo();
    EXPECT_EQ(listed(), (Strings{"A", "B", "C"}));
    EXPECT_EQ(currentText(), "B");
}

TEST_F(MottoFeedbackTest, DeleteThenUndoBringsBackTheSameMotto) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "X", MottoRegion::hidden)}));
    const MottoItem x = item("X");
    store->deleteItem(x);
    EXPECT_EQ(store->feedback()->detail, "已删除");
    EXPECT_TRUE(listed(MottoRegion::hidden).empty());
    store->undo();
    EXPECT_EQ(listed(MottoRegion::hidden), (Strings{"X"}));
    EXPECT_EQ(item("X"), x);
}

TEST_F(MottoFeedbackTest, UndoOfADeletionFromTheArchiveKeepsItArchived) {
    // The fractional date shows that undo gives back the exact archive time, since the whole item
    // is compared below.
    const MottoItem archived = motto(5, "old", MottoRegion::hidden, Date(812345678.5));
    startWith(snapshotOf({motto(1, "A"), archived, motto(2, "B")}));
    store->deleteItem(archived);
    EXPECT_TRUE(store->snapshot().archived().isEmpty());
    // For an archived motto the position counts within the archive: 0 here, although the motto
    // stands second in items.
    EXPECT_EQ(store->undoItem(), (MottoUndoItem{archived, 0}));
    store->undo();
    ASSERT_EQ(store->snapshot().archived().size(), 1);
    EXPECT_EQ(store->snapshot().archived().first(), archived);
}

TEST_F(MottoFeedbackTest, UndoReturnsToTheEndWhenTheRegionHasShrunk) {
    // D leaves from position 3. Once A has moved away, only B and C remain displayed, so 3 lies
    // beyond the end and the undo falls back to appending. The move makes no undo record of its
    // own; otherwise undo() would bring back A instead of D.
    startWith(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C"), motto(4, "D")}));
    store->deleteItem(item("D"));  // D was fourth
    store->pauseFeedback(true);
    // The region shrinks meanwhile; the undo record of D is replaced by that of the next change only.
    const MottoUndoItem recordOfD = *store->undoItem();
    EXPECT_EQ(recordOfD.position, 3);
    EXPECT_TRUE(store->move(item("A").id, MottoRegion::hidden, 0));
    store->undo();
    EXPECT_EQ(listed(), (Strings{"B", "C", "D"}));
}

TEST_F(MottoFeedbackTest, ANewToastReplacesTheOldOneAndItsUndo) {
    startWith(threeShown());
    store->archive(item("A"));
    const QUuid first = store->feedback()->id;
    // When B goes, the list is B, C, so its recorded position is 0 and undo puts it before C. A
    // stays archived, its record having been replaced.
    store->archive(item("B"));
    EXPECT_NE(store->feedback()->id, first);
    EXPECT_EQ(store->feedback()->title, "B");
    store->undo();
    EXPECT_EQ(listed(), (Strings{"B", "C"})) << "only the last change comes back";
}

TEST_F(MottoFeedbackTest, TheToastEndsAfterThreeSecondsOfCountdownAndTakesTheUndoWithIt) {
    startWith(threeShown(), true);
    store->archive(item("B"));
    // Here advancing the time is enough to end the toast, with no tick() from the test; the toast
    // stands at 2.5 seconds and is gone at exactly 3.
    time.advance(2.5);
    EXPECT_TRUE(store->feedback());
    time.advance(0.5);
    EXPECT_FALSE(store->feedback());
    store->undo();
    EXPECT_EQ(listed(), (Strings{"A", "C"})) << "nothing left to undo";
    // The last event is still that of the archive, so an undo without a record logs nothing.
    EXPECT_EQ(events().back(), "archive(_:).saved");
}

TEST_F(MottoFeedbackTest, HoveringHoldsTheCountdown) {
    startWith(threeShown());
    store->archive(item("B"));
    const Date shown = time.now();
    // Only unpaused time counts: 1 second before the pause, then 1.5 and 0.5 after it, make the 3
    // seconds, while 13 pass on the clock. If the second pause call moved the start of the pause,
    // the 5 seconds before it would count too and the toast would end too early.
    tickFor(time, *store, 1);
    store->pauseFeedback(true);
    tickFor(time, *store, 5);
    store->pauseFeedback(true);  // a second pause keeps the first pause's time
    tickFor(time, *store, 5);
    EXPECT_TRUE(store->feedback()) << "never dismissed while paused";
    store->pauseFeedback(false);
    store->pauseFeedback(false);  // no pause: nothing to do
    tickFor(time, *store, 1.5);
    EXPECT_TRUE(store->feedback());
    tickFor(time, *store, 0.5);
    EXPECT_FALSE(store->feedback());
    EXPECT_DOUBLE_EQ(time.now().secondsSince(shown), 13.0);
}

TEST_F(MottoFeedbackTest, RestoreLocatesTheMottoAndTheHighlightEndsFiveSecondsAfterTheScroll) {
    const MottoItem archived = motto(5, "old", MottoRegion::hidden, Date(3));
    startWith(snapshotOf({archived, motto(1, "A")}));
    // The deletion leaves an undo record and an empty display. The restore must clear that record,
    // because its own toast offers no undo and a leftover record would bring back A.
    store->deleteItem(item("A"));
    store->restore(archived, MottoRegion::displayed);
    EXPECT_EQ(store->feedback()->detail, "已恢复");
    EXPECT_FALSE(store->feedback()->offersUndo);
    EXPECT_FALSE(store->undoItem());
    EXPECT_EQ(store->locatedID(), archived.id);
    EXPECT_EQ(currentText(), "old") << "the only displayed motto becomes current";

    tickFor(time, *store, 10);
    EXPECT_EQ(store->locatedID(), archived.id) << "no countdown before the panel reached the motto";
    // The five seconds start with this call, which stands for the panel having scrolled to the
    // motto, not with the restore ten seconds earlier.
    store->highlightRestoredItem();
    tickFor(time, *store, 4.5);
    EXPECT_TRUE(store->locatedID());
    tickFor(time, *store, 0.5);
    EXPECT_FALSE(store->locatedID());
}

TEST_F(MottoFeedbackTest, ARestoreWaitsForItsOwnScrollNotAnEarlierCountdown) {
    const MottoItem first = motto(5, "first", MottoRegion::hidden, Date(3));
    const MottoItem second = motto(6, "second", MottoRegion::hidden, Date(4));
    startWith(snapshotOf({first, second}));
    store->restore(first);
    store->highlightRestoredItem();
    tickFor(time, *store, 2);
    // The second restore drops the countdown begun for the first. Otherwise 2 + 4 seconds would
    // pass the limit of 5 and clear the highlight before the second scroll.
    store->restore(second);
    tickFor(time, *store, 4);
    EXPECT_EQ(store->locatedID(), second.id);
}

TEST_F(MottoFeedbackTest, RefusedOperationsShowNoToast) {
    startWith(threeShown());
    // Taken before the archive, this copy still says "not archived", so the second archive(a)
    // shows that the store goes by its own list and not by the item passed in.
    const MottoItem a = item("A");
    store->archive(a);
    const auto toast = store->feedback();

    store->archive(a);  // already archived: not listed, nothing happens
    EXPECT_EQ(events().back(), "archive(_:).saved");
    // A refusal goes to error(); feedback() and locatedID() are not touched.
    store->restore(item("B"));  // not archived
    EXPECT_EQ(store->error(), "这句座右铭已不存在，请重新打开面板");
    EXPECT_EQ(store->feedback(), toast) << "an earlier toast stays";
    EXPECT_FALSE(store->locatedID());
}

TEST_F(MottoFeedbackTest, AReadOnlyStoreBlocksDeleteAndRestoreAndIgnoresArchive) {
    // This document fails to load, and the store then refuses changes. Delete and restore each log
    // that they were blocked, while archive leaves no event.
    writeDocument(R"({"version":2,"state":{"items":[],"mode":"vertical","interval":15}})");
    start();
    const MottoItem ghost = motto(1, "A");
    store->archive(ghost);
    store->deleteItem(ghost);
    store->restore(ghost);
    EXPECT_EQ(events(), (Strings{"load.failed", "delete(_:).blocked", "restore(_:to:).blocked"}));
    EXPECT_FALSE(store->feedback());
}
