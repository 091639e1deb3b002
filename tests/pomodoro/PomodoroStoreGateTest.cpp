/*
 * Checks the route a change to the store takes: the new state has to reach the file before the
 * store adopts and announces it. breakDisk() and repairDisk() make writing fail and work again, so
 * the tests can compare memory, file and log after either outcome. What happens after a failure
 * depends on the change: ticks repeat a completion by themselves, a settings change waits for
 * retrySettings(), and a start has to be asked for again.
 */
#include <QRegularExpression>

#include "core/log/DiagnosticFields.h"
#include "pomodoro/log/PomodoroDiagnosticFields.h"
#include "tests/pomodoro/PomodoroFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Accepts a UUID in capitals without braces, so the default form of QUuid::toString() does not
// pass. The anchors are needed because match() would otherwise find the pattern inside a longer
// text.
bool isOperationId(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return shape.match(text).hasMatch();
}

class PomodoroStoreGateTest : public PomodoroStoreFixture {
protected:
    std::unique_ptr<PomodoroStore> store = makeStore();
    int errorSignals = 0;
    int stateSignals = 0;

    // Connected once the store is built, so loading is not counted and the first saved change
    // brings stateSignals to 1.
    void SetUp() override {
        QObject::connect(store.get(), &PomodoroStore::errorChanged, [this] { ++errorSignals; });
        QObject::connect(store.get(), &PomodoroStore::stateChanged, [this] { ++stateSignals; });
    }
};

TEST_F(PomodoroStoreGateTest, ASavedChangeIsWrittenPrivatelyPublishedAndLoggedWithItsTransition) {
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    EXPECT_EQ(stateSignals, 1);
    EXPECT_EQ(savedState(), store->state());
    EXPECT_EQ(fileMode(path), 0600);

    const LogEntry saved = capture.last(PomodoroStore::kModule, "startFocus(at:).saved");
    EXPECT_EQ(saved.level, "info");
    LogFields expected = DiagnosticFields::transition(DiagnosticFields::pomodoro(PomodoroState(), utc(10, 0)),
                                                      DiagnosticFields::pomodoro(store->state(), utc(10, 0)));
    // The operation id cannot be predicted. Its shape is checked by itself and the value is then
    // copied into the expected fields, so the whole map can be compared and a missing or extra
    // field shows up.
    EXPECT_TRUE(isOperationId(saved.fields.at("operation")));
    expected["operation"] = saved.fields.at("operation");
    EXPECT_EQ(saved.fields, expected);
    EXPECT_EQ(saved.fields.at("timer"), "running");
    EXPECT_EQ(saved.fields.at("previous_timer"), "idle");
    EXPECT_EQ(saved.fields.at("duration_seconds"), "900.0");
    EXPECT_EQ(saved.fields.at("kind"), "focus");
}

TEST_F(PomodoroStoreGateTest, AFailedWriteKeepsTheStateAndReportsTheSystemError) {
    breakDisk();
    const PomodoroState before = store->state();
    EXPECT_FALSE(store->startFocus(utc(10, 0)));
    EXPECT_EQ(store->state(), before);
    EXPECT_EQ(stateSignals, 0);
    ASSERT_TRUE(store->error());
    EXPECT_FALSE(store->error()->isEmpty());
    EXPECT_TRUE(store->isWritable()) << "the next change tries again";
    const LogEntry failed = capture.last(PomodoroStore::kModule, "startFocus(at:).failed");
    EXPECT_EQ(failed.level, "error");
    EXPECT_EQ(failed.fields.at("error"), "POSIX:20");
    EXPECT_TRUE(isOperationId(failed.fields.at("operation")));
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), "POSIX:20");
    EXPECT_FALSE(store->hasSettingsRetry()) << "only settings changes are kept for a retry";

    // The failure leaves nothing behind that blocks the store: the same call now succeeds and
    // clears both the error and the last write error.
    repairDisk();
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), "none");
}

TEST_F(PomodoroStoreGateTest, ACompletionThatCannotBeSavedIsRetriedByEveryTickAndAnnouncedOnce) {
    std::vector<PomodoroKind> completions;
    store->setOnCompletion([&](PomodoroKind kind) { completions.push_back(kind); });
    ASSERT_TRUE(store->startFocus(utc(10, 0)));
    breakDisk();
    // The focus lasts 900 s and runs out at 10:15:00. The ticks from then on try to save its end
    // and fail, so it stays a focus at 00:00 and nothing is announced. Announcing before the save
    // would repeat the news with each attempt.
    advanceTo(utc(10, 15, 2));
    EXPECT_EQ(store->state().kind, PomodoroKind::focus);
    EXPECT_FALSE(store->completionReminder());
    EXPECT_FALSE(store->feedback());
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(store->displayTime(), "00:00");

    repairDisk();
    advanceTo(utc(10, 15, 3));
    EXPECT_EQ(store->state().kind, PomodoroKind::rest);
    EXPECT_EQ(store->state().session->runStartedAt, utc(10, 15)) << "the rest still starts when the focus ran out";
    EXPECT_EQ(store->state().records.front().endedAt, utc(10, 15));
    EXPECT_EQ(completions, std::vector<PomodoroKind>{PomodoroKind::focus});
    EXPECT_FALSE(store->feedback()) << "noticed three seconds late";
    EXPECT_FALSE(store->error());

    const auto names = events();
    EXPECT_EQ(std::count(names.begin(), names.end(), "tick(at:).failed"), 1) << "repeats within 30 s are counted, not written";
    EXPECT_EQ(std::count(names.begin(), names.end(), "tick(at:).saved"), 1);
}

TEST_F(PomodoroStoreGateTest, AFailedSettingsChangeStaysPendingUntilItsRetrySucceeds) {
    breakDisk();
    // The choice of 25 is held apart from the state, which still reads 15, so the panel shows what
    // is really saved until a retry gets through.
    store->select(25, PomodoroKind::focus);
    EXPECT_EQ(store->state().focus.minutes, 15);
    EXPECT_TRUE(store->hasSettingsRetry());
    store->retrySettings();
    EXPECT_TRUE(store->hasSettingsRetry()) << "failing again keeps it pending";
    EXPECT_EQ(capture.last(PomodoroStore::kModule, "select(_:for:).failed").fields.at("error"), "POSIX:20");

    repairDisk();
    store->retrySettings();
    EXPECT_EQ(store->state().focus.minutes, 25);
    EXPECT_EQ(savedState().focus.minutes, 25);
    EXPECT_FALSE(store->error());
    EXPECT_FALSE(store->hasSettingsRetry());
}

TEST_F(PomodoroStoreGateTest, AnyLaterChangeOrADismissalDropsThePendingRetry) {
    breakDisk();
    store->select(25, PomodoroKind::focus);
    ASSERT_TRUE(store->hasSettingsRetry());
    store->dismissError();
    EXPECT_FALSE(store->hasSettingsRetry());
    EXPECT_FALSE(store->error());

    store->select(25, PomodoroKind::focus);
    ASSERT_TRUE(store->hasSettingsRetry());
    // Another failed change replaces the pending one, even when it is not a setting itself. A
    // start is not kept for a retry, so nothing remains that could later bring back an outdated
    // choice.
    EXPECT_FALSE(store->startFocus(utc(10, 0)));
    EXPECT_FALSE(store->hasSettingsRetry()) << "the start's own attempt replaced it";

    store->select(45, PomodoroKind::focus);
    store->select(60, PomodoroKind::focus);
    repairDisk();
    store->retrySettings();
    EXPECT_EQ(store->state().focus.minutes, 60) << "only the last failed change is kept";
}

TEST_F(PomodoroStoreGateTest, TypingACustomLengthSavesEachEditButLogsOnlyFailures) {
    store->beginCustom(PomodoroKind::focus);
    store->editCustom(QStringLiteral("4"), PomodoroKind::focus);
    store->editCustom(QStringLiteral("40"), PomodoroKind::focus);
    EXPECT_EQ(savedState().focus.draft, QStringLiteral("40"));
    // "4" and "40" both reached the file, yet neither edit added an event; beginCustom is the one
    // entry since the load.
    EXPECT_EQ(events(), (std::vector<std::string>{"load.succeeded", "beginCustom(_:).saved"}));

    breakDisk();
    // A failed edit does not enter the state either: the draft stays at the last saved text, 40.
    store->editCustom(QStringLiteral("45"), PomodoroKind::focus);
    EXPECT_EQ(store->state().focus.draft, QStringLiteral("40"));
    EXPECT_EQ(events().back(), "editCustom(_:for:).failed");
}

}  // namespace
