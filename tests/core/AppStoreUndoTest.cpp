/*
 * Checks that undo takes back the last recorded change, and that change alone, mostly by comparing
 * snapshots before and after. Every test starts from the same five open to-dos, makes changes
 * through the store, then calls undo and looks at the snapshot, the toast or the log entries. The
 * entries come from newEntries, which hands over what was logged since its previous call, so
 * several tests call it once just to discard earlier entries.
 */
#include <gtest/gtest.h>

#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// A..E open, C selected and shown; A has subtasks s, t; X completed.
TodoSnapshot fiveOpen() {
    TodoSnapshot snapshot;
    snapshot.active = items("ABCDE");
    snapshot.active[0].subtasks = {subitem('s'), subitem('t')};
    // Set for 9:00, so the snooze case, which acts at 10:00, finds it already due.
    snapshot.active[1].reminder = TodoReminder{idOf('r'), localDate(9, 0)};
    snapshot.archived = {archivedItem('X')};
    snapshot.selectedID = idOf('C');
    snapshot.menuBarEntry = false;
    return snapshot;
}

class UndoTest : public StoreTest {
protected:
    void SetUp() override {
        seed(fiveOpen());
        open();
    }

public:
    // Returns a copy of the to-do as the store holds it now. The name must belong to an open
    // to-do, because its index is used directly. Both helpers are public because the lambdas reach
    // them through an UndoTest reference, which gives a derived test class no access to protected
    // members.
    TodoItem openItem(char name) const { return store->snapshot().active[store->snapshot().activeIndex(idOf(name))]; }
    TodoSubitem subtaskOf(char item, char name) const {
        for (const TodoSubitem& subtask : openItem(item).subtasks) {
            if (subtask.id == idOf(name)) return subtask;
        }
        return {};
    }
};

}  // namespace

TEST_F(UndoTest, EachKindOfChangeIsTakenBackExactly) {
    struct Case {
        const char* name;
        std::function<void(UndoTest&, AppStore&)> change;
    };
    const Case cases[] = {
        {"completing the shown to-do", [](UndoTest& t, AppStore& s) { s.complete(t.openItem('C')); }},
        {"completing another to-do", [](UndoTest& t, AppStore& s) { s.complete(t.openItem('E')); }},
        {"completing the shown to-do while completion shows the entry",
         [](UndoTest& t, AppStore& s) {
             Preferences preferences;
             preferences.completionDisplay = CompletionDisplay::entry;
             s.setPreferences(preferences);
             s.complete(t.openItem('C'));
             // The seed has menuBarEntry false, so this proves the case really flips it and undo
             // has something to put back.
             ASSERT_EQ(s.snapshot().menuBarEntry, true);
         }},
        {"deleting the shown to-do", [](UndoTest& t, AppStore& s) { s.deleteItem(t.openItem('C')); }},
        {"deleting the first", [](UndoTest& t, AppStore& s) { s.deleteItem(t.openItem('A')); }},
        {"ticking a subtask off", [](UndoTest& t, AppStore& s) { s.toggleSubtask(t.subtaskOf('A', 't'), t.openItem('A')); }},
        {"deleting a subtask", [](UndoTest&, AppStore& s) { s.deleteSubtask(idOf('s'), idOf('A')); }},
        {"adding a reminder", [](UndoTest&, AppStore& s) { s.setReminder(idOf('C'), localDate(12, 0), localDate(10, 0)); }},
        {"snoozing a due reminder",
         [](UndoTest&, AppStore& s) { s.handleReminderAction(idOf('B'), idOf('r'), true, localDate(10, 0)); }},
        {"removing a reminder", [](UndoTest&, AppStore& s) { s.removeReminder(idOf('B')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding and opening again gives each row the same starting snapshot, whatever the row
        // before left behind.
        seed(fiveOpen());
        open();
        const TodoSnapshot before = store->snapshot();
        c.change(*this, *store);
        // Without a real change the comparison after undo would pass for nothing.
        ASSERT_NE(store->snapshot(), before);
        ASSERT_TRUE(store->feedback());
        ASSERT_TRUE(store->feedback()->offersUndo);

        store->undo();
        EXPECT_EQ(store->snapshot(), before) << "order, selection, menu-bar entry and revisions return";
        EXPECT_EQ(store->feedback(), std::nullopt);
        EXPECT_EQ(newEntries().back().event, "undo().saved");

        store->undo();  // one step only: nothing left to take back, nothing written
        EXPECT_EQ(store->snapshot(), before);
        EXPECT_TRUE(newEntries().empty());
    }
}

TEST_F(UndoTest, OnlyTheLastRecordedChangeIsTakenBack) {
    store->deleteItem(openItem('C'));
    store->deleteItem(openItem('D'));
    store->undo();
    // Undo brings back D, the later deletion; C stays gone because its record was replaced.
    EXPECT_EQ(namesOf(store->snapshot().active), "ABDE");

    // A change that records nothing leaves the record in place, even after its toast has gone.
    store->complete(openItem('A'));
    time.advance(5);
    EXPECT_EQ(store->feedback(), std::nullopt);
    store->add(QStringLiteral("F"));
    store->undo();
    // A returns to the front and F stays, so undo reverses the completion itself rather than
    // loading the whole older snapshot.
    EXPECT_EQ(namesOf(store->snapshot().active), "ABDEF");
}

TEST_F(UndoTest, ReopeningATickedSubtaskLeavesNothingToUndo) {
    store->toggleSubtask(subtaskOf('A', 's'), openItem('A'));
    ASSERT_TRUE(store->feedback());
    // The subtask is read again, so this call gets it in its ticked state and reopens it.
    store->toggleSubtask(subtaskOf('A', 's'), openItem('A'));
    EXPECT_EQ(store->feedback(), std::nullopt);
    newEntries();
    store->undo();
    EXPECT_TRUE(newEntries().empty());
    EXPECT_EQ(store->snapshot(), fiveOpen());
}

TEST_F(UndoTest, RestoringClearsTheRecord) {
    store->complete(openItem('A'));
    store->restore(store->snapshot().archived.first());
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已恢复到待办提醒"));
    EXPECT_FALSE(store->feedback()->offersUndo);
    newEntries();
    store->undo();
    EXPECT_TRUE(newEntries().empty());
}

TEST_F(UndoTest, AFailedUndoKeepsTheRecordAndTheToast) {
    store->deleteItem(openItem('B'));
    const std::optional<Feedback> toast = store->feedback();
    ASSERT_TRUE(toast);
    const TodoSnapshot afterDelete = store->snapshot();
    newEntries();
    {
        // The lock is held inside this block alone, so the first undo fails to write and the
        // second, after the block, can succeed.
        WriteLock lock(database);
        store->undo();
    }
    EXPECT_EQ(store->snapshot(), afterDelete);
    EXPECT_EQ(store->feedback(), toast);
    EXPECT_EQ(store->storageError(), QStringLiteral("无法保存本地数据：database is locked"));
    EXPECT_EQ(eventsOf(newEntries()), std::vector<QString>{"undo().failed"});

    store->undo();  // the user tries again
    // This works because the failed attempt kept the record; the successful write also clears the
    // storage error.
    EXPECT_EQ(store->snapshot(), fiveOpen());
    EXPECT_EQ(store->storageError(), std::nullopt);
}
