/*
 * Checks that the SQLite file and the store's memory agree, and that a file the store cannot load
 * is left alone. The first test runs a long chain of operations on one store and, after each step,
 * opens a second store on the same database and compares the two snapshots. The second test takes
 * a function that prepares an unreadable file, opens the store on it, tries the operations one
 * after another and finally compares the file's bytes. To-dos are found by title because their ids
 * are created at run time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <functional>
#include <sqlite3.h>

#include "platform/foundation/Uuid.h"
#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

using Operation = std::function<void(AppStore&)>;

// One link in the chain; each step relies on the state left by the steps before it.
struct Step {
    const char* name;
    Operation run;
};

// Returns the first open to-do with this title. The reference points into the store's snapshot and
// should not be kept across a change.
const TodoItem& openNamed(const AppStore& store, const QString& title) {
    for (const TodoItem& item : store.snapshot().active) {
        if (item.title == title) return item;
    }
    // Marks the test as failed but lets it go on, so a value still has to be returned.
    ADD_FAILURE() << "no open to-do " << title.toStdString();
    // Static, so the returned reference stays valid after the function ends.
    static const TodoItem none;
    return none;
}

// Returns the id by value, so it does not depend on the snapshot that the next operation changes.
QUuid idNamed(const AppStore& store, const QString& title) { return openNamed(store, title).id; }

// Changes the database behind the store's back, through a connection of its own.
void execSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path is an error and does not create an empty database. A
    // failing ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    // SQLite leaves message null on success, hence the test before printing it. Freeing a null
    // pointer afterwards is allowed.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

void seedTwo(const QString& path) {
    TodoSnapshot snapshot;
    snapshot.active = items("AB");
    // Saves through the real repository, so execSql() has a valid row to damage. The repository is
    // a temporary and is destroyed at the end of this statement, before execSql() opens its
    // connection.
    SQLiteRepository(path).save(snapshot);
}

}  // namespace

TEST_F(StoreTest, EveryChangeSurvivesARestart) {
    AppStore& first = open();
    const Date later = localDate(11, 0);
    // Each step must change the snapshot, which limits the order. The five-minute countdown runs
    // from 10:01 to 10:02 and again from 10:03, so it is due at 10:07 and the tick at 10:09 finds
    // it expired. The reminder is set, undone and set again so that the undo is saved too, and the
    // snooze then has a reminder to move.
    const Step steps[] = {
        {"add", [](AppStore& s) { s.add(QStringLiteral("Alpha")); }},
        {"add another", [](AppStore& s) { s.add(QStringLiteral("Beta")); }},
        {"add a third", [](AppStore& s) { s.add(QStringLiteral("Gamma")); }},
        {"rename", [](AppStore& s) { s.rename(idNamed(s, QStringLiteral("Gamma")), QStringLiteral("Delta")); }},
        {"add subtask", [](AppStore& s) { s.addSubtask(QStringLiteral("one"), idNamed(s, QStringLiteral("Alpha"))); }},
        {"add second subtask", [](AppStore& s) { s.addSubtask(QStringLiteral("two"), idNamed(s, QStringLiteral("Alpha"))); }},
        {"rename subtask",
         [](AppStore& s) {
             const TodoItem& alpha = openNamed(s, QStringLiteral("Alpha"));
             s.renameSubtask(alpha.subtasks[0].id, alpha.id, QStringLiteral("first"));
         }},
        {"tick subtask",
         [](AppStore& s) {
             // A copy, unlike the references in the neighbouring steps: the to-do and subtask
             // passed in stay as they were while the store changes its own.
             const TodoItem alpha = openNamed(s, QStringLiteral("Alpha"));
             s.toggleSubtask(alpha.subtasks[1], alpha);
         }},
        {"move subtask by one",
         [](AppStore& s) {
             const TodoItem& alpha = openNamed(s, QStringLiteral("Alpha"));
             // With two subtasks, moving the first one down by one swaps them, and the next step
             // swaps them back.
             s.moveSubtaskBy(alpha.subtasks[0].id, alpha.id, 1);
         }},
        {"move subtask",
         [](AppStore& s) {
             const TodoItem& alpha = openNamed(s, QStringLiteral("Alpha"));
             // In a list of two, target 2 means behind the last one.
             s.moveSubtask(alpha.subtasks[0].id, alpha.id, 2);
         }},
        {"move by one", [](AppStore& s) { s.moveBy(idNamed(s, QStringLiteral("Beta")), 1); }},
        {"move in the panel", [](AppStore& s) { s.moveInPopover(idNamed(s, QStringLiteral("Beta")), 0); }},
        {"select", [](AppStore& s) { s.select(idNamed(s, QStringLiteral("Delta"))); }},
        {"hide the menu-bar title", [](AppStore& s) { s.hideMenuBarTitle(); }},
        {"start a countdown", [](AppStore& s) { s.start(idNamed(s, QStringLiteral("Beta")), ClockMode::countdown, 5, localDate(10, 1)); }},
        {"pause", [](AppStore& s) { s.pause(localDate(10, 2)); }},
        {"resume", [](AppStore& s) { s.resume(localDate(10, 3)); }},
        {"expire", [](AppStore& s) { s.tick(localDate(10, 9)); }},
        {"stop", [](AppStore& s) { s.stop(); }},
        {"set a reminder", [later](AppStore& s) { s.setReminder(idNamed(s, QStringLiteral("Beta")), later, localDate(10, 10)); }},
        {"undo the reminder", [](AppStore& s) { s.undo(); }},
        {"set it again", [later](AppStore& s) { s.setReminder(idNamed(s, QStringLiteral("Beta")), later, localDate(10, 10)); }},
        {"snooze it", [](AppStore& s) {
             const TodoItem& beta = openNamed(s, QStringLiteral("Beta"));
             // The revision must be the current one, or the call is refused. At 11:00:20 the
             // reminder for 11:00 is due, and snoozing moves it to 11:10.
             s.handleReminderAction(beta.id, beta.reminder->revision, true, localDate(11, 0, 20));
         }},
        {"remove it", [](AppStore& s) { s.removeReminder(idNamed(s, QStringLiteral("Beta"))); }},
        {"complete", [](AppStore& s) { s.complete(openNamed(s, QStringLiteral("Delta"))); }},
        {"restore", [](AppStore& s) { s.restore(s.snapshot().archived.first()); }},
        {"delete subtask",
         [](AppStore& s) {
             // Looked up again because completing and restoring Delta has changed the snapshot
             // since the last lookup.
             const TodoItem& alpha = openNamed(s, QStringLiteral("Alpha"));
             s.deleteSubtask(alpha.subtasks[0].id, alpha.id);
         }},
        {"delete", [](AppStore& s) { s.deleteItem(openNamed(s, QStringLiteral("Beta"))); }},
        {"undo the deletion", [](AppStore& s) { s.undo(); }},
    };

    for (const Step& step : steps) {
        const TodoSnapshot before = first.snapshot();
        step.run(first);
        // A step without effect would make the comparison with the second store pass without
        // testing a save.
        EXPECT_NE(first.snapshot(), before) << step.name << " changed nothing";
        EXPECT_EQ(first.storageError(), std::nullopt) << step.name;
        // A second store on the same folder, as after a restart, reads back exactly what the first holds.
        AppStore second(database, false, log, time, time);
        // A failed load would give an empty, read-only store, so this tells a load problem apart
        // from a wrong value.
        EXPECT_TRUE(second.isWritable()) << step.name;
        EXPECT_EQ(second.snapshot(), first.snapshot()) << step.name;
    }
}

// One kind of file that the store must refuse. prepare creates it at the given path, sentence is
// the text shown to the user, and code is what the log and the diagnostic status carry.
struct UnwritableCase {
    const char* name;
    std::function<void(const QString& path)> prepare;
    QString sentence;
    QString code;
};

// Uses WithParamInterface because the base class is already a fixture; each case then runs as its
// own test with a new set-up.
class ReadOnlyStoreTest : public StoreTest, public ::testing::WithParamInterface<UnwritableCase> {};

// After a failed load the store holds an empty list and blocks changes, so that a save cannot
// replace data it was unable to read.
TEST_P(ReadOnlyStoreTest, RefusesEveryChangeAndNeverTouchesTheFile) {
    const UnwritableCase& param = GetParam();
    // The file has to be in place before its bytes are recorded and before the store opens it.
    param.prepare(database);
    const QByteArray bytesBefore = readFile(database);
    // An unreadable or missing file would make the byte comparison at the end meaningless.
    ASSERT_FALSE(bytesBefore.isEmpty());

    AppStore& s = open();
    EXPECT_FALSE(s.isWritable());
    EXPECT_EQ(s.snapshot(), TodoSnapshot{});
    EXPECT_EQ(s.storageError(), param.sentence);
    const std::vector<LogEntry> load = newEntries();
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].event, "load.failed");
    EXPECT_EQ(load[0].level, "error");
    EXPECT_EQ(load[0].fields, (LogFields{{"error", param.code}, {"read_only", "true"}}));
    // The schema value is "1" even when the file says version 2, so it does not report what was
    // found in the file.
    EXPECT_EQ(s.diagnosticStatus(), (LogFields{{"loaded", "false"}, {"writable", "false"}, {"load_error", param.code},
                                               {"last_write_error", "none"}, {"schema", "1"}}));

    // The panel cleared the banner: the first refusal shows the read-only text.
    s.setStorageError(std::nullopt);
    // Neither the to-do nor the subtask is in the empty list. The calls below must still answer
    // read_only and not missingItem, which shows that the block comes before the lookup.
    const TodoItem stranger = item('A');
    const TodoSubitem strangerStep = subitem('s');
    // Each name is the event without its ".blocked" ending. Calls that return a bool must also
    // return false; the others report the refusal only through the error text and the log.
    const std::vector<std::pair<QString, Operation>> refused = {
        {"add(_:)", [](AppStore& a) { EXPECT_FALSE(a.add(QStringLiteral("Alpha"))); }},
        {"rename(_:to:)", [&](AppStore& a) { EXPECT_FALSE(a.rename(stranger.id, QStringLiteral("B"))); }},
        {"addSubtask(_:to:)", [&](AppStore& a) { EXPECT_FALSE(a.addSubtask(QStringLiteral("s"), stranger.id)); }},
        {"renameSubtask(_:in:to:)", [&](AppStore& a) { EXPECT_FALSE(a.renameSubtask(strangerStep.id, stranger.id, QStringLiteral("t"))); }},
        {"deleteSubtask(_:in:)", [&](AppStore& a) { EXPECT_FALSE(a.deleteSubtask(strangerStep.id, stranger.id)); }},
        {"toggleSubtask(_:in:)", [&](AppStore& a) { a.toggleSubtask(strangerStep, stranger); }},
        {"complete(_:)", [&](AppStore& a) { a.complete(stranger); }},
        {"delete(_:)", [&](AppStore& a) { a.deleteItem(stranger); }},
        {"restore(_:)", [&](AppStore& a) { a.restore(stranger); }},
        {"moveInPopover(_:to:)", [&](AppStore& a) { a.moveInPopover(stranger.id, 0); }},
        {"moveSubtask(_:in:to:)", [&](AppStore& a) { a.moveSubtask(strangerStep.id, stranger.id, 0); }},
        {"select(_:)", [&](AppStore& a) { a.select(stranger.id); }},
        {"hideMenuBarTitle()", [](AppStore& a) { a.hideMenuBarTitle(); }},
        {"start(_:mode:minutes:at:)", [&](AppStore& a) { a.start(stranger.id, ClockMode::stopwatch, std::nullopt, localDate(10, 1)); }},
        {"stop()", [](AppStore& a) { a.stop(); }},
        {"pause(at:)", [](AppStore& a) { a.pause(localDate(10, 2)); }},
        {"resume(at:)", [](AppStore& a) { a.resume(localDate(10, 3)); }},
    };
    std::set<QString> operationIDs;
    for (const auto& [event, run] : refused) {
        run(s);
        EXPECT_EQ(s.storageError(), AppStore::kReadOnlyText) << event.toStdString();
        // Taking the records after every call ties each one to the operation that caused it.
        const std::vector<LogEntry> written = newEntries();
        ASSERT_EQ(written.size(), 1u) << event.toStdString();
        EXPECT_EQ(written[0].event, event + QStringLiteral(".blocked"));
        EXPECT_EQ(written[0].level, "warning");
        EXPECT_EQ(written[0].fields.at("error"), "read_only");
        EXPECT_TRUE(parseUuid(written[0].fields.at("operation"))) << event.toStdString();
        operationIDs.insert(written[0].fields.at("operation"));
    }
    EXPECT_EQ(operationIDs.size(), refused.size()) << "every call has its own operation id";

    // Operations that end before the gate on an empty list are refused without a record.
    EXPECT_FALSE(s.setReminder(stranger.id, localDate(12, 0), localDate(10, 0)));
    EXPECT_FALSE(s.removeReminder(stranger.id));
    EXPECT_FALSE(s.handleReminderAction(stranger.id, idOf('R'), true, localDate(10, 0)));
    s.moveBy(stranger.id, 1);
    s.moveSubtaskBy(strangerStep.id, stranger.id, 1);
    s.undo();
    s.tick(localDate(10, 5));
    EXPECT_TRUE(newEntries().empty());
    EXPECT_EQ(s.snapshot(), TodoSnapshot{});
    // No change was saved, and the failed load did not call the reminder scheduler either.
    EXPECT_EQ(reminderCallbacks, 0);

    // Destroys the store before the file is read again, so a write made while closing would be
    // noticed too.
    store.reset();
    EXPECT_EQ(readFile(database), bytesBefore) << "the file it failed to read is left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Unwritable, ReadOnlyStoreTest,
    ::testing::Values(
        UnwritableCase{"newer_version",
                       [](const QString& path) {
                           seedTwo(path);
                           // Only the version changes and the payload stays as saved, so the
                           // version alone causes the refusal.
                           execSql(path, "UPDATE app_state SET version = 2");
                       },
                       QStringLiteral("数据版本 2 高于当前应用支持的版本"), QStringLiteral("unsupported_schema_2")},
        UnwritableCase{"unreadable_payload",
                       [](const QString& path) {
                           seedTwo(path);
                           // The version is left as it was, so loading gets as far as the payload
                           // and fails there.
                           execSql(path, "UPDATE app_state SET payload = x'7b2261637469766522'");
                       },
                       QStringLiteral("本地数据无法读取；原文件未被更改"), QStringLiteral("corrupt_data")},
        UnwritableCase{"not_a_database",
                       [](const QString& path) {
                           // seedTwo() is not used in this case, so the folder is created here
                           // before the file is written.
                           QDir().mkpath(QFileInfo(path).absolutePath());
                           // 40 bytes repeated 200 times make 8000, far more than the header
                           // SQLite reads first. The file is refused for its content, not for
                           // being too short.
                           writeFile(path, QByteArray("This is not a database file, only text.\n").repeated(200));
                       },
                       QStringLiteral("无法保存本地数据：file is not a database"), QStringLiteral("storage_query_failed")}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });
