/*
 * Checks the maps of text values that describe a timer session, a whole to-do snapshot and the
 * step from one such map to another. Inputs are built in memory and the time is passed in, so no
 * store is opened. Comparing whole maps also catches a key that should be absent, which matters
 * because the set of timer keys depends on the mode and phase.
 */
#include <gtest/gtest.h>

#include "core/log/DiagnosticFields.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Uuid.h"
#include "tests/core/StoreFixture.h"
#include "tests/core/TodoFixtures.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// duration and storedBefore are in seconds. runStartedAt is given for a running countdown and left
// empty for a paused or expired one.
ClockSession countdown(ClockPhase phase, double storedBefore, double duration, std::optional<Date> runStartedAt) {
    ClockSession session;
    session.id = idOf('S');
    session.itemID = idOf('A');
    session.mode = ClockMode::countdown;
    session.phase = phase;
    session.elapsedBeforeRun = storedBefore;
    session.runStartedAt = runStartedAt;
    session.duration = duration;
    return session;
}

}  // namespace

TEST(DiagnosticFields, TimerFieldsOfEachKindOfSession) {
    const Date now = localDate(10, 30);
    // Mode and phase are left at their defaults, which the expected values show to be a running
    // stopwatch.
    ClockSession stopwatch;
    stopwatch.itemID = idOf('A');
    stopwatch.runStartedAt = now.addingSeconds(-12.25);

    struct Case {
        const char* name;
        std::optional<ClockSession> session;
        LogFields expected;
    };
    const QString item = uuidString(idOf('A'));
    // For the running countdown, 300 s stored plus 1800 s since 10:00 gives 2100 s elapsed. That
    // is past the 1500 s duration, so the remaining time stops at 0 rather than turning negative.
    // The deadline is the start plus what was left then: 1500 - 300 = 1200 s after 10:00, which is
    // 10:20.
    const Case cases[] = {
        {"no session", std::nullopt, {{"timer", "idle"}}},
        {"running stopwatch: no duration, remaining or deadline",
         stopwatch,
         {{"timer", "running"}, {"mode", "stopwatch"}, {"item", item}, {"elapsed_seconds", "12.25"}}},
        {"paused countdown: no deadline",
         countdown(ClockPhase::paused, 600, 1500, std::nullopt),
         {{"timer", "paused"}, {"mode", "countdown"}, {"item", item}, {"elapsed_seconds", "600.0"},
          {"duration_seconds", "1500.0"}, {"remaining_seconds", "900.0"}}},
        {"running countdown: deadline from the run's start and what was stored before it",
         countdown(ClockPhase::running, 300, 1500, localDate(10, 0)),
         {{"timer", "running"}, {"mode", "countdown"}, {"item", item}, {"elapsed_seconds", "2100.0"},
          {"duration_seconds", "1500.0"}, {"remaining_seconds", "0.0"}, {"deadline", iso8601WithFraction(localDate(10, 20))}}},
        {"expired countdown",
         countdown(ClockPhase::expired, 60, 60, std::nullopt),
         {{"timer", "expired"}, {"mode", "countdown"}, {"item", item}, {"elapsed_seconds", "60.0"},
          {"duration_seconds", "60.0"}, {"remaining_seconds", "0.0"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(DiagnosticFields::timer(c.session, now), c.expected) << c.name;
    // The deadline of the running countdown lies in the past: it ran over before being marked expired.
    EXPECT_TRUE(iso8601WithFraction(localDate(10, 20)).startsWith(QStringLiteral("2026-03-05T10:20:00.000")));
}

TEST(DiagnosticFields, TodoFieldsCountWithoutAnyTitle) {
    TodoSnapshot snapshot;
    snapshot.active = items("AB");
    snapshot.active[0].title = QStringLiteral("Secret plan");
    snapshot.active[0].subtasks = {subitem('s'), subitem('t')};
    snapshot.archived = {archivedItem('X')};
    snapshot.archived[0].subtasks = {subitem('u')};
    snapshot.selectedID = idOf('B');

    // Subtasks are counted over open and completed to-dos together: 2 on A plus 1 on X gives 3.
    // The whole map is compared, so a title slipping in under another key would fail.
    const LogFields expected{{"timer", "idle"},        {"active_count", "2"},
                             {"completed_count", "1"}, {"subtask_count", "3"},
                             {"selected", uuidString(idOf('B'))}, {"menu_entry_only", "false"}};
    EXPECT_EQ(DiagnosticFields::todo(snapshot, Date(0)), expected);

    snapshot.selectedID.reset();
    snapshot.menuBarEntry = true;
    const LogFields hidden = DiagnosticFields::todo(snapshot, Date(0));
    EXPECT_EQ(hidden.at("selected"), "none");
    EXPECT_EQ(hidden.at("menu_entry_only"), "true");
    snapshot.menuBarEntry = false;
    // An entry that was left unset and one set to false both read as false.
    EXPECT_EQ(DiagnosticFields::todo(snapshot, Date(0)).at("menu_entry_only"), "false");
}

TEST(DiagnosticFields, TransitionKeepsNewValuesAndNamesChangedOnes) {
    struct Case {
        const char* name;
        LogFields before, after, expected;
    };
    // The result is the after map plus a previous_ key for each old value that changed or went
    // away. In the second row b is gone and gives previous_b = 2, while the new key c gets no
    // previous_ entry because it had no old value.
    const Case cases[] = {
        {"equal maps", {{"a", "1"}}, {{"a", "1"}}, {{"a", "1"}}},
        {"a key gone and a key new", {{"a", "1"}, {"b", "2"}}, {{"a", "1"}, {"c", "3"}}, {{"a", "1"}, {"c", "3"}, {"previous_b", "2"}}},
        {"a changed value", {{"a", "1"}}, {{"a", "2"}}, {{"a", "2"}, {"previous_a", "1"}}},
        {"a previous_ entry of the after map is replaced", {{"a", "1"}}, {{"a", "2"}, {"previous_a", "x"}}, {{"a", "2"}, {"previous_a", "1"}}},
        {"empty before", {}, {{"a", "1"}}, {{"a", "1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(DiagnosticFields::transition(c.before, c.after), c.expected) << c.name;
}
