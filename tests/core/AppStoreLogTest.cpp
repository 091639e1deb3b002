/*
 * Runs store operations on a seeded database and compares the records they write to the log. One
 * test walks through a chain of saved changes and rebuilds each expected record from the snapshots
 * before and after; another makes changes that must fail and checks their codes; the last searches
 * the raw log bytes for text the user typed. newEntries() returns what was logged since the
 * previous call, so the load record has to be taken before the first operation is checked. In the
 * chain of saved changes, later cases build on the state that earlier ones left.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <set>

#include "core/log/DiagnosticFields.h"
#include "platform/foundation/Uuid.h"
#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// A (subtasks s, t) selected, B, C open; X completed.
TodoSnapshot seededList() {
    TodoSnapshot snapshot;
    snapshot.active = items("ABC");
    snapshot.active[0].subtasks = {subitem('s'), subitem('t')};
    snapshot.archived = {archivedItem('X')};
    snapshot.selectedID = idOf('A');
    snapshot.menuBarEntry = false;
    return snapshot;
}

// Seeds the database before opening the store, because the store reads its list when it opens. The
// ASSERT in SetUp() stops a test from running at all if the load did not leave exactly one record.
class StoreLogTest : public StoreTest {
protected:
    void SetUp() override {
        seed(seededList());
        StoreTest::open();
        // Reading the load record here also uses it up, so the first newEntries() call in a test
        // returns only that test's records.
        const std::vector<LogEntry> load = newEntries();
        ASSERT_EQ(load.size(), 1u);
        EXPECT_EQ(load[0].event, "load.succeeded");
        // The expected fields come from a freshly built list, not from the store, so a to-do lost
        // during loading would show up here.
        EXPECT_EQ(load[0].fields, DiagnosticFields::todo(seededList(), time.now()));
    }

    // The reference points into the store's own snapshot, so use it at once and look the item up
    // again after a change. The index is not checked, so the name must belong to an open to-do.
    const TodoItem& openItem(char name) { return store->snapshot().active[store->snapshot().activeIndex(idOf(name))]; }
};

}  // namespace

TEST_F(StoreLogTest, EverySavedChangeRecordsItsOperationAndTransition) {
    struct Case {
        // The name without its ".saved" ending, which the loop adds. Several entry points share a
        // name: moveBy() is logged as moveInPopover, moveSubtaskBy() as moveSubtask, a snooze as
        // setReminder and an expiry found by tick() as changeIfExpiration.
        const char* event;
        std::function<void(AppStore&)> run;
        const char* changedKey;  // a field whose old value the record must name, if any
    };
    // The order matters. C goes to position 0 before moveBy() takes it down one, and s goes behind
    // u before it steps back up, as a step off the list's edge would write no record. The
    // one-minute countdown runs from 10:01 to 10:01:30, which leaves 30 s; resumed at 10:02, it
    // runs out at 10:02:30, exactly when tick() is called. B needs its reminder before the snooze
    // can read the revision, and has to be completed before restore() takes the first archived
    // item.
    const Case cases[] = {
        {"add(_:)", [](AppStore& s) { s.add(QStringLiteral("D")); }, "active_count"},
        {"rename(_:to:)", [](AppStore& s) { s.rename(idOf('B'), QStringLiteral("Bee")); }, nullptr},
        {"addSubtask(_:to:)", [](AppStore& s) { s.addSubtask(QStringLiteral("u"), idOf('A')); }, "subtask_count"},
        {"renameSubtask(_:in:to:)", [](AppStore& s) { s.renameSubtask(idOf('s'), idOf('A'), QStringLiteral("ess")); }, nullptr},
        {"deleteSubtask(_:in:)", [](AppStore& s) { s.deleteSubtask(idOf('t'), idOf('A')); }, "subtask_count"},
        {"toggleSubtask(_:in:)", [this](AppStore& s) { s.toggleSubtask(openItem('A').subtasks[0], openItem('A')); }, nullptr},
        {"moveInPopover(_:to:)", [](AppStore& s) { s.moveInPopover(idOf('C'), 0); }, nullptr},
        {"moveInPopover(_:to:)", [](AppStore& s) { s.moveBy(idOf('C'), 1); }, nullptr},
        {"moveSubtask(_:in:to:)", [](AppStore& s) { s.moveSubtask(idOf('s'), idOf('A'), 2); }, nullptr},
        {"moveSubtask(_:in:to:)", [](AppStore& s) { s.moveSubtaskBy(idOf('s'), idOf('A'), -1); }, nullptr},
        {"select(_:)", [](AppStore& s) { s.select(idOf('B')); }, "selected"},
        {"hideMenuBarTitle()", [](AppStore& s) { s.hideMenuBarTitle(); }, "menu_entry_only"},
        {"start(_:mode:minutes:at:)", [](AppStore& s) { s.start(idOf('C'), ClockMode::countdown, 1, localDate(10, 1)); }, "timer"},
        {"pause(at:)", [](AppStore& s) { s.pause(localDate(10, 1, 30)); }, "timer"},
        {"resume(at:)", [](AppStore& s) { s.resume(localDate(10, 2)); }, "timer"},
        {"changeIfExpiration(at:)", [](AppStore& s) { s.tick(localDate(10, 2, 30)); }, "timer"},
        {"stop()", [](AppStore& s) { s.stop(); }, "timer"},
        {"setReminder(_:date:at:)", [](AppStore& s) { s.setReminder(idOf('B'), localDate(10, 5), localDate(10, 3)); }, nullptr},
        {"setReminder(_:date:at:)",
         [this](AppStore& s) { s.handleReminderAction(idOf('B'), openItem('B').reminder->revision, true, localDate(10, 6)); }, nullptr},
        {"removeReminder(_:)", [](AppStore& s) { s.removeReminder(idOf('B')); }, nullptr},
        {"undo()", [](AppStore& s) { s.undo(); }, nullptr},
        {"complete(_:)", [this](AppStore& s) { s.complete(openItem('B')); }, "completed_count"},
        {"restore(_:)", [](AppStore& s) { s.restore(s.snapshot().archived.first()); }, "completed_count"},
        {"delete(_:)", [this](AppStore& s) { s.deleteItem(openItem('C')); }, "active_count"},
    };

    std::set<QString> operations;
    for (const Case& c : cases) {
        // Must be a copy, since the operation changes the store's snapshot.
        const TodoSnapshot before = store->snapshot();
        const int callbacksBefore = reminderCallbacks;
        c.run(*store);
        const std::vector<LogEntry> written = newEntries();
        // Fatal, because written[0] is read next. It also fails if one operation logs twice.
        ASSERT_EQ(written.size(), 1u) << c.event;
        const LogEntry& entry = written[0];
        EXPECT_EQ(entry.module, "todo");
        EXPECT_EQ(entry.event, QString::fromLatin1(c.event) + QStringLiteral(".saved"));
        EXPECT_EQ(entry.level, "info");

        // The whole record: the transition between both states at the gate's moment, plus the operation id.
        const Date at = store->clock().now();
        // Both states are described at the same moment, so time passing on a running timer cannot
        // look like a change. The store's clock is used because the timer cases pass in their own
        // times.
        LogFields expected = DiagnosticFields::transition(DiagnosticFields::todo(before, at), DiagnosticFields::todo(store->snapshot(), at));
        ASSERT_TRUE(entry.fields.count(QStringLiteral("operation"))) << c.event;
        const QString operation = entry.fields.at(QStringLiteral("operation"));
        EXPECT_TRUE(parseUuid(operation)) << c.event;
        EXPECT_EQ(operation, operation.toUpper());
        operations.insert(operation);
        // The id differs on every run, so it is checked by itself and then copied into the
        // expected record. Comparing whole maps afterwards also catches a field that should not be
        // there.
        expected[QStringLiteral("operation")] = operation;
        EXPECT_EQ(entry.fields, expected) << c.event;
        if (c.changedKey) {
            // Adding D, for example, takes the open list from three to four, so the record must
            // hold previous_active_count beside active_count.
            EXPECT_TRUE(entry.fields.count(QStringLiteral("previous_") + QLatin1String(c.changedKey))) << c.event;
        }

        // Every saved change hands the whole new open list to the reminder scheduler, once.
        EXPECT_EQ(reminderCallbacks, callbacksBefore + 1) << c.event;
        EXPECT_EQ(lastReminderList, store->snapshot().active) << c.event;
    }
    // A repeated id would be stored once in the set and leave it smaller than the table.
    EXPECT_EQ(operations.size(), std::size(cases));
}

// Each case must leave the seeded list untouched, so the cases do not depend on each other and the
// final check can compare with seededList().
TEST_F(StoreLogTest, RefusedAndFailedChangesRecordTheirCodeAndKeepTheState) {
    struct Case {
        const char* name;
        std::function<void(AppStore&)> run;
        QString event;
        QString code;
        QString sentence;
    };
    // The inputs sit just beyond a rule or break two at once. A title of 31 characters is one over
    // the limit of 30, and an unknown subtask with an empty title must report missingItem, which
    // shows that the lookup comes before the title check.
    const Case cases[] = {
        {"a title of spaces", [](AppStore& s) { EXPECT_FALSE(s.add(QStringLiteral("   "))); }, "add(_:)", "emptyTitle", "请输入待办内容"},
        {"a title too long", [](AppStore& s) { EXPECT_FALSE(s.rename(idOf('A'), QString(31, QLatin1Char('x')))); },
         "rename(_:to:)", "titleTooLong", "标题最多 30 个字符"},
        {"a subtask of an unknown to-do", [](AppStore& s) { EXPECT_FALSE(s.addSubtask(QStringLiteral("u"), idOf('Q'))); },
         "addSubtask(_:to:)", "missingItem", "这条待办已不存在"},
        {"an unknown subtask before a bad title", [](AppStore& s) { EXPECT_FALSE(s.renameSubtask(idOf('q'), idOf('A'), QString())); },
         "renameSubtask(_:in:to:)", "missingItem", "这条待办已不存在"},
        {"a countdown of no minutes", [](AppStore& s) { s.start(idOf('A'), ClockMode::countdown, 0, localDate(10, 1)); },
         "start(_:mode:minutes:at:)", "invalidDuration", "请输入 1–1440 分钟的整数"},
        {"a move past the end", [](AppStore& s) { s.moveInPopover(idOf('B'), 7); }, "moveInPopover(_:to:)", "invalidMove", "无法移动到该位置"},
        {"a save while another connection writes",
         [this](AppStore& s) {
             // The lock ends with this lambda, so the database is free again for the second store
             // and the last add() below. "D" is a valid title, so only the lock can make this call
             // fail.
             WriteLock lock(database);
             EXPECT_FALSE(s.add(QStringLiteral("D")));
         },
         "add(_:)", "storage_query_failed", "无法保存本地数据：database is locked"},
    };
    for (const Case& c : cases) {
        const TodoSnapshot before = store->snapshot();
        c.run(*store);
        // Covers the failed save too: the list in memory must not get ahead of the file.
        EXPECT_EQ(store->snapshot(), before) << c.name;
        EXPECT_EQ(store->storageError(), c.sentence) << c.name;
        EXPECT_EQ(store->diagnosticStatus().at(QStringLiteral("last_write_error")), c.code) << c.name;
        const std::vector<LogEntry> written = newEntries();
        ASSERT_EQ(written.size(), 1u) << c.name;
        EXPECT_EQ(written[0].event, c.event + QStringLiteral(".failed")) << c.name;
        EXPECT_EQ(written[0].level, "error");
        EXPECT_EQ(written[0].fields.at(QStringLiteral("error")), c.code) << c.name;
        EXPECT_TRUE(parseUuid(written[0].fields.at(QStringLiteral("operation")))) << c.name;
        // Just the error and the operation id; a failed change logs no list fields.
        EXPECT_EQ(written[0].fields.size(), 2u) << c.name;
        // The log folds repeats of one failure; move its clock on so each case is written.
        logTime.advance(31);
    }
    EXPECT_EQ(reminderCallbacks, 0);
    // A new store reads the database itself, so it would reveal a stray write that the first
    // store's memory does not show.
    EXPECT_EQ(AppStore(database, false, log, time, time).snapshot(), seededList()) << "nothing reached the file";

    // The next saved change clears the banner and the write error.
    EXPECT_TRUE(store->add(QStringLiteral("D")));
    EXPECT_EQ(store->storageError(), std::nullopt);
    EXPECT_EQ(store->diagnosticStatus().at(QStringLiteral("last_write_error")), "none");
    EXPECT_EQ(store->diagnosticStatus().at(QStringLiteral("loaded")), "true");
}

// Passes four different texts through the operations that take a title, then through timer,
// reminder, completion, undo and deletion, which handle to-dos carrying those texts.
TEST_F(StoreTest, NoTitleOrOtherUserTextReachesTheLog) {
    const QString task = QStringLiteral("Quarterly tax Ω 报税");
    const QString other = QStringLiteral("Call the dentist 看牙");
    const QString step = QStringLiteral("Gather receipts 收据");
    const QString renamed = QStringLiteral("Pay the invoices 付款");
    AppStore& s = open();
    s.add(task);
    s.add(other);
    s.add(QStringLiteral("   "));  // refused: the record carries only the code
    const QUuid id = s.snapshot().active[0].id;
    s.addSubtask(step, id);
    s.renameSubtask(s.snapshot().active[0].subtasks[0].id, id, renamed);
    s.toggleSubtask(s.snapshot().active[0].subtasks[0], s.snapshot().active[0]);
    s.start(id, ClockMode::countdown, 1, localDate(10, 0));
    s.tick(localDate(10, 1));
    s.setReminder(id, localDate(11, 0), localDate(10, 1));
    s.rename(id, other);
    s.complete(s.snapshot().active[0]);
    s.undo();
    // undo() has brought the completed to-do back, so there are two open ones again and index 1
    // exists.
    s.deleteItem(s.snapshot().active[1]);

    const QByteArray bytes = logBytes();
    // With an empty log the search below would pass without proving anything.
    ASSERT_FALSE(bytes.isEmpty());
    for (const QString& text : {task, other, step, renamed}) {
        // Searching word by word also finds a shortened or split title. The match is
        // case-sensitive and includes short words such as "the", so a new event or field name
        // containing one of them would fail here as well.
        for (const QString& word : text.split(QLatin1Char(' '))) {
            // Skips words of one UTF-16 unit, which here is only "Ω".
            if (word.size() < 2) continue;
            EXPECT_FALSE(bytes.contains(word.toUtf8())) << word.toStdString();
        }
    }
}
