// The question asked before a timer request ends a running or paused session.
#include <gtest/gtest.h>

#include "TodoFixtures.h"
#include "todo-panel/model/TodoTimerConfirmation.h"

namespace quillon {
namespace {

using testing::session;

// One row of the table. sessionMode and phase describe the session already there, and sameItem
// says whether the request targets that session's to-do or another. intentMode counts only for
// start requests; the other rows carry SW merely to fill the field.
struct ConfirmationCase {
    const char* name;
    ClockMode sessionMode;
    ClockPhase phase;
    bool sameItem;
    TodoTimerIntent::Kind intent;
    ClockMode intentMode;
    const char* title;         // nullptr: no question
    const char* confirmTitle;
};

class TimerConfirmationTable : public ::testing::TestWithParam<ConfirmationCase> {};

TEST_P(TimerConfirmationTable, ChoosesTheTextsByIntentAndSession) {
    const ConfirmationCase& c = GetParam();
    const QUuid timed = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const ClockSession running = session(timed, c.sessionMode, c.phase);
    const QUuid target = c.sameItem ? timed : other;
    // Stop is the default and takes no target, so sameItem has no effect on the stop rows. The two
    // checks below replace it for the other kinds. The 30 minutes are arbitrary, as the wording
    // does not depend on them.
    TodoTimerIntent intent = TodoTimerIntent::stop();
    if (c.intent == TodoTimerIntent::Kind::start) intent = TodoTimerIntent::start(target, c.intentMode, 30);
    if (c.intent == TodoTimerIntent::Kind::configureCountdown) intent = TodoTimerIntent::configureCountdown(target);

    const auto confirmation = TodoTimerConfirmation::make(intent, running);
    // A row without a title expects no confirmation at all, so its confirmTitle is never read.
    if (!c.title) {
        EXPECT_FALSE(confirmation.has_value());
        return;
    }
    ASSERT_TRUE(confirmation.has_value());
    EXPECT_EQ(confirmation->title, QString::fromUtf8(c.title));
    EXPECT_EQ(confirmation->confirmTitle, QString::fromUtf8(c.confirmTitle));
    // The confirmation also carries the request and the session it was made for, unchanged.
    EXPECT_EQ(confirmation->intent, intent);
    EXPECT_EQ(confirmation->session, running);
}

using K = TodoTimerIntent::Kind;
constexpr ClockMode SW = ClockMode::stopwatch;
constexpr ClockMode CD = ClockMode::countdown;
constexpr ClockPhase RUN = ClockPhase::running;
constexpr ClockPhase PAUSED = ClockPhase::paused;
constexpr ClockPhase EXPIRED = ClockPhase::expired;

// Titles follow both sides. Starting a stopwatch over one on the same to-do asks "重新开始本次计时？", but
// over a countdown on another to-do "切换为正计时？". A new countdown asks the same question in both of
// its rows, and a stop is worded by the session's mode. The three expired rows expect no question,
// whichever request is made. The lambda turns each name into the test's suffix, so names must be
// unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerConfirmationTable,
    ::testing::Values(
        ConfirmationCase{"restartSameStopwatch", SW, RUN, true, K::start, SW, "重新开始本次计时？", "结束并开始"},
        ConfirmationCase{"stopwatchOnOtherItem", CD, RUN, false, K::start, SW, "切换为正计时？", "结束并开始"},
        ConfirmationCase{"countdownOverStopwatch", SW, RUN, true, K::start, CD, "开始新的倒计时？", "结束并开始"},
        ConfirmationCase{"countdownOnOtherItem", CD, RUN, false, K::start, CD, "开始新的倒计时？", "结束并开始"},
        ConfirmationCase{"reconfigureCountdown", CD, RUN, false, K::configureCountdown, SW, "重新设置倒计时？",
                         "结束并选择时长"},
        ConfirmationCase{"configureOverStopwatch", SW, PAUSED, true, K::configureCountdown, SW, "切换为倒计时？",
                         "结束并选择时长"},
        ConfirmationCase{"stopPausedStopwatch", SW, PAUSED, true, K::stop, SW, "结束本次计时？", "结束计时"},
        ConfirmationCase{"stopCountdown", CD, RUN, true, K::stop, SW, "提前结束本次倒计时？", "结束倒计时"},
        ConfirmationCase{"expiredStop", CD, EXPIRED, true, K::stop, SW, nullptr, nullptr},
        ConfirmationCase{"expiredStart", CD, EXPIRED, false, K::start, SW, nullptr, nullptr},
        ConfirmationCase{"expiredConfigure", CD, EXPIRED, true, K::configureCountdown, SW, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// With no session there is nothing to end, so neither a stop nor a countdown setup has to ask.
TEST(TimerConfirmation, NothingIsAskedWithoutASession) {
    EXPECT_FALSE(TodoTimerConfirmation::make(TodoTimerIntent::stop(), std::nullopt));
    EXPECT_FALSE(TodoTimerConfirmation::make(TodoTimerIntent::configureCountdown(QUuid::createUuid()), std::nullopt));
}

TEST(TimerConfirmation, DetailsFollowTheIntent) {
    // The same running stopwatch serves all three requests, so the differences in the detail text
    // come from the request alone.
    const ClockSession running = session(QUuid::createUuid(), ClockMode::stopwatch);
    EXPECT_EQ(TodoTimerConfirmation::make(TodoTimerIntent::start(running.itemID, SW, {}), running)->detail,
              QStringLiteral("当前计时将结束，新计时会从头开始。待办和子任务会保留。"));
    EXPECT_EQ(TodoTimerConfirmation::make(TodoTimerIntent::configureCountdown(running.itemID), running)->detail,
              QStringLiteral("当前计时将结束，随后选择新的倒计时时长。选择时长时不会自动开始计时。"));
    EXPECT_EQ(TodoTimerConfirmation::make(TodoTimerIntent::stop(), running)->detail,
              QStringLiteral("结束后将停止本次计时，待办和子任务会保留。"));
}

TEST(TimerConfirmation, MinutesTakeNoPartInTheQuestion) {
    const ClockSession running = session(QUuid::createUuid(), CD);
    const auto a = TodoTimerConfirmation::make(TodoTimerIntent::start(running.itemID, CD, 10), running);
    const auto b = TodoTimerConfirmation::make(TodoTimerIntent::start(running.itemID, CD, std::nullopt), running);
    EXPECT_EQ(a->title, b->title);
    EXPECT_EQ(a->confirmTitle, b->confirmTitle);
    // The requests do differ, 10 minutes against none, so the equal texts above show that the
    // minutes are left out of the wording and not that both requests were the same.
    EXPECT_NE(a->intent, b->intent);
}

}  // namespace
}  // namespace quillon
