// A simulated minute of ticking timers on each kind of bar: on the tray the to-do and
// Pomodoro items show their glyph and words, so the strip's line is never drawn there
// and the words go out at the tray's pace on the clock's own ticks; on the strip every
// second still draws its picture; a bar that turns back into the strip draws at once.
#include <gtest/gtest.h>

#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusCellLayout.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "pomodoro/menubar/PomodoroStatusReminder.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "tests/shell/MenuBarTestSupport.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

using testing::selectedTodo;
using testing::sessionOn;
using enum SettingsModule;

class StatusItemsUnseenPicturesTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter: true for the tray (no item frames, square icons), false for the strip.
    bool onTray() const { return GetParam(); }

    void SetUp() override {
        bar.setReportsGeometry(!onTray());
        bar.setShowsMotion(!onTray());
        bar.setPicturePeriod(onTray() ? 0.5 : 0);
        items = std::make_unique<MenuBarStatusItems>(bar, artwork(), MenuBarStatusActions{}, time, time,
                                                     recorder.sink());
        items->setPomodoroReminder(std::make_unique<PomodoroStatusReminder>(frames, &motion, [] { return 2.0; }));
        items->apply(Preferences{}, false);
        snapshot = selectedTodo(QStringLiteral("Write the report"));
        snapshot.session = sessionOn(snapshot.active[0].id, ClockMode::stopwatch, ClockPhase::running, 0, time.now());
    }
    static MenuBarArtwork artwork() {
        MenuBarArtwork artwork;
        artwork.moduleIcon = [](SettingsModule) { return testing::squareGlyph(18, 2); };
        artwork.appIcon = testing::squareGlyph(16, 1);
        artwork.todoIdle = testing::squareGlyph(18, 3);
        artwork.font = testing::monoFont(14);
        return artwork;
    }
    // One second of the store's clock: the same snapshot at a later moment.
    void tickTodo() {
        time.advance(1);
        items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    }
    // One second of the Pomodoro countdown from 25:00 (on the to-do's second when told).
    void tickPomodoro(int second, bool ownSecond = true) {
        if (ownSecond) time.advance(1);
        const int left = 25 * 60 - second;
        items->updatePomodoro(QStringLiteral("专注 %1:%2").arg(left / 60, 2, 10, QLatin1Char('0')).arg(left % 60, 2, 10, QLatin1Char('0')),
                              std::nullopt);
    }
    StatusButton* button(SettingsModule module) { return items->menuBar().slot(module)->button(); }
    QString words(SettingsModule module) {
        const std::optional<StatusSquareForm>& form = button(module)->squareForm();
        return form ? form->text : QString();
    }

    FakeStatusBar bar;
    FakeTime time;
    FakeFrameClock frames;
    FakeReducedMotion motion{false};
    testing::DiagnosticsRecorder recorder;
    std::unique_ptr<MenuBarStatusItems> items;
    TodoSnapshot snapshot;
};

TEST_P(StatusItemsUnseenPicturesTest, AMinuteOfTheToDoTimerDrawsTheStripsPictureOnlyWhereTheStripShowsIt) {
    items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    const std::uint64_t drawn = renderedStatusCellCount();
    bar.clearCalls();
    QStringList handed{words(todo)};  // the words as they changed
    for (int second = 1; second <= 60; ++second) {
        tickTodo();
        if (handed.last() != words(todo)) handed.append(words(todo));
    }
    const int pictures = bar.callCount(QStringLiteral("setImage(QuillonModule-todo"));
    if (onTray()) {
        EXPECT_EQ(renderedStatusCellCount(), drawn) << "the tray showed none of the strip's pictures drawn";
        EXPECT_EQ(pictures, 0);
        // The words go out on the first tick past the tray's ten seconds, each as of that second.
        EXPECT_EQ(handed, (QStringList{"Write the report  00:00", "Write the report  00:11", "Write the report  00:22",
                                       "Write the report  00:33", "Write the report  00:44",
                                       "Write the report  00:55"}));
    } else {
        EXPECT_EQ(pictures, 60) << "the strip shows every second";
        EXPECT_GE(renderedStatusCellCount() - drawn, 60u);
        EXPECT_EQ(items->titles().shownText(todo), "Write the report  01:00");
    }
}

TEST_P(StatusItemsUnseenPicturesTest, AMinuteOfThePomodoroDrawsTheStripsPictureOnlyWhereTheStripShowsIt) {
    items->updatePomodoro(QStringLiteral("专注 25:00"), std::nullopt);
    const std::uint64_t drawn = renderedStatusCellCount();
    bar.clearCalls();
    int wordChanges = 0;
    QString last = words(pomodoro);
    for (int second = 1; second <= 60; ++second) {
        tickPomodoro(second);
        if (words(pomodoro) != last) ++wordChanges;
        last = words(pomodoro);
    }
    EXPECT_EQ(button(pomodoro)->accessibilityLabel(), QStringLiteral("番茄钟：专注 24:00"));
    if (onTray()) {
        EXPECT_EQ(renderedStatusCellCount(), drawn);
        EXPECT_EQ(bar.callCount(QStringLiteral("setImage(QuillonModule-pomodoro")), 0);
        EXPECT_EQ(wordChanges, 5);
        EXPECT_EQ(words(pomodoro), QStringLiteral("专注 24:05"));
    } else {
        EXPECT_GE(bar.callCount(QStringLiteral("setImage(QuillonModule-pomodoro")), 60) << "the strip shows every second";
    }
}

TEST_P(StatusItemsUnseenPicturesTest, WordsThatSayMoreThanTheClockGoOutAtOnce) {
    items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    items->updatePomodoro(QStringLiteral("专注 25:00"), std::nullopt);
    tickTodo();
    tickPomodoro(1, false);

    // Paused, renamed, a rest begun: new words the same second.
    snapshot.session = sessionOn(snapshot.active[0].id, ClockMode::stopwatch, ClockPhase::paused, 2, time.now());
    items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    EXPECT_EQ(words(todo), QStringLiteral("Write the report  00:02 暂停"));
    snapshot.active[0].title = QStringLiteral("Send the report");
    items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    EXPECT_EQ(words(todo), QStringLiteral("Send the report  00:02 暂停"));
    items->updatePomodoro(QStringLiteral("休息 05:00"), std::nullopt);
    EXPECT_EQ(words(pomodoro), QStringLiteral("休息 05:00"));
}

TEST_P(StatusItemsUnseenPicturesTest, ABarThatTurnsIntoTheStripDrawsThePicturesAtOnce) {
    if (!onTray()) GTEST_SKIP() << "only a tray turns into the strip";
    items->updateTodo(TodoStatusInput{snapshot, time.now(), {}, {}});
    items->updatePomodoro(QStringLiteral("专注 25:00"), std::nullopt);
    for (int second = 1; second <= 5; ++second) {
        tickTodo();
        tickPomodoro(second, false);
    }
    bar.setReportsGeometry(true);
    bar.setShowsMotion(true);  // the bar tells that what it shows changed
    EXPECT_EQ(items->titles().shownText(todo), "Write the report  00:05");
    EXPECT_FALSE(button(todo)->image().isNull());
    EXPECT_FALSE(button(pomodoro)->image().isNull());
    EXPECT_EQ(button(pomodoro)->imagePosition(), ImagePosition::imageOnly);
    EXPECT_GT(items->menuBar().slot(pomodoro)->statusItem()->length(), 18);
    // And from then on every second.
    bar.clearCalls();
    tickTodo();
    EXPECT_EQ(bar.callCount(QStringLiteral("setImage(QuillonModule-todo")), 1);
    EXPECT_EQ(items->titles().shownText(todo), "Write the report  00:06");
}

INSTANTIATE_TEST_SUITE_P(Bars, StatusItemsUnseenPicturesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tray" : "Strip"; });

}  // namespace
}  // namespace quillon
