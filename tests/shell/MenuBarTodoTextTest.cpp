/*
 * Checks the strings the menu bar shows for a snapshot of to-dos: the cut title, the clock time
 * beside it, the tooltip and the accessibility label. Snapshots come from selectedTodo, and where
 * a time is wanted a session from sessionOn is attached to the selected item. The functions under
 * test get the current time as an argument, so nothing here waits or depends on the real clock.
 */
#include <gtest/gtest.h>

#include "shell/menubar/TodoStatusText.h"
#include "tests/shell/MenuBarTestSupport.h"

namespace quillon {
namespace {

using testing::selectedTodo;
using testing::sessionOn;

// Passed both to sessionOn and to the text functions. A running session starts at kNow minus its
// elapsed seconds, so the difference gives back exactly the elapsed time a case names.
const Date kNow(800000000);

// There is no hours field: 3600 s is 60 whole minutes and prints as 60:00, and 6000 s widens the
// minutes to three digits. Negative input is clamped to zero.
TEST(TodoStatusText, ClockTextPrintsMinutesWithAsManyDigitsAsTheyNeed) {
    EXPECT_EQ(TodoStatusText::clockText(0), "00:00");
    EXPECT_EQ(TodoStatusText::clockText(125), "02:05");
    EXPECT_EQ(TodoStatusText::clockText(3599), "59:59");
    EXPECT_EQ(TodoStatusText::clockText(3600), "60:00");
    EXPECT_EQ(TodoStatusText::clockText(6000), "100:00");
    EXPECT_EQ(TodoStatusText::clockText(-5), "00:00");
}

TEST(TodoStatusText, TimeTextFollowsTheSelectedToDosSession) {
    struct Case {
        const char* name;
        ClockMode mode;
        ClockPhase phase;
        double elapsed;
        std::optional<double> duration;
        const char* expected;
    };
    // The two modes round in opposite directions. A stopwatch drops the fraction, so 125.7 s reads
    // 02:05; a countdown has 1500 - 0.2 = 1499.8 s left and rounds up to 25:00, so it opens on its
    // full length.
    const std::vector<Case> cases{
        {"running stopwatch", ClockMode::stopwatch, ClockPhase::running, 125.7, std::nullopt, "02:05"},
        {"paused stopwatch", ClockMode::stopwatch, ClockPhase::paused, 125, std::nullopt, "02:05 暂停"},
        {"running countdown rounds up", ClockMode::countdown, ClockPhase::running, 0.2, 1500, "25:00"},
        {"expired countdown", ClockMode::countdown, ClockPhase::expired, 1500, 1500, "00:00 时间到"},
        {"beyond an hour", ClockMode::stopwatch, ClockPhase::running, 6000, std::nullopt, "100:00"},
    };
    for (const Case& c : cases) {
        TodoSnapshot snapshot = selectedTodo(QStringLiteral("Write"));
        // The session must carry the selected item's id, or timeText returns nothing.
        snapshot.session = sessionOn(snapshot.active[0].id, c.mode, c.phase, c.elapsed, kNow, c.duration);
        EXPECT_EQ(TodoStatusText::timeText(snapshot, kNow, true), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(TodoStatusText::menuBarText(snapshot, kNow, true),
                  QStringLiteral("Write  ") + QString::fromUtf8(c.expected))
            << c.name;
    }
}

TEST(TodoStatusText, NoTimeWithoutTheSettingOrForAnotherToDo) {
    TodoSnapshot snapshot = selectedTodo(QStringLiteral("Write"));
    snapshot.session = sessionOn(snapshot.active[0].id, ClockMode::stopwatch, ClockPhase::running, 60, kNow);
    EXPECT_EQ(TodoStatusText::timeText(snapshot, kNow, false), std::nullopt);
    EXPECT_EQ(TodoStatusText::menuBarText(snapshot, kNow, false), "Write");

    // The session is still running and the setting is on; the id mismatch alone removes the time.
    snapshot.session->itemID = QUuid(0x33333333, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3);
    EXPECT_EQ(TodoStatusText::timeText(snapshot, kNow, true), std::nullopt);
    EXPECT_EQ(TodoStatusText::menuBarText(snapshot, kNow, true), "Write");
}

TEST(TodoStatusText, TitleIsCutAfterSixteenUserPerceivedCharacters) {
    // 16 characters, one of them an e with a combining accent: not cut.
    const QString sixteen = QStringLiteral("Re\u0301sume\u0301 the plans");
    EXPECT_EQ(TodoStatusText::menuBarText(selectedTodo(sixteen), kNow, true), sixteen);
    // Longer: the first 16 whole characters and an ellipsis, even when the
    // 16th is a joined emoji sequence.
    const QString withEmoji = QStringLiteral("abcdefghijklmno\U0001F469\u200D\U0001F4BBxyz");
    EXPECT_EQ(TodoStatusText::menuBarText(selectedTodo(withEmoji), kNow, true),
              QStringLiteral("abcdefghijklmno\U0001F469\u200D\U0001F4BB\u2026"));
    // Nineteen characters, cut after the sixteenth.
    const QString han = QStringLiteral("整理季度报告并发给团队所有成员以便审阅");
    EXPECT_EQ(TodoStatusText::menuBarText(selectedTodo(han), kNow, true),
              QStringLiteral("整理季度报告并发给团队所有成员以\u2026"));

    // A letter with a million combining marks is one character, shown with its first marks
    // only: the bar never measures the rest.
    const QString marked = QLatin1Char('a') + QString(999999, QChar(0x0301));
    // Six characters in all, so no ellipsis. The last one is capped at 64 UTF-16 units: the letter
    // and its first 63 marks.
    EXPECT_EQ(TodoStatusText::menuBarText(selectedTodo(QStringLiteral("Plan ") + marked), kNow, true),
              QStringLiteral("Plan ") + marked.left(64));

    // The limit applies to the title alone: the time follows the ellipsis in full, and 754 s is 12
    // min 34 s.
    TodoSnapshot timed = selectedTodo(withEmoji);
    timed.session = sessionOn(timed.active[0].id, ClockMode::stopwatch, ClockPhase::running, 754, kNow);
    EXPECT_EQ(TodoStatusText::menuBarText(timed, kNow, true),
              QStringLiteral("abcdefghijklmno\U0001F469\u200D\U0001F4BB\u2026  12:34"));
}

TEST(TodoStatusText, NothingShowsWhileTheTitleIsHiddenOrNothingIsSelected) {
    TodoSnapshot hidden = selectedTodo(QStringLiteral("Write"));
    hidden.menuBarEntry = true;
    EXPECT_EQ(TodoStatusText::menuBarText(hidden, kNow, true), "");
    TodoSnapshot unselected = selectedTodo(QStringLiteral("Write"));
    // The item stays in the active list, so the empty text comes from the missing selection.
    unselected.selectedID.reset();
    EXPECT_EQ(TodoStatusText::menuBarText(unselected, kNow, true), "");
    EXPECT_EQ(TodoStatusText::menuBarText(TodoSnapshot{}, kNow, true), "");
}

// Pending reminders win, with their count and titles; without them the second argument is used,
// and without that a default prompt. The label appends the bar's text after a separator, which is
// dropped when that text is empty.
TEST(TodoStatusText, ToolTipListsPendingRemindersAndLabelAddsTheTitle) {
    EXPECT_EQ(TodoStatusText::toolTip({QStringLiteral("A"), QStringLiteral("B")}, std::nullopt),
              QStringLiteral("2 条提醒待处理：A、B"));
    EXPECT_EQ(TodoStatusText::toolTip({}, QStringLiteral("10:00 A")), "10:00 A");
    EXPECT_EQ(TodoStatusText::toolTip({}, std::nullopt), "打开待办提醒");
    EXPECT_EQ(TodoStatusText::accessibilityLabel(QStringLiteral("打开待办提醒"), QString()), "打开待办提醒");
    EXPECT_EQ(TodoStatusText::accessibilityLabel(QStringLiteral("打开待办提醒"), QStringLiteral("Write  02:05")),
              QStringLiteral("打开待办提醒；Write  02:05"));
}

}  // namespace
}  // namespace quillon
