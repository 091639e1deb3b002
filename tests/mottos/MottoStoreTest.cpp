/*
 * Runs a motto store against a real file and checks each operation from several sides: the
 * snapshot in memory, the current motto, the error sentence, the log records and the bytes on
 * disk. A test seeds the file through startWith, which encodes a snapshot, writes it and builds
 * the store on it, then calls the store and compares. Time is fake: most rotation tests call tick
 * with a date of their own, and a timer takes part only where ticking was asked for. The groups
 * cover start-up, rotation, and the gate that changes pass through before they are saved, where a
 * refused or failed change must leave snapshot and file as they were.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>

#include "mottos/store/MottoDiagnosticFields.h"
#include "platform/foundation/Error.h"
#include "tests/mottos/MottoStoreFixture.h"
#include "tests/support/SmallFileSystem.h"

using namespace quillon;
using namespace quillon::test;
using Strings = std::vector<std::string>;

namespace {

const QString kCorruptText = QStringLiteral("本地数据无法读取；原文件未被更改");

// Accepts the UUID shape in upper case only, 8-4-4-4-12 hex digits. The anchors reject an id with
// anything around it. The pattern is static, so it is built once for all calls.
bool isOperationId(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return shape.match(text).hasMatch();
}

// Builds the expected diagnostic map. `loaded` fills both "loaded" and "writable", because a store
// that could not read its file is also the one that refuses to write it. A new field in the
// store's status must be added here too, since the maps are compared whole.
LogFields status(const char* loaded, const QString& loadError, const QString& writeError) {
    return {{"loaded", loaded}, {"writable", loaded}, {"load_error", loadError}, {"last_write_error", writeError}, {"schema", "1"}};
}

using MottoStoreStartTest = MottoStoreFixture;
using MottoStoreRotationTest = MottoStoreFixture;
using MottoStoreGateTest = MottoStoreFixture;

}  // namespace

// --- Start-up -------------------------------------------------------------------

TEST_F(MottoStoreStartTest, FirstStartIsEmptyWritableAndCreatesNoFile) {
    // There is no folder and no file yet. That counts as a normal empty start, not as a load
    // failure, so the store stays writable and has no error.
    start();
    EXPECT_EQ(store->snapshot(), MottoSnapshot::initial());
    EXPECT_FALSE(store->currentID());
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->menuText(), "");
    EXPECT_EQ(store->diagnosticStatus(), status("true", "none", "none"));
    const LogEntry loaded = last("load.succeeded");
    EXPECT_EQ(loaded.level, "info");
    EXPECT_EQ(loaded.fields, DiagnosticFields::motto(MottoSnapshot::initial()));
    // Loading must not leave anything on disk; even the folder waits for the first change.
    EXPECT_FALSE(QFileInfo::exists(folder));

    EXPECT_TRUE(store->configure(MottoDisplayMode::direct));
    EXPECT_EQ(stored().mode, MottoDisplayMode::direct) << "the first change creates folder and file";
    // Only the owner may read or write the file.
    EXPECT_EQ(fileMode(path), 0600);
}

TEST_F(MottoStoreStartTest, StartsOnTheFirstDisplayedActiveMotto) {
    // The first entry is in the displayed region but archived, and the second is hidden, so both
    // are passed over and the third becomes current.
    startWith(snapshotOf({motto(1, "archived", MottoRegion::displayed, Date(5)), motto(2, "X", MottoRegion::hidden),
                          motto(3, "B"), motto(4, "C")}));
    EXPECT_EQ(currentText(), "B");

    // Writes over the same file and replaces the store. With the two eligible mottos gone there is
    // nothing to fall back on.
    startWith(snapshotOf({motto(1, "archived", MottoRegion::displayed, Date(5)), motto(2, "X", MottoRegion::hidden)}));
    EXPECT_FALSE(store->currentID()) << "hidden mottos never reach the menu bar";
}

TEST_F(MottoStoreStartTest, AFileOfAnotherVersionLeavesTheStoreReadOnlyAndTheFileUntouched) {
    // The document is well formed apart from its version, 2 where the store's schema is 1, so the
    // version alone causes the refusal.
    writeDocument(R"({"version":2,"state":{"items":[],"mode":"vertical","interval":15}})");
    const QByteArray before = readFile(path);
    start();
    EXPECT_FALSE(store->isWritable());
    EXPECT_EQ(store->error(), QStringLiteral("数据版本 2 高于当前应用支持的版本"));
    const LogEntry failed = last("load.failed");
    EXPECT_EQ(failed.level, "error");
    EXPECT_EQ(failed.fields, (LogFields{{"error", "unsupported_schema_2"}, {"read_only", "true"}}));
    EXPECT_EQ(store->diagnosticStatus(), status("false", "unsupported_schema_2", "none"));

    // 30 is a valid interval, so this call is refused only because the store is read-only. It is
    // logged as blocked, not as failed, and the sentence from loading is not replaced by a new
    // one.
    EXPECT_FALSE(store->configure(std::nullopt, 30));
    const LogEntry blocked = last("configure(mode:interval:showNewMottosInMenuBar:).blocked");
    EXPECT_EQ(blocked.level, "warning");
    EXPECT_EQ(blocked.fields.at("error"), "read_only");
    EXPECT_TRUE(isOperationId(blocked.fields.at("operation")));
    EXPECT_EQ(store->error(), QStringLiteral("数据版本 2 高于当前应用支持的版本")) << "the load error stays";
    EXPECT_EQ(readFile(path), before);
}

TEST_F(MottoStoreStartTest, LoadFailuresShowTheirSentences) {
    MottoSnapshot invalid = threeShown();
    // Intervals go in steps of 5, so 7 is out of range. The encoder still writes it, which gives a
    // readable document with one bad value, and loading must reject the whole of it.
    invalid.interval = 7;
    writeDocument(MottoRepository::encode(invalid));
    start();
    EXPECT_EQ(store->error(), kCorruptText);
    EXPECT_EQ(store->snapshot(), MottoSnapshot::initial()) << "a read-only store shows no mottos";
    EXPECT_FALSE(store->currentID());
    EXPECT_EQ(last("load.failed").fields.at("error"), "corrupt_data");

    // The file has to go first, because a folder cannot be made at a path that is taken. Reading a
    // folder then fails with EISDIR, which is reported as a system error and not as corrupt data.
    QFile::remove(path);
    QDir().mkpath(path);
    capture.outlastRepeatWindow();
    start();
    EXPECT_FALSE(store->isWritable());
    EXPECT_EQ(store->error(), Error::posix(EISDIR).description) << "a folder at the path is a read error";
    EXPECT_EQ(last("load.failed").fields.at("error"), QStringLiteral("POSIX:%1").arg(EISDIR));
}

// --- Rotation ---------------------------------------------------------------------

TEST_F(MottoStoreRotationTest, RotatesOncePerIntervalAndCatchesUpOnMissedIntervals) {
    // The three mottos are A, B and C in that order, with an interval of 15 seconds, and A has
    // been current since t0.
    startWith(threeShown());
    const Date t0 = time.now();
    EXPECT_EQ(currentText(), "A");
    store->tick(t0.addingSeconds(14.9));
    EXPECT_EQ(currentText(), "A");
    store->tick(t0.addingSeconds(15));
    EXPECT_EQ(currentText(), "B");
    // B came at t0 + 15, so 31 seconds have passed: two whole intervals, B to C to A. The odd
    // second is dropped, and the next interval counts from this tick at t0 + 46, not from t0 + 45.
    store->tick(t0.addingSeconds(15 + 31));
    EXPECT_EQ(currentText(), "A") << "two whole intervals: B plus two, wrapping";

    // Exactly three intervals later the same motto stays, but the switch time moves.
    const Date switched = t0.addingSeconds(46);
    // Connected only now, so the switches above are not counted.
    int notified = 0;
    QObject::connect(store.get(), &MottoStore::currentIDChanged, [&notified] { ++notified; });
    store->tick(switched.addingSeconds(45));
    EXPECT_EQ(currentText(), "A");
    EXPECT_EQ(notified, 1) << "the id is published again";
    // 14.9 seconds after the last tick. Had that tick left the switch time alone because the motto
    // came out the same, 59.9 seconds would have passed and A would be gone.
    store->tick(switched.addingSeconds(45 + 14.9));
    EXPECT_EQ(currentText(), "A");
    store->tick(switched.addingSeconds(45 + 15));
    EXPECT_EQ(currentText(), "B");
}

TEST_F(MottoStoreRotationTest, OneMottoAndTheHorizontalLineNeverRotate) {
    // The hidden motto does not count towards rotation, so a single displayed one has nothing to
    // change to.
    startWith(snapshotOf({motto(1, "only"), motto(2, "X", MottoRegion::hidden)}));
    store->tick(time.now().addingSeconds(600));
    EXPECT_EQ(currentText(), "only");

    // The horizontal line joins all displayed mottos with a dot between them. The two line breaks
    // inside the second motto become one space, and the hidden motto is left out.
    MottoSnapshot horizontal = snapshotOf({motto(1, "A"), motto(2, "first\n\nsecond"), motto(3, "X", MottoRegion::hidden)});
    horizontal.mode = MottoDisplayMode::horizontal;
    startWith(horizontal);
    EXPECT_EQ(store->menuText(), QStringLiteral("A  \u00B7  first second"));
    store->tick(time.now().addingSeconds(600));
    EXPECT_EQ(currentText(), "A");
}

TEST_F(MottoStoreRotationTest, TheTimerTicksEveryHalfSecondOnlyWhenAsked) {
    // Without ticking, 20 seconds go by and the interval is exceeded, yet nothing switches,
    // because no one calls tick.
    startWith(threeShown(), false);
    time.advance(20);
    EXPECT_EQ(currentText(), "A");

    startWith(threeShown(), true);
    // At 14.5 seconds the interval is one half-second tick short; the next tick falls exactly on
    // 15 and switches.
    time.advance(14.5);
    EXPECT_EQ(currentText(), "A");
    time.advance(0.5);
    EXPECT_EQ(currentText(), "B");
}

// The tick wakes the process only while it has something to do, and a tick that
// would change something still comes on time once there is.
TEST_F(MottoStoreRotationTest, TheTimerRunsOnlyWhileATickHasSomethingToDo) {
    // Ticking is allowed here, but the timer must still stay off until there is a reason for it.
    startWith(snapshotOf({motto(1, "A"), motto(2, "B", MottoRegion::hidden)}), true);
    EXPECT_FALSE(store->isTicking()) << "one displayed motto does not rotate";
    EXPECT_EQ(time.activeTimerCount(), 0);
    time.advance(20);

    // A second displayed motto starts the rotation; the interval counts from the last switch.
    ASSERT_TRUE(store->move(mottoID(2), MottoRegion::displayed, 1));
    EXPECT_TRUE(store->isTicking());
    // The move keeps A and its switch time from the start, so the first tick comes 20.5 seconds
    // after it and switches at once. From then on the interval counts from 20.5: B still stands at
    // 35.0 and gives way at 35.5.
    time.advance(0.5);
    EXPECT_EQ(currentText(), "B") << "the interval had long passed";
    time.advance(14.5);
    EXPECT_EQ(currentText(), "B");
    time.advance(0.5);
    EXPECT_EQ(currentText(), "A");

    ASSERT_TRUE(store->configure(MottoDisplayMode::horizontal));
    EXPECT_FALSE(store->isTicking()) << "the sideways line does not rotate";

    // A toast is ended at its deadline, and a paused one needs no tick until it runs again.
    store->archive(store->snapshot().items[0]);
    // Archiving raises a toast. The horizontal mode does not rotate, so the toast is the only
    // reason for the timer to run here.
    ASSERT_TRUE(store->feedback());
    EXPECT_TRUE(store->isTicking());
    store->pauseFeedback(true);
    EXPECT_FALSE(store->isTicking());
    // A paused toast does not age, however long the pause.
    time.advance(10);
    EXPECT_TRUE(store->feedback());
    store->pauseFeedback(false);
    // One tick period more than a full lifetime, so a tick is sure to fall on or after the
    // deadline. With the toast gone the timer stops as well.
    time.advance(MottoStore::kFeedbackLifetime + 0.5);
    EXPECT_FALSE(store->feedback());
    EXPECT_FALSE(store->isTicking());
}

TEST_F(MottoStoreRotationTest, AClockSetBackDoesNotHoldTheMottoUntilItCatchesUp) {
    startWith(threeShown());
    const Date t0 = time.now();
    // The elapsed time is negative here. The store must take this earlier date as its new starting
    // point; if it kept t0, A would stay for another 3615 seconds.
    store->tick(t0.addingSeconds(-3600));
    store->tick(t0.addingSeconds(-3600 + 15));
    EXPECT_EQ(currentText(), "B");
}

TEST_F(MottoStoreRotationTest, MenuTextShowsTheCurrentMottoOnOneLine) {
    startWith(snapshotOf({motto(1, "two\nlines"), motto(2, "B")}));
    EXPECT_EQ(store->menuText(), "two lines");
}

// --- The gate and the current motto ------------------------------------------------

TEST_F(MottoStoreGateTest, LosingTheCurrentMottoGoesOnWithTheNextInTheOldOrder) {
    startWith(threeShown());
    // tick takes its date as an argument and does not move the fake clock, so now() is still the
    // start time after this line.
    store->tick(time.now().addingSeconds(15));
    ASSERT_EQ(currentText(), "B");

    time.advance(3);
    // The successor is looked up in the order before the change: in A, B, C the one after B is C,
    // so the menu bar does not jump back to A.
    store->archive(item("B"));
    EXPECT_EQ(currentText(), "C");
    store->tick(time.now().addingSeconds(14.9));
    EXPECT_EQ(currentText(), "C") << "the switch time was reset by the change";

    store->archive(item("C"));
    EXPECT_EQ(currentText(), "A") << "wraps to the start";
    // The last displayed motto goes, which leaves no current id and an empty menu text.
    store->archive(item("A"));
    EXPECT_FALSE(store->currentID());
    EXPECT_EQ(store->menuText(), "");
}

TEST_F(MottoStoreGateTest, HidingTheCurrentMottoMovesTheMenuBarOn) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "X", MottoRegion::hidden)}));
    // Index 1 is the end of a hidden region that holds only X, so A lands behind it.
    EXPECT_TRUE(store->move(item("A").id, MottoRegion::hidden, 1));
    EXPECT_EQ(currentText(), "B");
    EXPECT_EQ(listed(MottoRegion::hidden), (Strings{"X", "A"}));
    EXPECT_TRUE(store->move(item("B").id, MottoRegion::hidden, 0));
    EXPECT_FALSE(store->currentID());
    // There was no current motto, so none is waiting for an interval to end; X is taken without a
    // tick.
    EXPECT_TRUE(store->move(item("X").id, MottoRegion::displayed, 0));
    EXPECT_EQ(currentText(), "X") << "the first displayed motto becomes current at once";
}

TEST_F(MottoStoreGateTest, MovingTheCurrentMottoKeepsItAndItsSwitchTime) {
    startWith(threeShown());
    const Date t0 = time.now();
    time.advance(10);
    // The index counts places in the list before the motto is taken out. For three mottos 3 is
    // therefore the end, and A goes behind C.
    EXPECT_TRUE(store->move(item("A").id, MottoRegion::displayed, 3));
    EXPECT_EQ(listed(), (Strings{"B", "C", "A"}));
    EXPECT_EQ(currentText(), "A");
    // This is 15 seconds after t0 but only 5 after the move. It switches because the move left the
    // switch time at t0.
    store->tick(t0.addingSeconds(15));
    EXPECT_EQ(currentText(), "B") << "A moved to the end: the next one wraps to B";

    const LogEntry saved = last("move(_:to:at:).saved");
    EXPECT_EQ(saved.level, "info");
    EXPECT_TRUE(isOperationId(saved.fields.at("operation")));
    EXPECT_EQ(saved.fields.at("displayed_count"), "3");
    EXPECT_EQ(stored(), store->snapshot());
}

TEST_F(MottoStoreGateTest, ConfigureValidatesTheIntervalAndResetsTheSwitchForModeAndInterval) {
    startWith(threeShown());
    const Date t0 = time.now();
    time.advance(10);

    // The mode is valid and the interval is not. Both are checked before either is applied, so the
    // mode must not slip through.
    EXPECT_FALSE(store->configure(MottoDisplayMode::direct, 7));
    EXPECT_EQ(store->error(), QStringLiteral("切换间隔应为 5\u2013120 秒，以 5 秒递增"));
    EXPECT_EQ(store->snapshot().mode, MottoDisplayMode::vertical) << "nothing of a refused call is applied";
    const LogEntry failed = last("configure(mode:interval:showNewMottosInMenuBar:).failed");
    EXPECT_EQ(failed.fields.at("error"), "invalid_motto_operation");
    // A refused operation also shows up as the last write error, although nothing reached the
    // disk. The next successful call clears it.
    EXPECT_EQ(store->diagnosticStatus(), status("true", "none", "invalid_motto_operation"));

    EXPECT_TRUE(store->configure(std::nullopt, std::nullopt, false));
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->diagnosticStatus(), status("true", "none", "none"));
    const LogEntry flag = last("configure(mode:interval:showNewMottosInMenuBar:).saved");
    EXPECT_EQ(flag.fields.at("show_new_in_menu_bar"), "false");
    EXPECT_EQ(flag.fields.at("previous_show_new_in_menu_bar"), "true");
    store->tick(t0.addingSeconds(15));
    EXPECT_EQ(currentText(), "B") << "the flag alone leaves the switch time";

    // The clock stood at t0 + 10, so the change is made at t0 + 12, while the last switch was at
    // t0 + 15 by the tick's own date.
    const Date changed = time.now().addingSeconds(2);
    time.setNow(changed);
    EXPECT_TRUE(store->configure(std::nullopt, 30));
    EXPECT_EQ(stored().interval, 30);
    store->tick(changed.addingSeconds(29.9));
    EXPECT_EQ(currentText(), "B");
    // t0 + 42 is 30 seconds after the change but only 27 after the last switch, so C appears only
    // if the new interval restarted the count.
    store->tick(changed.addingSeconds(30));
    EXPECT_EQ(currentText(), "C");
}

TEST_F(MottoStoreGateTest, MovesByOffsetStayInsideTheRegion) {
    startWith(snapshotOf({motto(1, "A"), motto(2, "B"), motto(3, "C"), motto(4, "X", MottoRegion::hidden)}));
    // An offset is possible if it is not zero and the target is still inside the motto's own
    // region. X is alone in its region and cannot move, while A can go two places to the end.
    EXPECT_FALSE(store->canMoveBy(item("A"), -1));
    EXPECT_FALSE(store->canMoveBy(item("C"), +1));
    EXPECT_FALSE(store->canMoveBy(item("B"), 0));
    EXPECT_FALSE(store->canMoveBy(item("X"), +1));
    EXPECT_TRUE(store->canMoveBy(item("A"), +2));

    store->moveBy(item("B"), +1);
    EXPECT_EQ(listed(), (Strings{"A", "C", "B"}));
    store->moveBy(item("B"), -1);
    EXPECT_EQ(listed(), (Strings{"A", "B", "C"}));
    // A is already first. moveBy does nothing in that case: no error and no log record, so the
    // count below stays at two.
    store->moveBy(item("A"), -1);
    const Strings recorded = events();
    EXPECT_EQ(recorded.back(), "move(_:to:at:).saved") << "an impossible move runs no gate";
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), "move(_:to:at:).saved"), 2);

    // Unlike moveBy, a direct move to a bad index is refused with an error. The hidden region
    // holds one motto, so 5 is past its end and is not clamped.
    EXPECT_FALSE(store->move(item("A").id, MottoRegion::hidden, 5));
    EXPECT_EQ(store->error(), "无法移动到这个位置");
}

TEST_F(MottoStoreGateTest, AFailedSaveKeepsEverythingAndTheNextSuccessClearsTheError) {
    startWith(threeShown());
    const MottoSnapshot before = store->snapshot();
    const QByteArray file = readFile(path);

    // Something that is not a folder where the data folder should be.
    const QString moved = temp.file(QStringLiteral("moved"));
    // The saved file moves away with its folder, which lets the test compare it later while a
    // plain file blocks the old path.
    QDir().rename(folder, moved);
    writeFile(folder, "not a folder");

    EXPECT_FALSE(store->move(item("A").id, MottoRegion::hidden, 0));
    EXPECT_EQ(store->snapshot(), before);
    EXPECT_EQ(currentText(), "A");
    EXPECT_EQ(store->error(), Error::posix(ENOTDIR).description);
    EXPECT_EQ(last("move(_:to:at:).failed").fields.at("error"), QStringLiteral("POSIX:%1").arg(ENOTDIR));
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), QStringLiteral("POSIX:%1").arg(ENOTDIR));
    EXPECT_EQ(readFile(moved + QStringLiteral("/mottos.json")), file);

    // With the blocker gone there is no folder at all; the save creates it again and writes the
    // whole snapshot, so the store recovers without a restart.
    QFile::remove(folder);
    EXPECT_TRUE(store->move(item("A").id, MottoRegion::hidden, 0));
    EXPECT_FALSE(store->error());
    EXPECT_EQ(store->diagnosticStatus().at("last_write_error"), "none");
    EXPECT_EQ(currentText(), "B");
}

// The data folder's file system fills up: the new motto is refused in sight, the file
// keeps the mottos saved before, and after a restart they are all there and writable.
TEST_F(MottoStoreGateTest, OnAFullDiskANewMottoFailsAndEverySavedMottoSurvivesARestart) {
    SmallFileSystem disk;
    SCOPED_TRACE(disk.kind());
    // Both paths must be set before startWith, because the store's repository is built from `path`
    // at that moment.
    folder = disk.path() + QStringLiteral("/QuillonTodo");
    path = folder + QStringLiteral("/mottos.json");
    startWith(snapshotOf({motto(1, "A"), motto(2, "B")}));
    const QByteArray file = readFile(path);
    // A full tmpfs reports ENOSPC. The other kind of disk limits the file size instead, and going
    // over that gives EFBIG.
    const int full = disk.isTmpfs() ? ENOSPC : EFBIG;

    // Filled only after the first save, so there is a good file to lose.
    disk.fill(file.size(), 0);
    // Editing without a motto starts a new one; its text lives in the draft until saveDraft tries
    // to store it.
    store->beginEditing(std::nullopt);
    store->updateDraft(QStringLiteral("C"));
    EXPECT_FALSE(store->saveDraft());
    EXPECT_EQ(store->error(), Error::posix(full).description);
    // Without a tmpfs the file-size cap stops the event log's own writes as well.
    if (disk.isTmpfs()) {
        EXPECT_EQ(last("saveDraft().failed").fields.at("error"), QStringLiteral("POSIX:%1").arg(full));
        const Strings logged = events();
        EXPECT_EQ(std::find(logged.begin(), logged.end(), "saveDraft().saved"), logged.end());
    }
    EXPECT_EQ(listed(), (Strings{"A", "B"}));
    EXPECT_EQ(readFile(path), file);

    // The store is dropped before the space is given back, so the new store can know only what had
    // reached the file.
    store.reset();
    disk.release();
    start();
    EXPECT_TRUE(store->isWritable());
    EXPECT_FALSE(store->error());
    EXPECT_EQ(listed(), (Strings{"A", "B"}));
}

TEST_F(MottoStoreGateTest, StatusSubscribersSeeTheStoreAfterTheWholeOperation) {
    startWith(threeShown());
    QObject context;
    std::vector<MottoStatus> seen;
    Subscription subscription = store->subscribeToStatus(&context, [&seen](const MottoStatus& s) { seen.push_back(s); });
    // The first status arrives without any change to the store, so a subscriber starts from the
    // present state.
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].menuText, "A");

    store->archive(item("A"));  // the snapshot and then the current motto change
    EXPECT_EQ(seen.size(), 1u) << "delivered on a later pass";
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 2u) << "one delivery for the whole operation";
    EXPECT_EQ(seen[1], store->status());
    EXPECT_EQ(seen[1].menuText, "B");

    // After the cancel, neither the change nor another pass of the event loop may reach the
    // callback.
    subscription.cancel();
    store->archive(item("B"));
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(MottoDiagnosticFieldsTest, CountsRegionsAndArchiveWithoutAnyText) {
    MottoSnapshot snapshot = snapshotOf({motto(1, "A"), motto(2, "X", MottoRegion::hidden), motto(3, "B"),
                                         motto(4, "old", MottoRegion::displayed, Date(1))});
    snapshot.mode = MottoDisplayMode::horizontal;
    snapshot.interval = 30;
    snapshot.showNewMottosInMenuBar = false;
    // The archived motto lies in the displayed region but counts only as archived, so displayed is
    // 2 and not 3. Comparing the whole map also makes sure that no field with a motto's text is
    // added unnoticed.
    EXPECT_EQ(DiagnosticFields::motto(snapshot), (LogFields{{"displayed_count", "2"},
                                                            {"hidden_count", "1"},
                                                            {"archived_count", "1"},
                                                            {"mode", "horizontal"},
                                                            {"interval_seconds", "30"},
                                                            {"show_new_in_menu_bar", "false"}}));
}
