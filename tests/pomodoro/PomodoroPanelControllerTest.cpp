/*
 * Drives the Pomodoro panel's controller with no window and checks the texts, buttons, layout
 * switches and heights it gives a view. Each action goes through the controller into a real store
 * on a temporary folder, and is judged by the store's state, the controller's getters and the
 * callbacks the fixture records. A layout switch has three steps: the controller offers a resize,
 * the test calls its update to show the new content, then its completion to end it.
 * startAndSettle() plays these steps where the switch is not the subject. Time moves just when a
 * test advances it, so the countdowns give exact values.
 */
#include "tests/pomodoro/PomodoroPanelFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

using Action = PomodoroPanelController::Action;

class PomodoroPanelControllerTest : public PomodoroPanelFixture {};

// Walks one cycle from idle through focus, pause and resume into the rest, and checks after each
// step that texts and buttons were derived anew from the store's state.
TEST_F(PomodoroPanelControllerTest, TitlesAndButtonsFollowTheCycle) {
    open(lengths(25, 5));
    panel->appeared();
    EXPECT_EQ(panel->title(), QStringLiteral("准备专注"));
    EXPECT_EQ(panel->subtitleKey(), QStringLiteral("时长"));
    EXPECT_EQ(panel->displayTime(), QStringLiteral("25:00"));
    EXPECT_EQ(panel->timeAccessibilityLabel(), QStringLiteral("专注时长 25:00"));
    EXPECT_FALSE(panel->firstAction());
    EXPECT_EQ(panel->secondAction(),
              (PomodoroPanelController::ActionButton{Action::start, "开始", "play.fill", true, true, "开始专注"}));

    startAndSettle();
    EXPECT_EQ(panel->title(), QStringLiteral("正在专注"));
    EXPECT_EQ(panel->subtitleKey(), QStringLiteral("剩余时间"));
    EXPECT_EQ(panel->firstAction(),
              (PomodoroPanelController::ActionButton{Action::pause, "暂停", "pause.fill", false, true, "暂停专注"}));
    EXPECT_EQ(panel->secondAction(),
              (PomodoroPanelController::ActionButton{Action::end, "结束", "stop.fill", false, true, "结束专注"}));

    panel->perform(Action::pause);
    EXPECT_EQ(panel->title(), QStringLiteral("专注已暂停"));
    EXPECT_EQ(panel->firstAction()->action, Action::resume);
    EXPECT_EQ(panel->firstAction()->title, QStringLiteral("继续"));
    EXPECT_TRUE(panel->firstAction()->primary);
    panel->perform(Action::resume);

    // Pause and resume both happened with the clock standing at 10:00, so no time was lost and the
    // 25 minutes still end at 10:25. The rest starts at that same moment, which is why its full
    // 05:00 is left.
    advanceTo(utc(10, 25));
    EXPECT_EQ(panel->title(), QStringLiteral("正在休息"));
    EXPECT_EQ(panel->secondAction().accessibilityLabel, QStringLiteral("结束休息"));
    EXPECT_EQ(panel->timeAccessibilityLabel(), QStringLiteral("剩余时间 05:00"));
}

TEST_F(PomodoroPanelControllerTest, AnUnusableDraftOrAReadOnlyStoreDisablesTheButtons) {
    panel->beginCustom(PomodoroKind::rest);
    // 481 is one above the largest length allowed, 480. A rest draft that cannot be used blocks
    // the start as well, though the button starts a focus.
    panel->editCustom(QStringLiteral("481"), PomodoroKind::rest);
    EXPECT_FALSE(panel->secondAction().enabled);
    panel->submitCustom(PomodoroKind::rest);
    EXPECT_TRUE(store->state().rest.draft) << "Return keeps an unusable draft open";
    EXPECT_EQ(panel->editing(), PomodoroKind::rest);
    panel->editCustom(QStringLiteral("40"), PomodoroKind::rest);
    EXPECT_TRUE(panel->secondAction().enabled);

    // open() without a state leaves the file alone, so the new store meets these bytes. The toast
    // then offers no retry and hands the store's own error text to accessibility.
    writeText("not json");
    open();
    EXPECT_FALSE(panel->secondAction().enabled);
    EXPECT_FALSE(panel->durationsEnabled());
    EXPECT_EQ(panel->errorToast(), (PomodoroPanelController::ErrorToast{"无法读取番茄钟数据", false, *store->error()}));
}

TEST_F(PomodoroPanelControllerTest, StartingAnimatesTheSwitchToTheRunningLayout) {
    panel->appeared();
    ring();
    panel->beginCustom(PomodoroKind::focus);
    ASSERT_EQ(panel->editing(), PomodoroKind::focus);

    panel->start();
    EXPECT_FALSE(sound.isAlerting()) << "starting silences the alert";
    EXPECT_FALSE(panel->editing());
    ASSERT_EQ(resizes.size(), 1u);
    // A reference into resizes is enough here because nothing more is recorded before the test
    // ends. A further resize could move the vector's elements and leave it dangling.
    const PomodoroPanelResize& resize = resizes.front();
    EXPECT_EQ(resize.height, 222 + 48.5);
    EXPECT_EQ(resize.duration, 0.34);
    EXPECT_EQ(resize.sourceUpperHeight, 197);
    EXPECT_EQ(resize.targetUpperHeight, 187);
    // The resize carries the footer in whole points, 48.5 rounded up to 49, while its total height
    // keeps the half: 222 + 48.5 = 270.5.
    EXPECT_EQ(resize.footerHeight, 49);
    EXPECT_TRUE(panel->isTransitioning());
    EXPECT_TRUE(panel->layoutReady()) << "the idle layout stays until the window shows the new content";
    EXPECT_FALSE(panel->choicesTakeClicks());

    // The new footer height is kept but not reported at once, since a height sent in the middle of
    // the switch would compete with the resize under way. Completion then reports one height with
    // the new footer, 222 + 100 = 322.
    panel->footerHeightChanged(100);
    EXPECT_TRUE(heights.empty()) << "footer changes wait for the end of the switch";
    resize.update();
    EXPECT_FALSE(panel->layoutReady());
    resize.completion();
    EXPECT_FALSE(panel->isTransitioning());
    EXPECT_EQ(heights, std::vector<double>{222 + 100});
}

TEST_F(PomodoroPanelControllerTest, WithoutMotionOrWhileHiddenTheLayoutSwitchesAtOnce) {
    // Each round takes away one condition for an animated switch: 0 reduces motion, 1 has the
    // panel not presented, 2 has no callback to hand the resize to. All must end alike: running
    // layout at once, no transition, one plain height report of 270.5.
    for (int variant = 0; variant < 3; ++variant) {
        // Writing an idle state first removes the focus that the round before left running, so
        // start() has a layout to switch again.
        open(lengths(25, 5));
        heights.clear();
        resizes.clear();
        panel->appeared();
        panel->setReduceMotion(variant == 0);
        presented = variant != 1;
        // The recording callback drops resizes while this is false. With it true, an empty list
        // below proves that no resize was offered at all.
        offersTransition = true;
        if (variant == 2) {
            // Without this-> the name would mean the new variable itself, which hides the method
            // from its own initializer on.
            auto callbacks = this->callbacks();
            callbacks.onHeightTransition = nullptr;
            // Callbacks are passed in through the constructor, so leaving one out takes a new
            // controller over the same store and measurement.
            panel = std::make_unique<PomodoroPanelController>(*store, measurement, time, callbacks, utcCalendar());
        }
        panel->start();
        EXPECT_TRUE(resizes.empty()) << variant;
        EXPECT_FALSE(panel->layoutReady()) << variant;
        EXPECT_FALSE(panel->isTransitioning()) << variant;
        EXPECT_EQ(heights, std::vector<double>{222 + 48.5}) << variant;
        // The next round calls open() and appeared() before it sets the flag, so it is put back
        // here for those calls to find a presented panel.
        presented = true;
    }
}

TEST_F(PomodoroPanelControllerTest, ASupersededOrClosedSwitchLeavesNoTrace) {
    panel->appeared();
    panel->start();
    ASSERT_EQ(resizes.size(), 1u);
    // Copied, unlike a reference into the list: the second switch is appended to resizes below and
    // may move its elements, while the first one's callbacks are still to be called.
    const PomodoroPanelResize toRunning = resizes.front();
    panel->end();
    panel->confirmEnd();
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[1].sourceUpperHeight, 197) << "still drawn idle: the first switch never showed";
    EXPECT_EQ(resizes[1].targetUpperHeight, 197);
    // Late calls from the first switch must not show the running layout or end the second
    // transition, because the store is idle again by now.
    toRunning.update();
    toRunning.completion();
    EXPECT_TRUE(panel->layoutReady());
    EXPECT_TRUE(panel->isTransitioning()) << "the older completion does nothing";
    EXPECT_TRUE(heights.empty());

    panel->disappeared();
    EXPECT_FALSE(panel->isTransitioning());
    // Closing has already dropped the transition, so a completion that arrives afterwards must not
    // report a height for a closed panel.
    resizes[1].completion();
    EXPECT_TRUE(heights.empty());
}

TEST_F(PomodoroPanelControllerTest, EndingAFocusAsksAndARestEndsAtOnce) {
    open(lengths(25, 5));
    startAndSettle();
    const QUuid focus = store->state().session->itemID;
    advanceTo(utc(10, 5));
    // Rings through the player alone, with no reminder in the store, to show that merely asking to
    // end already silences the sound.
    ring();
    panel->end();
    EXPECT_FALSE(sound.isAlerting());
    EXPECT_EQ(panel->endingID(), focus);
    EXPECT_TRUE(store->state().session);
    panel->cancelEnd();
    EXPECT_FALSE(panel->endingID());
    EXPECT_TRUE(store->state().session) << "cancel leaves the focus running";

    panel->end();
    panel->confirmEnd();
    EXPECT_FALSE(store->state().session);
    // Ending early still leaves a record, marked as not completed.
    ASSERT_EQ(store->state().records.size(), 1);
    EXPECT_FALSE(store->state().records.front().completed);
    EXPECT_FALSE(panel->endingID());

    // The clock still stands at 10:05, so this second focus of 25 minutes runs out at 10:30, where
    // the rest takes over.
    startAndSettle();
    advanceTo(utc(10, 30));  // into the rest
    ASSERT_EQ(store->state().kind, PomodoroKind::rest);
    panel->end();
    EXPECT_FALSE(panel->endingID());
    EXPECT_FALSE(store->state().session) << "a rest ends without a question";
}

TEST_F(PomodoroPanelControllerTest, AQuestionOutlivingItsFocusDisappearsAndEndsNothing) {
    open(lengths(25, 5));
    startAndSettle();
    panel->end();
    ASSERT_TRUE(panel->endingID());
    // The question was asked about one focus. Once that session is replaced it has to go, and a
    // confirmation that comes too late must not end the rest that followed.
    advanceTo(utc(10, 25));  // the focus ran out: a rest began
    EXPECT_FALSE(panel->endingID());
    panel->confirmEnd();
    EXPECT_TRUE(store->state().session) << "the rest goes on";
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
}

TEST_F(PomodoroPanelControllerTest, StopRingingSilencesAndClearsTheReminderOnly) {
    open(lengths(25, 5));
    startAndSettle();
    advanceTo(utc(10, 25));
    // The fixture's player is not connected to the store, so the end of the focus leaves a
    // reminder and no sound. The control is checked once for the reminder alone and, after ring(),
    // once for the sound alone.
    ASSERT_TRUE(store->completionReminder());
    EXPECT_TRUE(panel->showsStopRinging()) << "a reminder without sound still offers it";
    panel->stopRinging();
    EXPECT_FALSE(store->completionReminder());
    EXPECT_FALSE(panel->showsStopRinging());
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_TRUE(store->state().session) << "the timer goes on";

    ring();
    EXPECT_TRUE(panel->showsStopRinging());
    panel->stopRinging();
    EXPECT_FALSE(sound.isAlerting());
}

TEST_F(PomodoroPanelControllerTest, EscapeCancelsTheEntryThenCloses) {
    panel->beginCustom(PomodoroKind::focus);
    panel->editCustom(QStringLiteral("40"), PomodoroKind::focus);
    panel->escape();
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(store->state().focus.draft);
    // 15 is the length a store without a saved state starts with, so the typed 40 left no trace.
    EXPECT_EQ(store->state().focus.minutes, 15) << "cancelled, not committed";
    EXPECT_FALSE(panel->editing());
    panel->escape();
    EXPECT_EQ(closes, 1);
}

TEST_F(PomodoroPanelControllerTest, FocusLeavingAFieldCommitsItsDraft) {
    panel->beginCustom(PomodoroKind::focus);
    panel->editCustom(QStringLiteral("40"), PomodoroKind::focus);
    panel->beginCustom(PomodoroKind::rest);  // the focus moves into the rest field
    EXPECT_EQ(store->state().focus.minutes, 40);
    EXPECT_TRUE(store->state().focus.customSelected);
    EXPECT_FALSE(store->state().focus.draft);
    EXPECT_EQ(panel->editing(), PomodoroKind::rest);

    panel->editCustom(QStringLiteral("0"), PomodoroKind::rest);
    // Leaving the field tries to commit, but 0 lies below the smallest length of 1. The draft and
    // its hint stay until a preset is chosen, which replaces both.
    panel->setEditing(std::nullopt);
    EXPECT_EQ(store->state().rest.draft, QStringLiteral("0")) << "an unusable draft stays in place";
    EXPECT_TRUE(panel->showsHint(PomodoroKind::rest));
    EXPECT_FALSE(panel->showsHint(PomodoroKind::focus));

    panel->select(10, PomodoroKind::rest);
    EXPECT_EQ(store->state().rest.minutes, 10);
    EXPECT_FALSE(panel->showsHint(PomodoroKind::rest));
}

TEST_F(PomodoroPanelControllerTest, ClosingCommitsDraftsAndDropsTheQuestion) {
    panel->appeared(true);
    EXPECT_TRUE(panel->isExpanded());
    panel->beginCustom(PomodoroKind::focus);
    panel->editCustom(QStringLiteral("50"), PomodoroKind::focus);
    panel->disappeared();
    EXPECT_EQ(store->state().focus.minutes, 50);
    EXPECT_FALSE(panel->editing());

    panel->appeared();
    EXPECT_FALSE(panel->isExpanded()) << "today's records start collapsed on every appearance";
    // The draft committed on closing made this a focus of 50 minutes. Closing drops the question
    // about it but must not answer it, so the session goes on.
    startAndSettle();
    panel->end();
    panel->disappeared();
    EXPECT_FALSE(panel->endingID());
    EXPECT_TRUE(store->state().session);
}

TEST_F(PomodoroPanelControllerTest, ErrorToastTextsAndActions) {
    EXPECT_FALSE(panel->errorToast());
    breakDisk();
    // The choice cannot be saved while a plain file stands in the folder's place. A failed setting
    // can be tried again from the toast, while a failed start further down can only be dismissed.
    panel->select(25, PomodoroKind::focus);
    ASSERT_TRUE(panel->errorToast());
    EXPECT_EQ(panel->errorToast()->message, QStringLiteral("番茄钟设置未能保存"));
    EXPECT_TRUE(panel->errorToast()->offersRetry);
    EXPECT_EQ(panel->errorToast()->accessibilityMessage, *store->error());

    // Only the plain file is removed, so the retry has to save where no data folder exists yet.
    repairDisk();
    panel->retrySettings();
    EXPECT_FALSE(panel->errorToast());
    EXPECT_EQ(store->state().focus.minutes, 25);

    breakDisk();
    panel->start();
    ASSERT_TRUE(panel->errorToast());
    EXPECT_EQ(panel->errorToast()->message, QStringLiteral("番茄钟状态未能保存"));
    EXPECT_FALSE(panel->errorToast()->offersRetry);
    panel->dismissError();
    EXPECT_FALSE(panel->errorToast());
}

TEST_F(PomodoroPanelControllerTest, FooterChangesReportTheHeightOfTheStoresLayout) {
    panel->footerHeightChanged(48.5);
    EXPECT_TRUE(heights.empty()) << "unchanged";
    panel->footerHeightChanged(100);
    EXPECT_EQ(measurement.footerHeight, 100);
    // With no session in the store the base is the idle 355, so the report is 455. The first call
    // passed the height already held and reported nothing.
    EXPECT_EQ(heights, std::vector<double>{355 + 100});
    EXPECT_EQ(measurement.panelHeight(false), 455);
}

TEST_F(PomodoroPanelControllerTest, TodaysFigures) {
    PomodoroState state = lengths(25, 5);
    // Ends run from 8:05 to 8:35 in steps of ten minutes, and prepending puts the newest first.
    // Records 0 and 2 are completed, which gives two completions. The lengths add up to 596
    // seconds, so 9 whole minutes; rounding each record down before adding would give only 6.
    for (int index = 0; index < 4; ++index) {
        const Date end = utc(8, 10 * index + 5);
        state.records.prepend(focusRecord(index % 2 == 0, end, {{end.addingSeconds(-(60.0 * index + 59)), end}}));
    }
    // Counting this record by mistake would add 60 minutes and a third completion, so the figures
    // below also prove the day's boundary.
    state.records.append(focusRecord(true, utc(8, 0, 0, 9), {{utc(7, 0, 0, 9), utc(8, 0, 0, 9)}}));  // yesterday
    open(state);
    EXPECT_EQ(panel->todayCompletions(), 2);
    // 59 + 119 + 179 + 239 seconds.
    EXPECT_EQ(panel->todayMinutes(), 9);
    const QList<PomodoroRecord> shown = panel->shownRecords();
    // The list stops at three of today's four records while the totals above count all four.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.front().endedAt, utc(8, 35));
    EXPECT_EQ(panel->disclosureAccessibilityLabel(), QStringLiteral("今日专注，9 分钟，完成 2 次，展开"));
    panel->toggleExpanded();
    EXPECT_EQ(panel->disclosureAccessibilityLabel(), QStringLiteral("今日专注，9 分钟，完成 2 次，收起"));
}

}  // namespace
