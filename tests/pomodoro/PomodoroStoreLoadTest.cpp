/*
 * Starts a store against a state file that is absent, outdated, rule-breaking, undecodable or not
 * a file at all, and checks what it loads, reports and leaves on disk. Each test prepares the path
 * first, because the store reads it while being constructed, and then compares state, events and
 * file content. A failed load leaves a read-only store: later changes are refused and the bytes on
 * disk stay the same. The last test drives the clock through two store lifetimes to show that the
 * file alone carries a running session.
 */
#include <QFileInfo>

#include "core/log/DiagnosticFields.h"
#include "platform/foundation/Uuid.h"
#include "pomodoro/log/PomodoroDiagnosticFields.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

class PomodoroStoreLoadTest : public PomodoroStoreFixture {};

// The session begins at 9:50, ten minutes before the fixture's clock reads 10:00. The last
// argument equals the duration for an expired phase, 1500 by default, and is 0 for other phases.
ClockSession session(ClockPhase phase, double duration = 1500) {
    return countdownSession(duration, phase, utc(9, 50), phase == ClockPhase::expired ? duration : 0);
}

TEST_F(PomodoroStoreLoadTest, AMissingFileStartsFromTheDefaultsAndWritesNothing) {
    auto store = makeStore();
    EXPECT_EQ(store->state(), PomodoroState());
    EXPECT_TRUE(store->isWritable());
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->now(), utc(10, 0));
    EXPECT_EQ(store->diagnosticStatus(), (LogFields{{"loaded", "true"},
                                                    {"writable", "true"},
                                                    {"load_error", "none"},
                                                    {"last_write_error", "none"},
                                                    {"schema", "1"}}));
    // The list is compared as a whole, so a save during start-up would fail here even if the state
    // came out right.
    EXPECT_EQ(events(), std::vector<std::string>{"load.succeeded"});
    const LogEntry loaded = capture.last(PomodoroStore::kModule, "load.succeeded");
    EXPECT_EQ(loaded.level, "info");
    EXPECT_EQ(loaded.fields, DiagnosticFields::pomodoro(PomodoroState(), utc(10, 0)));

    // An idle store ticks only while its time is shown (the open panel).
    store->setTimeShown(true);
    time.advance(120);
    EXPECT_FALSE(QFileInfo::exists(folder)) << "ordinary ticks write nothing";
    EXPECT_EQ(store->now(), utc(10, 2));
}

TEST_F(PomodoroStoreLoadTest, AnExpiredSessionFromAnOldFileIsDroppedAndSaved) {
    PomodoroState old;
    old.session = session(ClockPhase::expired);
    old.focusStartedAt = utc(9, 0);
    old.focusPeriods = {{utc(9, 0), utc(9, 25)}};
    old.hasSelections = true;
    writeState(old);

    auto store = makeStore();
    // Built from the old state so that only the session and its focus data may differ.
    // hasSelections was set to true beforehand to show that dropping the session keeps the user's
    // choices.
    PomodoroState expected = old;
    expected.session.reset();
    expected.focusStartedAt.reset();
    expected.focusPeriods.clear();
    EXPECT_EQ(store->state(), expected);
    EXPECT_TRUE(store->state().records.isEmpty()) << "no record is made for it";
    EXPECT_EQ(savedState(), expected);
    EXPECT_EQ(fileMode(path), 0600);
    // The cleaned state is saved during construction, so the save event comes before the load is
    // reported as succeeded.
    EXPECT_EQ(events(), (std::vector<std::string>{"init(url:startTicking:diagnostics:).saved", "load.succeeded"}));
}

TEST_F(PomodoroStoreLoadTest, AStateThatBreaksARuleStaysVisibleWhileTheStoreIsReadOnly) {
    PomodoroState broken;
    broken.plannedRestMinutes = 0;
    writeState(broken);
    // Taken before the store exists. Comparing raw bytes also catches a rewrite that holds the
    // same values in another layout.
    const QByteArray original = readFile(path);

    auto store = makeStore();
    EXPECT_EQ(store->state(), broken);
    EXPECT_FALSE(store->isWritable());
    EXPECT_EQ(store->error(), kInvalidStateText);
    const LogEntry failed = capture.last(PomodoroStore::kModule, "load.failed");
    EXPECT_EQ(failed.level, "error");
    EXPECT_EQ(failed.fields, (LogFields{{"error", "invalid_preferences_or_timer_state"}, {"read_only", "true"}}));

    // Clears the load error first; otherwise the check below could not tell whether a refused
    // change had set the text again.
    store->setError(std::nullopt);
    EXPECT_FALSE(store->startFocus(utc(10, 0)));
    store->select(25, PomodoroKind::focus);
    EXPECT_FALSE(store->hasSettingsRetry()) << "a refused change is not kept for a retry";
    EXPECT_FALSE(store->error()) << "refusals leave the error text alone";
    const LogEntry blocked = capture.last(PomodoroStore::kModule, "startFocus(at:).blocked");
    EXPECT_EQ(blocked.level, "warning");
    EXPECT_EQ(blocked.fields.at("error"), "read_only");
    EXPECT_TRUE(blocked.fields.count("operation"));
    EXPECT_EQ(capture.last(PomodoroStore::kModule, "select(_:for:).blocked").fields.at("error"), "read_only");
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(store->diagnosticStatus(), (LogFields{{"loaded", "false"},
                                                    {"writable", "false"},
                                                    {"load_error", "invalid_preferences_or_timer_state"},
                                                    {"last_write_error", "none"},
                                                    {"schema", "1"}}));
}

TEST_F(PomodoroStoreLoadTest, AnUnreadableFileIsReportedAndNeverOverwritten) {
    // The first text is cut off in the middle of an object, the second is complete JSON with a
    // kind that cannot be decoded. Both must give the same code and fall back to the default
    // state.
    for (const QByteArray& text : {QByteArray("{\"kind\":"), QByteArray(R"({"kind":"nap"})")}) {
        writeText(text);
        auto store = makeStore();
        EXPECT_FALSE(store->isWritable());
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(store->error());
        EXPECT_FALSE(store->error()->isEmpty());
        EXPECT_EQ(store->state(), PomodoroState());
        EXPECT_EQ(store->diagnosticStatus().at("load_error"), "decode_failed");
        store->beginCustom(PomodoroKind::focus);
        store->configureDefaults(30, 5);
        EXPECT_EQ(readFile(path), text);
    }
}

TEST_F(PomodoroStoreLoadTest, AFileThatCannotBeReadMakesTheStoreReadOnly) {
    QDir().mkpath(path);  // a folder where the file should be
    auto store = makeStore();
    EXPECT_FALSE(store->isWritable());
    // On Linux 21 is EISDIR, the error for reading a folder as a file. It keeps its system code,
    // unlike content that fails to decode.
    EXPECT_EQ(store->diagnosticStatus().at("load_error"), "POSIX:21");
    EXPECT_FALSE(store->startFocus(utc(10, 0)));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST_F(PomodoroStoreLoadTest, AStoredSessionCarriesOnAcrossARestart) {
    {
        // The inner scope destroys the first store before the clock moves on, so the second one
        // can know the session only from the file.
        auto store = makeStore();
        store->select(25, PomodoroKind::focus);
        ASSERT_TRUE(store->startFocus(utc(10, 0)));
        advanceTo(utc(10, 5));
        store->pause();
        advanceTo(utc(10, 8));
        store->resume();
    }
    advanceTo(utc(10, 20));  // the app was not running meanwhile
    auto store = makeStore();
    EXPECT_EQ(store->state().focusPeriods, (QList<PomodoroPeriod>{{utc(10, 0), utc(10, 5)}}));
    // Of the 25 minutes, 5 ran before the pause and 12 since 10:08, which leaves 8. The time
    // without a store counts as running time, and the end falls at 10:28.
    EXPECT_EQ(store->displayTime(), "08:00");
    advanceTo(utc(10, 28));
    ASSERT_EQ(store->state().records.size(), 1);
    // The stretch from 10:08 was still open after the restart and so absent from focusPeriods. It
    // gets its end at 10:28 and joins the record, and the two periods add up to 25 minutes without
    // the pause.
    EXPECT_EQ(store->state().records.front().periods,
              (QList<PomodoroPeriod>{{utc(10, 0), utc(10, 5)}, {utc(10, 8), utc(10, 28)}}));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
}

}  // namespace
