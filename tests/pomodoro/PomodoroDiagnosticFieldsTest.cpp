/*
 * Checks the log fields built from a PomodoroState, once with a focus session running and once
 * idle. Numbers and ids may be logged, but text typed by the user may not, so a draft is present
 * when the fields are built.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Uuid.h"
#include "pomodoro/log/PomodoroDiagnosticFields.h"
#include "pomodoro/engine/PomodoroCycle.h"

using namespace quillon;

namespace {

TEST(PomodoroDiagnosticFieldsTest, TheStateBecomesCountsLengthsAndTimerFieldsWithoutTypedText) {
    PomodoroState state;
    state.focus = PomodoroDuration::selecting(25);
    state.focus.draft.emplace(QStringLiteral("secret draft"));
    state.rest = PomodoroDuration::selecting(10);
    PomodoroCycle::startFocus(state, Date(1000));
    // Set after startFocus, so a draft is there whatever starting did with the earlier one.
    state.focus.draft = QStringLiteral("typed later");
    state.records = {PomodoroRecord{makeUuid(), Date(0), Date(1), {}, false}};

    // Started at 1000 and read at 1060: 60 s of the 25 minutes, 1500 s, have passed and 1440
    // remain.
    const LogFields fields = DiagnosticFields::pomodoro(state, Date(1060));
    EXPECT_EQ(fields.at("timer"), "running");
    EXPECT_EQ(fields.at("mode"), "countdown");
    EXPECT_EQ(fields.at("item"), uuidString(state.session->itemID));
    EXPECT_EQ(fields.at("elapsed_seconds"), "60.0");
    EXPECT_EQ(fields.at("duration_seconds"), "1500.0");
    EXPECT_EQ(fields.at("remaining_seconds"), "1440.0");
    EXPECT_EQ(fields.at("kind"), "focus");
    EXPECT_EQ(fields.at("planned_focus_minutes"), "25");
    EXPECT_EQ(fields.at("planned_rest_minutes"), "10");
    EXPECT_EQ(fields.at("selected_focus_minutes"), "25");
    EXPECT_EQ(fields.at("selected_rest_minutes"), "10");
    EXPECT_EQ(fields.at("record_count"), "1");
    for (const auto& [key, value] : fields) EXPECT_FALSE(value.contains(QStringLiteral("typed"))) << key.toStdString();

    // Comparing the whole map shows that the session fields, such as mode and item, are left out
    // when idle, not written empty.
    const LogFields idle = DiagnosticFields::pomodoro(PomodoroState(), Date(0));
    EXPECT_EQ(idle, (LogFields{{"timer", "idle"},
                               {"kind", "focus"},
                               {"planned_focus_minutes", "15"},
                               {"planned_rest_minutes", "5"},
                               {"selected_focus_minutes", "15"},
                               {"selected_rest_minutes", "5"},
                               {"record_count", "0"}}));
}

}  // namespace
