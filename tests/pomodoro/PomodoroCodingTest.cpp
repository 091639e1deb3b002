/*
 * Checks how a PomodoroState is written to JSON and read back, and which states validate()
 * refuses. Decoding from text goes through decode() with a fixed current time, while the tests for
 * derived values encode a state with toJson, erase or edit keys and hand the tree to fromJson. The
 * two suites expect different exceptions: DecodingError for a document that can't be read,
 * PreferencesFailure for a state that was built but breaks a rule.
 */
#include <gtest/gtest.h>

#include "core/errors/PreferencesFailure.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/model/PomodoroCoding.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;

namespace {

// Serves both as the decoder's current time and as the base time of the fixture sessions and
// records, so expected dates can be written as offsets from it and compared exactly.
const Date kNow(800000000.0);

PomodoroState decode(const char* text) { return pomodoroCoding::decode(QByteArray(text), kNow); }

ClockSession focusSession(double duration, ClockPhase phase = ClockPhase::running) {
    return test::countdownSession(duration, phase, kNow);
}

PomodoroRecord record(bool completed, QList<PomodoroPeriod> periods, Date end = kNow) {
    return test::focusRecord(completed, end, std::move(periods));
}

// Every top-level key is optional: a missing one takes its default, and the result must also pass
// validation.
TEST(PomodoroCodingTest, AnEmptyObjectIsTheDefaultState) {
    const PomodoroState state = decode("{}");
    EXPECT_EQ(state, PomodoroState());
    EXPECT_NO_THROW(state.validate());
    EXPECT_EQ(state.focus.minutes, 15);
    EXPECT_EQ(state.rest.minutes, 5);
}

// The default state has no session and no focus start, so neither key may appear. Key order is
// part of the format, which is why the keys are compared as a list and the output as exact bytes.
TEST(PomodoroCodingTest, EncodingWritesTheKeysInOrderAndOmitsAbsentOnes) {
    const Json root = pomodoroCoding::toJson(PomodoroState());
    std::vector<std::string> keys;
    for (auto it = root.begin(); it != root.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"kind", "focus", "rest", "hasSelections", "plannedFocusMinutes",
                                              "plannedRestMinutes", "focusPeriods", "records"}));
    EXPECT_EQ(pomodoroCoding::encode(PomodoroState()),
              QByteArray(R"({"kind":"focus","focus":{"minutes":15,"customSelected":false},)"
                         R"("rest":{"minutes":5,"customSelected":false},"hasSelections":false,)"
                         R"("plannedFocusMinutes":15,"plannedRestMinutes":5,"focusPeriods":[],"records":[]})"));
}

// Equality here is exact, so fractions such as 0.1 and -300.123456789 must survive the trip
// through text without losing a digit, and the draft must keep its non-ASCII characters.
TEST(PomodoroCodingTest, AFullStateReadsBackExactly) {
    PomodoroState state;
    state.kind = PomodoroKind::focus;
    state.session = focusSession(1500);
    state.session->elapsedBeforeRun = 0.1;
    // The custom value 40 is stored although the preset 25 is the selected one, so the two must be
    // kept independently.
    state.focus = {25, 40, false, QStringLiteral("4٢ 字"), 25};
    state.rest = {10, std::nullopt, false, std::nullopt, 10};
    state.hasSelections = true;
    state.plannedFocusMinutes = 25;
    state.plannedRestMinutes = 10;
    state.focusStartedAt = kNow.addingSeconds(-300.123456789);
    state.focusPeriods = {{kNow.addingSeconds(-300.123456789), kNow.addingSeconds(-0.3)}};
    state.records = {record(true, {{Date(1.5), Date(2.25)}, {Date(3), Date(1503)}}), record(false, {})};

    const QByteArray bytes = pomodoroCoding::encode(state);
    // Decoding with a different current time shows that nothing in a complete document is filled
    // in from the clock.
    EXPECT_EQ(pomodoroCoding::decode(bytes, Date(0)), state);
    EXPECT_FALSE(bytes.contains("previousSelectedID")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("null")) << bytes.toStdString();
}

// A document may say customSelected is false for a value that is no preset. Decoding then marks it
// as custom and copies the minutes into customMinutes, as with 30 for focus; 25 is a focus preset
// and stays untouched.
TEST(PomodoroCodingTest, AnOffPresetSelectionBecomesACustomOne) {
    const PomodoroState custom = decode(R"({"focus":{"minutes":30,"customSelected":false}})");
    EXPECT_EQ(custom.focus.minutes, 30);
    EXPECT_EQ(custom.focus.customMinutes, 30);
    EXPECT_TRUE(custom.focus.customSelected);

    const PomodoroState preset = decode(R"({"focus":{"minutes":25,"customSelected":false},"rest":{"minutes":7,"customSelected":false}})");
    EXPECT_FALSE(preset.focus.customSelected);
    EXPECT_FALSE(preset.focus.customMinutes);
    EXPECT_TRUE(preset.rest.customSelected) << "7 is not a rest preset";
    EXPECT_EQ(preset.plannedRestMinutes, 7) << "an absent planned rest follows the rest selection";
}

// While resting, the plan comes from the first completed record in the list: the unfinished 9000 s
// one is passed over, and 1000 + 530 = 1530 s is 25.5 minutes, giving 26. During focus it comes
// from the session, 3000 s giving 50. With neither, the focus selection is used. Results stay
// within 1 to 480, so 20 s gives 1, while 1e12 s and a selection of 600 both give 480.
TEST(PomodoroCodingTest, AnAbsentPlannedFocusIsDerivedFromTheCycleInProgress) {
    struct Case {
        PomodoroState state;
        qint64 expected;
    };
    PomodoroState resting;
    resting.kind = PomodoroKind::rest;
    resting.records = {record(false, {{Date(0), Date(9000)}}), record(true, {{Date(0), Date(1000)}, {Date(2000), Date(2530)}}),
                       record(true, {{Date(0), Date(600)}})};
    PomodoroState shortRest = resting;
    shortRest.records = {record(true, {{Date(0), Date(20)}})};
    PomodoroState focusing;
    focusing.session = focusSession(3000);
    focusing.focusPeriods = {};
    PomodoroState huge;
    huge.session = focusSession(1e12);
    PomodoroState idle;
    idle.focus = PomodoroDuration::selecting(45);
    PomodoroState restWithoutRecords;
    restWithoutRecords.kind = PomodoroKind::rest;
    restWithoutRecords.focus = PomodoroDuration::selecting(600);

    for (const Case& c : {Case{resting, 26}, Case{shortRest, 1}, Case{focusing, 50}, Case{huge, 480}, Case{idle, 45},
                          Case{restWithoutRecords, 480}}) {
        // Only this key is removed from an otherwise complete document, so the decoder must work
        // the value out from the rest.
        Json root = pomodoroCoding::toJson(c.state);
        root.erase("plannedFocusMinutes");
        EXPECT_EQ(pomodoroCoding::fromJson(root, kNow).plannedFocusMinutes, c.expected) << root.dump();
    }
}

// Without the focusPeriods key, the time already spent is laid directly before the current run:
// 600 s before a run start of 5000 gives a focus start of 4400 and one period from 4400 to 5000.
// The same tree is edited from step to step, so each check builds on the changes before it.
TEST(PomodoroCodingTest, ASessionSavedWithoutFocusPeriodsGetsItsStretchBack) {
    const Date runStart(5000);
    PomodoroState state;
    state.session = focusSession(1500);
    state.session->runStartedAt = runStart;
    state.session->elapsedBeforeRun = 600;
    Json root = pomodoroCoding::toJson(state);
    root.erase("focusPeriods");

    const PomodoroState legacy = pomodoroCoding::fromJson(root, kNow);
    EXPECT_EQ(legacy.focusStartedAt, Date(4400));
    EXPECT_EQ(legacy.focusPeriods, (QList<PomodoroPeriod>{{Date(4400), runStart}}));

    // With nothing elapsed before the run there is no earlier stretch to restore, so the focus
    // starts with the run and the list stays empty instead of holding a zero-length period.
    root["session"]["elapsedBeforeRun"] = 0;
    const PomodoroState fresh = pomodoroCoding::fromJson(root, kNow);
    EXPECT_EQ(fresh.focusStartedAt, runStart);
    EXPECT_TRUE(fresh.focusPeriods.isEmpty());

    root["session"].erase("runStartedAt");
    root["session"]["phase"] = "paused";
    root["session"]["elapsedBeforeRun"] = 60;
    const PomodoroState paused = pomodoroCoding::fromJson(root, kNow);
    EXPECT_EQ(paused.focusStartedAt, kNow.addingSeconds(-60)) << "a session without a run start counts from now";

    // The presence of the key decides, not its content: an empty list counts as saved data, so
    // neither the focus start nor a period is derived, although 60 s have elapsed.
    root["focusPeriods"] = Json::array();
    const PomodoroState current = pomodoroCoding::fromJson(root, kNow);
    EXPECT_FALSE(current.focusStartedAt);
    EXPECT_TRUE(current.focusPeriods.isEmpty());
}

// Top-level keys may be missing, but an object that is present must be complete: a selection needs
// both minutes and customSelected, a period its end, a record its periods. Wrong types, a
// fractional minute count, unknown enum names and malformed ids are refused too, and one bad part
// fails the whole document instead of falling back to a default.
TEST(PomodoroCodingTest, BrokenDocumentsAreRefusedWhole) {
    for (const char* text : {"", "not json", "[]", R"({"kind":"nap"})", R"({"kind":3})",
                             R"({"focus":{"minutes":25}})", R"({"rest":{"customSelected":true}})",
                             R"({"focus":{"minutes":"25","customSelected":false}})",
                             R"({"focus":{"minutes":2.5,"customSelected":false}})",
                             R"({"records":[{"id":"nope","startedAt":0,"endedAt":1,"periods":[],"completed":true}]})",
                             R"({"records":[{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","startedAt":0,"endedAt":1,"completed":true}]})",
                             R"({"focusPeriods":[{"start":0}]})", R"({"focusPeriods":{}})",
                             R"({"session":{"itemID":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","mode":"countdown","phase":"ringing","elapsedBeforeRun":0}})",
                             R"({"hasSelections":"yes"})"}) {
        EXPECT_THROW(decode(text), DecodingError) << text;
    }
}

TEST(PomodoroCodingTest, NullsAndUnknownKeysReadAsAbsent) {
    const PomodoroState state =
        decode(R"({"kind":null,"session":null,"focus":null,"records":null,"extra":{"a":1},"focusStartedAt":null})");
    EXPECT_EQ(state, PomodoroState());
}

// A valid state with a running 1500 s session and one completed record, so that each rule on
// sessions and records has something to break.
PomodoroState validBase() {
    PomodoroState state;
    state.session = focusSession(1500);
    state.records = {record(true, {{Date(0), Date(1500)}}, Date(1500))};
    return state;
}

TEST(PomodoroStateTest, ValidationRefusesBrokenRules) {
    using Change = std::function<void(PomodoroState&)>;
    // Each change breaks one rule. The limits are tested one step outside: 0 and 481 for minutes,
    // 59 and 28801 for session seconds, 1501 elapsed of 1500.
    const std::vector<std::pair<const char*, Change>> broken{
        {"focus minutes 0", [](PomodoroState& s) { s.focus.minutes = 0; }},
        {"rest minutes 481", [](PomodoroState& s) { s.rest.minutes = 481; }},
        {"custom minutes 0", [](PomodoroState& s) { s.focus.customMinutes = 0; }},
        {"planned focus 0", [](PomodoroState& s) { s.plannedFocusMinutes = 0; }},
        {"planned rest 481", [](PomodoroState& s) { s.plannedRestMinutes = 481; }},
        {"backwards period", [](PomodoroState& s) { s.focusPeriods = {{Date(10), Date(5)}}; }},
        {"infinite period", [](PomodoroState& s) { s.focusPeriods = {{Date(0), Date(INFINITY)}}; }},
        {"NaN focus start", [](PomodoroState& s) { s.focusStartedAt = Date(NAN); }},
        {"repeated record id", [](PomodoroState& s) { s.records.append(s.records.front()); }},
        {"record ends first", [](PomodoroState& s) { s.records.front().endedAt = Date(-1); }},
        {"record period backwards", [](PomodoroState& s) { s.records.front().periods = {{Date(3), Date(2)}}; }},
        {"stopwatch session", [](PomodoroState& s) { s.session->mode = ClockMode::stopwatch; }},
        {"no duration", [](PomodoroState& s) { s.session->duration.reset(); }},
        {"duration 59", [](PomodoroState& s) { s.session->duration = 59; }},
        {"duration 28801", [](PomodoroState& s) { s.session->duration = 28801; }},
        {"elapsed beyond duration", [](PomodoroState& s) { s.session->elapsedBeforeRun = 1501; }},
        {"negative elapsed", [](PomodoroState& s) { s.session->elapsedBeforeRun = -1; }},
        {"running without start", [](PomodoroState& s) { s.session->runStartedAt.reset(); }},
        {"NaN run start", [](PomodoroState& s) { s.session->runStartedAt = Date(NAN); }},
    };
    // If the base itself were refused, every case below would pass without testing its own change.
    EXPECT_NO_THROW(validBase().validate());
    for (const auto& [name, change] : broken) {
        PomodoroState state = validBase();
        change(state);
        EXPECT_THROW(state.validate(), PreferencesFailure) << name;
    }
}

// Values exactly on a limit are accepted: elapsed time equal to the duration, a period that ends
// where it starts, 480 planned minutes. A paused session needs no run start, and neither an
// unparsable draft nor a remembered preset of 9999 is checked.
TEST(PomodoroStateTest, ValidationAcceptsTheEdgesOfEachRule) {
    PomodoroState state = validBase();
    state.session->phase = ClockPhase::paused;
    state.session->runStartedAt.reset();
    state.session->duration = 60;
    state.session->elapsedBeforeRun = 60;
    state.focus.draft = QStringLiteral("abc");
    state.focus.lastPresetMinutes = 9999;
    state.focusPeriods = {{Date(5), Date(5)}};
    state.plannedFocusMinutes = 480;
    EXPECT_NO_THROW(state.validate());
    // The upper limit of 28800 s is 480 minutes, matching the largest minute count.
    state.session->duration = 28800;
    EXPECT_NO_THROW(state.validate());
}

}  // namespace
