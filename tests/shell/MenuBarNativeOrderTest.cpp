/*
 * Tests how a user's rearrangement of the menu bar items becomes the saved module order, from the
 * pure order functions up to a running NativeMenuBar. Item frames are merged into the saved order,
 * and a watch offers the result only after a Ctrl-drag has ended, settled and been seen again
 * unchanged. The menu bar feeds that watch from a timer, or skips it when the bar reports
 * reorderings itself. In both cases nativeOrderChanged receives the new order, and its return
 * value decides whether the menu bar adopts it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/FakeTime.h"
#include "shell/menubar/MenuBarNativeOrder.h"
#include "shell/menubar/NativeMenuBar.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

using NativeOrder = MenuBarNativeOrder::Order;
using Frames = MenuBarNativeOrder::Frames;
using enum SettingsModule;
// The saved order used almost throughout; its places 0 to 4 are what the merged results below are
// worked out from.
const NativeOrder kOrder{todo, pomodoro, motto, quickLaunch, systemStatus};

// By default an item at x 100 spans 100 to 130 and has its centre at y 888, which the overlap and
// centre cases rely on.
QRectF at(double x, double width = 30, double y = 876) { return QRectF(x, y, width, 24); }

TEST(MenuBarNativeOrderMerging, PermutesOnlyTheVisibleModulesPlaces) {
    // Seen left to right as motto, todo, system status.
    const Frames frames{{todo, at(200)}, {motto, at(100)}, {systemStatus, at(300)}};
    EXPECT_EQ(MenuBarNativeOrder::merging(kOrder, frames), (NativeOrder{motto, pomodoro, todo, quickLaunch, systemStatus}));
    // Frames already in the saved order give the saved order back.
    EXPECT_EQ(MenuBarNativeOrder::merging(kOrder, {{todo, at(100)}, {pomodoro, at(140)}}), kOrder);
}

TEST(MenuBarNativeOrderMerging, RefusesFramesThatCannotBeTrusted) {
    struct Case {
        const char* name;
        NativeOrder order;
        Frames frames;
        bool merges;
    };
    const std::vector<Case> cases{
        {"one frame", kOrder, {{todo, at(100)}}, false},
        {"module not in the order", {todo, pomodoro}, {{todo, at(100)}, {motto, at(200)}}, false},
        {"overlap of half a pixel", kOrder, {{todo, at(100)}, {motto, at(129.5)}}, true},
        {"overlap beyond half a pixel", kOrder, {{todo, at(100)}, {motto, at(129.4)}}, false},
        {"centres 0.9 apart", kOrder, {{todo, at(100)}, {motto, at(200, 30, 876.9)}}, true},
        {"centres 1 apart", kOrder, {{todo, at(100)}, {motto, at(200, 30, 877)}}, false},
        {"empty rectangle", kOrder, {{todo, at(100)}, {motto, at(200, 0)}}, false},
        {"NaN", kOrder, {{todo, at(100)}, {motto, at(std::nan(""))}}, false},
        {"module listed twice", {todo, todo, motto}, {{todo, at(100)}, {motto, at(200)}}, false},
    };
    // Only whether a result exists is checked here; the case name tells which row failed.
    for (const Case& c : cases) {
        EXPECT_EQ(MenuBarNativeOrder::merging(c.order, c.frames).has_value(), c.merges) << c.name;
    }
}

TEST(MenuBarNativeOrderWatch, CommitsOnceTheDropHasSettledAndBeenConfirmed) {
    MenuBarNativeOrder watch;
    const Frames before{{todo, at(100)}, {motto, at(200)}};
    const Frames after{{todo, at(200)}, {motto, at(100)}};
    const NativeOrder moved{motto, pomodoro, todo, quickLaunch, systemStatus};

    // The arguments after the frames are whether a Ctrl-drag is under way, whether the button is
    // held, and the time in seconds.
    EXPECT_FALSE(watch.observe(kOrder, before, false, false, 0));  // no drag: nothing happens
    EXPECT_TRUE(watch.isIdle());
    EXPECT_FALSE(watch.observe(kOrder, before, true, true, 1.0));
    EXPECT_TRUE(watch.awaitingDrop);
    EXPECT_FALSE(watch.observe(kOrder, after, false, true, 1.1));  // Ctrl let go, button still held
    EXPECT_FALSE(watch.candidate);
    EXPECT_FALSE(watch.observe(kOrder, after, false, false, 1.2));  // released: settling starts
    // Settling counts from the first tick with the button up, not from 1.1, when only Ctrl was let
    // go.
    EXPECT_EQ(watch.releasedAt, 1.2);
    // Half a second after the release is still too early, so the readable new frames do not yet
    // count.
    EXPECT_FALSE(watch.observe(kOrder, after, false, false, 1.7));
    EXPECT_FALSE(watch.candidate);
    EXPECT_FALSE(watch.observe(kOrder, after, false, false, 1.85));  // settled: first sight
    // The candidate is the full merged order, including the modules that had no frame.
    EXPECT_EQ(watch.candidate, moved);
    EXPECT_FALSE(watch.observe(kOrder, after, false, false, 1.95));  // too soon to confirm
    // The same order is seen 0.2 s after its first sight at 1.85, so it is returned, and the watch
    // drops its state so that it cannot be returned twice.
    EXPECT_EQ(watch.observe(kOrder, after, false, false, 2.05), moved);
    EXPECT_TRUE(watch.isIdle());
}

TEST(MenuBarNativeOrderWatch, ANewOrderRestartsConfirmationAndUnreadableFramesClearIt) {
    MenuBarNativeOrder watch;
    const Frames swapped{{todo, at(200)}, {motto, at(100)}};
    const Frames straight{{todo, at(100)}, {motto, at(200)}};
    watch.observe(kOrder, straight, true, true, 0);
    watch.observe(kOrder, swapped, false, false, 0.1);
    watch.observe(kOrder, swapped, false, false, 0.8);
    ASSERT_TRUE(watch.candidate);
    // The frames now give the saved order instead of the swapped one, so confirmation starts over
    // at 1.0 rather than counting from 0.8.
    EXPECT_FALSE(watch.observe(kOrder, straight, false, false, 1.0));
    EXPECT_EQ(watch.candidate, kOrder);
    EXPECT_EQ(watch.candidateSince, 1.0);
    // One frame cannot be merged, which discards the candidate; the next readable tick has to
    // begin a new one.
    EXPECT_FALSE(watch.observe(kOrder, {{todo, at(100)}}, false, false, 1.1));
    EXPECT_FALSE(watch.candidate);
    // Back where it started: the watch settles without anything to commit.
    watch.observe(kOrder, straight, false, false, 1.2);
    // The candidate from 1.2 is confirmed here, but it equals the saved order, so the watch ends
    // without returning anything.
    EXPECT_FALSE(watch.observe(kOrder, straight, false, false, 1.4));
    EXPECT_TRUE(watch.isIdle());
}

TEST(MenuBarNativeOrderWatch, GivesUpThreeSecondsAfterTheLastDragTick) {
    MenuBarNativeOrder watch;
    // A drag starts the watch even when no frames can be read; frames matter only after the
    // release.
    watch.observe(kOrder, {}, true, true, 10);
    watch.observe(kOrder, {{todo, at(100)}}, false, false, 11);
    EXPECT_TRUE(watch.awaitingDrop);
    // Exactly 3 s after the last drag tick at 10 the watch still waits; the limit has to be
    // exceeded.
    watch.observe(kOrder, {{todo, at(100)}}, false, false, 13);
    EXPECT_TRUE(watch.awaitingDrop);
    // These two frames could be merged, but at 3.5 s the time limit wins and no candidate is taken
    // up.
    watch.observe(kOrder, {{todo, at(100)}, {motto, at(50)}}, false, false, 13.5);
    EXPECT_TRUE(watch.isIdle());
}

// The watch as the menu bar runs it: every 0.1 s on the timer, reading the fake
// bar's pointer state and item frames.
class NativeOrderWatchTest : public ::testing::Test {
protected:
    // The items exist only after configure, so they are given their frames last. The handler notes
    // each offered order before answering, which lets refused ones be counted too.
    void SetUp() override {
        menuBar.configure(kOrder, [](SettingsModule) {}, [] {});
        menuBar.nativeOrderChanged = [this](const NativeOrder& order) {
            committed.push_back(order);
            committedAt.push_back(time.uptime());
            return accept;
        };
        testing::placeItems(bar);
    }
    StatusItem* item(SettingsModule module) { return menuBar.slot(module)->statusItem(); }
    // This changes only the fake's state; the watch notices it on a timer tick, so tests advance
    // the clock afterwards.
    void press(Qt::KeyboardModifiers modifiers) {
        bar.setPressedMouseButtons(Qt::LeftButton);
        bar.setModifierFlags(modifiers);
    }
    void release() {
        bar.setPressedMouseButtons(Qt::NoButton);
        bar.setModifierFlags(Qt::NoModifier);
    }
    // The user drops the items in this order (the app's item stays rightmost).
    void dropAs(const NativeOrder& leftToRight) {
        // The list runs from left to right, as the bar reads it, so the app's item is appended
        // last.
        QList<StatusItem*> items;
        for (SettingsModule module : leftToRight) items.append(item(module));
        items.append(menuBar.app()->statusItem());
        bar.reorder(items);
        // The watch judges order by the frames, so they are laid out afresh to match the new
        // sequence.
        testing::placeItems(bar);
    }

    FakeStatusBar bar;
    FakeTime time;
    NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, {}};
    std::vector<NativeOrder> committed;
    // Runs parallel to committed: the entry at the same index is the clock time of that commit.
    std::vector<double> committedAt;
    bool accept = true;
};

TEST_F(NativeOrderWatchTest, ACtrlDragIsCommittedOnceAfterTheDropSettles) {
    press(Qt::ControlModifier);
    // The clock must run while Ctrl and the button are down: a drag that falls between two ticks
    // would never arm the watch.
    time.advance(0.3);
    const NativeOrder moved{systemStatus, todo, pomodoro, motto, quickLaunch};
    dropAs(moved);
    release();
    const double releasedAt = time.uptime();
    time.advance(0.7);
    EXPECT_TRUE(committed.empty());
    time.advance(5);
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], moved);
    // Settling plus confirmation take at least 0.75 s; the tiny tolerance absorbs rounding in the
    // summed clock times. The upper bound leaves three 0.1 s ticks of slack.
    EXPECT_GE(committedAt[0] - releasedAt, 0.75 - 1e-9);
    EXPECT_LE(committedAt[0] - releasedAt, 1.05);
    EXPECT_EQ(menuBar.moduleOrder(), moved);
    EXPECT_TRUE(menuBar.nativeOrderState().isIdle());
}

TEST_F(NativeOrderWatchTest, FrameChangesWithoutACtrlDragAreIgnoredAndWriteNothing) {
    // Clearing the log after SetUp means that any entry found at the end was written while the
    // watch was running.
    bar.clearCalls();
    dropAs({motto, todo, pomodoro, quickLaunch, systemStatus});
    time.advance(1);
    press(Qt::NoModifier);  // a plain press, as for a click
    time.advance(1);
    release();
    time.advance(4);
    EXPECT_TRUE(committed.empty());
    // The bar now shows motto first, yet the saved order stands because no Ctrl-drag was seen.
    EXPECT_EQ(menuBar.moduleOrder(), kOrder);
    EXPECT_TRUE(menuBar.nativeOrderState().isIdle());
    // The watch only reads: no item was written to.
    EXPECT_EQ(bar.calls(), QStringList{});
}

TEST_F(NativeOrderWatchTest, DraggingBackToTheSamePlaceCommitsNothing) {
    press(Qt::ControlModifier);
    time.advance(0.2);
    dropAs({pomodoro, todo, motto, quickLaunch, systemStatus});
    time.advance(0.2);
    // The second drop restores the saved order before the release, so what settles is no change
    // and the handler is not called.
    dropAs(kOrder);
    release();
    time.advance(5);
    EXPECT_TRUE(committed.empty());
    EXPECT_TRUE(menuBar.nativeOrderState().isIdle());
}

TEST_F(NativeOrderWatchTest, NothingIsCommittedWhileTheButtonIsStillHeld) {
    press(Qt::ControlModifier);
    time.advance(0.2);
    const NativeOrder moved{pomodoro, todo, motto, quickLaunch, systemStatus};
    dropAs(moved);
    press(Qt::NoModifier);  // Ctrl let go, the button still down
    // Longer than a released drop needs to be committed, so only the held button can be what keeps
    // the order back.
    time.advance(1.5);
    EXPECT_TRUE(committed.empty());
    release();
    time.advance(1.5);
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0], moved);
}

TEST_F(NativeOrderWatchTest, AHiddenModuleKeepsItsPlaceInTheSavedOrder) {
    item(pomodoro)->setVisible(false);
    testing::placeItems(bar);
    press(Qt::ControlModifier);
    time.advance(0.2);
    // Pomodoro is hidden, so its position in this list has no effect on the result.
    dropAs({systemStatus, todo, pomodoro, motto, quickLaunch});
    release();
    time.advance(2);
    ASSERT_EQ(committed.size(), 1u);
    // Pomodoro keeps place 1; the visible modules, read from left to right, fill places 0, 2, 3
    // and 4.
    EXPECT_EQ(committed[0], (NativeOrder{systemStatus, pomodoro, todo, motto, quickLaunch}));
}

TEST_F(NativeOrderWatchTest, WithOneVisibleModuleTheDragIsAbandoned) {
    for (SettingsModule module : {pomodoro, motto, quickLaunch, systemStatus}) item(module)->setVisible(false);
    testing::placeItems(bar);
    press(Qt::ControlModifier);
    time.advance(0.2);
    release();
    time.advance(2.5);
    // With one frame no order can be merged, so the watch waits. About 2.5 s have passed since the
    // last drag tick; the next second takes it past the 3 s limit.
    EXPECT_TRUE(menuBar.nativeOrderState().awaitingDrop);
    time.advance(1);
    EXPECT_TRUE(menuBar.nativeOrderState().isIdle());
    EXPECT_TRUE(committed.empty());
}

TEST_F(NativeOrderWatchTest, ARefusedSaveKeepsTheOldOrder) {
    accept = false;
    press(Qt::ControlModifier);
    time.advance(0.2);
    dropAs({motto, todo, pomodoro, quickLaunch, systemStatus});
    release();
    time.advance(2);
    // The order is offered once and not again after the refusal, although the frames still show
    // it.
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(menuBar.moduleOrder(), kOrder);
    EXPECT_TRUE(menuBar.nativeOrderState().isIdle());
}

TEST_F(NativeOrderWatchTest, ItemsOffTheirScreenAreLeftOut) {
    press(Qt::ControlModifier);
    time.advance(0.2);
    dropAs({pomodoro, todo, motto, quickLaunch, systemStatus});
    // The motto item's centre lies beyond the screen's right edge: its frame is left
    // out and the motto keeps its saved place while the others are merged around it.
    static_cast<FakeStatusItem*>(item(motto))->fakeButton()->setFrame(QRectF(1430, 0, 30, 24));
    release();
    time.advance(2);
    ASSERT_EQ(committed.size(), 1u);
    // Motto stays at place 2, and the four remaining modules fill places 0, 1, 3 and 4 in the
    // order of their frames.
    EXPECT_EQ(committed[0], (NativeOrder{pomodoro, todo, motto, quickLaunch, systemStatus}));
}

// A bar that reports a reordering itself (the strip) is followed through that event:
// nothing polls, and each reported drop is taken over at once.
class ReportedOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before configure, which is when the menu bar starts following the bar, by its event
        // here instead of by a timer.
        bar.setReportsReordering(true);
        menuBar.configure(kOrder, [](SettingsModule) {}, [] {});
        menuBar.nativeOrderChanged = [this](const NativeOrder& order) {
            committed.push_back(order);
            return accept;
        };
    }
    StatusItem* item(SettingsModule module) { return menuBar.slot(module)->statusItem(); }
    void dropAs(const NativeOrder& leftToRight) {
        QList<StatusItem*> items{menuBar.app()->statusItem()};
        for (SettingsModule module : leftToRight) items.insert(items.size() - 1, item(module));
        bar.reorder(items);
    }

    FakeStatusBar bar;
    FakeTime time;
    NativeMenuBar menuBar{bar, QStringLiteral("Quillon"), time, time, {}};
    std::vector<NativeOrder> committed;
    bool accept = true;
};

TEST_F(ReportedOrderTest, NoTimerRunsAndAReportedDropIsCommittedAtOnce) {
    EXPECT_TRUE(menuBar.isWatchingOrder());
    // Watching and polling are separate answers: the order is followed here although no timer is
    // active.
    EXPECT_FALSE(menuBar.isPollingOrder());
    EXPECT_EQ(time.activeTimerCount(), 0);

    const NativeOrder moved{quickLaunch, todo, pomodoro, motto, systemStatus};
    dropAs(moved);
    // The clock is never advanced in this test, so the commit must happen within the reorder call
    // itself.
    ASSERT_EQ(committed, std::vector<NativeOrder>{moved});
    EXPECT_EQ(menuBar.moduleOrder(), moved);

    // The same places reported again change nothing.
    dropAs(moved);
    EXPECT_EQ(committed.size(), 1u);
}

TEST_F(ReportedOrderTest, HiddenModulesKeepTheirPlacesAndARefusalKeepsTheOldOrder) {
    menuBar.slot(pomodoro)->statusItem()->setVisible(false);
    dropAs({systemStatus, todo, pomodoro, motto, quickLaunch});
    ASSERT_EQ(committed.size(), 1u);
    // The same placement rule as for the polled bar: hidden pomodoro keeps place 1 while the
    // others take 0, 2, 3 and 4.
    EXPECT_EQ(committed[0], (NativeOrder{systemStatus, pomodoro, todo, motto, quickLaunch}));

    accept = false;
    const NativeOrder before = menuBar.moduleOrder();
    dropAs({todo, pomodoro, motto, quickLaunch, systemStatus});
    // The refused order still reaches the handler, hence 2 entries, but moduleOrder() keeps the
    // one accepted before.
    EXPECT_EQ(committed.size(), 2u);
    EXPECT_EQ(menuBar.moduleOrder(), before);
}

TEST_F(ReportedOrderTest, ARemovedMenuBarNoLongerFollowsTheBar) {
    menuBar.remove();
    // Removal ends the event-driven watch as well, not just a timer.
    EXPECT_FALSE(menuBar.isWatchingOrder());
    bar.reorder({});
    EXPECT_TRUE(committed.empty());
}

TEST(MenuBarNativeOrderPermuting, TakesTheListedModulesPlacesInTheirOrder) {
    const NativeOrder order{todo, pomodoro, motto, quickLaunch, systemStatus};
    struct Case {
        NativeOrder leftToRight;
        std::optional<NativeOrder> expected;
    };
    const Case cases[] = {
        {{}, order},
        {{motto, todo}, NativeOrder{motto, pomodoro, todo, quickLaunch, systemStatus}},
        {{systemStatus, quickLaunch, motto, pomodoro, todo}, NativeOrder{systemStatus, quickLaunch, motto, pomodoro, todo}},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuBarNativeOrder::permuting(order, c.leftToRight), c.expected);
    // Nothing is returned for a module that has no place in the order, or for an order that holds
    // a module twice; callers must handle the missing value.
    EXPECT_EQ(MenuBarNativeOrder::permuting({todo, motto}, {pomodoro}), std::nullopt);
    EXPECT_EQ(MenuBarNativeOrder::permuting({todo, todo, motto}, {motto, todo}), std::nullopt);
}

}  // namespace
}  // namespace quillon
