/*
 * Checks what single store operations do to the open list, the selection, the menu-bar entry, the
 * timer and the feedback message. The table-driven tests seed the database and open the store
 * again for each case, so their cases are independent; the others run a sequence of steps on one
 * store, where each step starts from the result of the one before. Where a call must do nothing,
 * newEntries() is called first to clear older records, so that an empty result afterwards proves
 * that nothing was logged.
 */
#include <gtest/gtest.h>

#include "core/log/DiagnosticFields.h"
#include "tests/core/StoreFixture.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Each character of names becomes one open to-do. The selected character is not checked against
// names, so a test can select an id that is not open, as the archived selection does with X.
TodoSnapshot openList(const char* names, std::optional<char> selected) {
    TodoSnapshot snapshot;
    snapshot.active = items(names);
    if (selected) snapshot.selectedID = idOf(*selected);
    snapshot.menuBarEntry = false;
    return snapshot;
}

}  // namespace

// The selection counts as valid only if it is in the open list. An archived id is replaced by the
// first open to-do just as a missing one is, and the new to-do is selected only if it is itself
// the first.
TEST_F(StoreTest, AddAppendsAndSelectsOnlyWhenNothingValidIsSelected) {
    struct Case {
        const char* name;
        TodoSnapshot start;
        QString expectedOrder;
        std::optional<char> expectedSelection;  // '+': the new one
    };
    TodoSnapshot archivedSelection = openList("AB", 'X');
    archivedSelection.archived = {archivedItem('X')};
    const Case cases[] = {
        {"empty list: the new one", TodoSnapshot{}, "+", '+'},
        {"a valid selection stays", openList("AB", 'B'), "AB+", 'B'},
        {"no selection: the first", openList("AB", std::nullopt), "AB+", 'A'},
        {"an archived selection: the first", archivedSelection, "AB+", 'A'},
    };
    for (const Case& c : cases) {
        // Seeding has to come before open(), which is when the store reads the list.
        seed(c.start);
        AppStore& s = open();
        // The spaces are trimmed before saving, so the title becomes "+" and namesOf() shows the
        // new to-do under that one character.
        ASSERT_TRUE(s.add(QStringLiteral("  +  "))) << c.name;
        EXPECT_EQ(namesOf(s.snapshot().active), c.expectedOrder) << c.name;
        const TodoItem& added = s.snapshot().active.last();
        EXPECT_EQ(added.createdAt, time.now());
        EXPECT_TRUE(added.subtasks.isEmpty());
        // The store makes up the new id at run time, so '+' is replaced by the id just read back.
        const QUuid expected = *c.expectedSelection == '+' ? added.id : idOf(*c.expectedSelection);
        EXPECT_EQ(s.snapshot().selectedID, expected) << c.name;
    }
}

// Completing the selected to-do selects the one that moves into its index: in ABC, B's place goes
// to C. Completing the last one selects the new last one, so C gives way to B. The preference
// decides only whether the menu bar changes to the entry, and it has no effect when another to-do
// is completed.
TEST_F(StoreTest, CompletingTheShownToDoFollowsTheCompletionPreference) {
    struct Case {
        const char* name;
        const char* list;
        char selected;
        char completed;
        CompletionDisplay display;
        std::optional<char> selectionAfter;
        std::optional<bool> entryAfter;
    };
    const Case cases[] = {
        {"shown, next: the one that took its place", "ABC", 'B', 'B', CompletionDisplay::next, 'C', false},
        {"shown, entry: the entry, with the next one selected", "ABC", 'B', 'B', CompletionDisplay::entry, 'C', true},
        {"shown and last: the new last one", "ABC", 'C', 'C', CompletionDisplay::next, 'B', false},
        {"the only one, entry", "A", 'A', 'A', CompletionDisplay::entry, std::nullopt, true},
        {"the only one, next", "A", 'A', 'A', CompletionDisplay::next, std::nullopt, false},
        {"another one: as the engine leaves it", "ABC", 'B', 'C', CompletionDisplay::entry, 'B', false},
    };
    for (const Case& c : cases) {
        seed(openList(c.list, c.selected));
        AppStore& s = open();
        Preferences preferences;
        preferences.completionDisplay = c.display;
        // Has to be set before complete(), which uses it to choose what the menu bar shows
        // afterwards.
        s.setPreferences(preferences);
        s.complete(s.snapshot().active[s.snapshot().activeIndex(idOf(c.completed))]);
        // The newest completed to-do goes to the front of the archived list.
        EXPECT_EQ(s.snapshot().archived.first().id, idOf(c.completed)) << c.name;
        EXPECT_EQ(s.snapshot().selectedID, c.selectionAfter ? std::optional(idOf(*c.selectionAfter)) : std::nullopt) << c.name;
        EXPECT_EQ(s.snapshot().menuBarEntry, c.entryAfter) << c.name;
        EXPECT_EQ(s.feedback()->detail, QStringLiteral("已完成"));
    }
}

// Steps count positions among the movable to-dos, not in the whole list. Moving B by 2 takes it
// from index 0 to 2 in BCD, giving CDB, and with A still in front the list reads ACDB. A step
// beyond either end is dropped, not cut short to the edge.
TEST_F(StoreTest, MoveByStepsAmongTheReorderableToDos) {
    struct Case {
        const char* name;
        char moved;
        qsizetype offset;
        const char* expected;  // nullptr: nothing happens and nothing is written
    };
    // A is shown in the menu bar, so B, C, D are the ones the user may move.
    const Case cases[] = {
        {"down one from the first", 'B', 1, "ACBD"},
        {"up one from the last", 'D', -1, "ABDC"},
        {"down two", 'B', 2, "ACDB"},
        {"up from the first", 'B', -1, nullptr},
        {"down from the last", 'D', 1, nullptr},
        {"the shown one cannot move", 'A', 1, nullptr},
        {"unknown", 'Q', 1, nullptr},
    };
    for (const Case& c : cases) {
        seed(openList("ABCD", 'A'));
        AppStore& s = open();
        // Clears the load record, so the checks below see only what moveBy() wrote.
        newEntries();
        s.moveBy(idOf(c.moved), c.offset);
        const std::vector<LogEntry> written = newEntries();
        if (c.expected) {
            EXPECT_EQ(namesOf(s.snapshot().active), QLatin1String(c.expected)) << c.name;
            // A valid step is logged under the name of the absolute move.
            EXPECT_EQ(eventsOf(written), std::vector<QString>{"moveInPopover(_:to:).saved"}) << c.name;
        } else {
            EXPECT_EQ(namesOf(s.snapshot().active), "ABCD") << c.name;
            // Unlike moveInPopover() with a bad position, which logs a failure, a step that leads
            // nowhere leaves no record.
            EXPECT_TRUE(written.empty()) << c.name;
        }
    }
}

// From stu, moving s by 1 gives tsu. Then u goes from index 2 to 0 and the order is uts.
TEST_F(StoreTest, MoveSubtaskByStepsWithinItsToDo) {
    TodoSnapshot snapshot = openList("A", 'A');
    snapshot.active[0].subtasks = {subitem('s'), subitem('t'), subitem('u')};
    seed(snapshot);
    AppStore& s = open();
    s.moveSubtaskBy(idOf('s'), idOf('A'), 1);
    EXPECT_EQ(subtaskNamesOf(s.snapshot().active[0]), "tsu");
    s.moveSubtaskBy(idOf('u'), idOf('A'), -2);
    EXPECT_EQ(subtaskNamesOf(s.snapshot().active[0]), "uts");
    newEntries();
    // Three calls that must be ignored: s is already last, q is not a subtask of A, and Q is not
    // an open to-do.
    s.moveSubtaskBy(idOf('s'), idOf('A'), 1);
    s.moveSubtaskBy(idOf('q'), idOf('A'), 1);
    s.moveSubtaskBy(idOf('s'), idOf('Q'), -1);
    EXPECT_TRUE(newEntries().empty());
    EXPECT_EQ(subtaskNamesOf(s.snapshot().active[0]), "uts");
}

// Without a timer both calls still go through a save, so each leaves a ".saved" record although
// the snapshot stays the same.
TEST_F(StoreTest, PauseAndResumeWithoutATimerStillSaveAndLog) {
    seed(openList("AB", 'A'));
    AppStore& s = open();
    newEntries();
    const TodoSnapshot before = s.snapshot();
    s.pause(localDate(10, 1));
    s.resume(localDate(10, 2));
    EXPECT_EQ(s.snapshot(), before);
    const std::vector<LogEntry> written = newEntries();
    ASSERT_EQ(eventsOf(written), (std::vector<QString>{"pause(at:).saved", "resume(at:).saved"}));
    // The store's clock now stands at the moment of resume(), so this expected record fits the
    // second entry and not the one from pause().
    LogFields unchanged = DiagnosticFields::todo(before, s.clock().now());
    unchanged[QStringLiteral("operation")] = written[1].fields.at(QStringLiteral("operation"));
    EXPECT_EQ(written[1].fields, unchanged) << "no previous_ entries";
}

// Elapsed time is the sum stored at the last pause plus the current run. 10:00 to 10:02:30 stores
// 150 s; the run resumed at 10:07 adds 60 s by 10:08, which makes 210 s. The minutes spent paused
// do not count.
TEST_F(StoreTest, PauseAndResumeCarryTheElapsedTime) {
    seed(openList("AB", 'A'));
    AppStore& s = open();
    s.start(idOf('B'), ClockMode::countdown, 10, localDate(10, 0));
    s.pause(localDate(10, 2, 30));
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::paused);
    EXPECT_EQ(s.snapshot().session->elapsedBeforeRun, 150.0);
    // A paused timer has no run start; resume() sets a new one.
    EXPECT_EQ(s.snapshot().session->runStartedAt, std::nullopt);
    s.pause(localDate(10, 5));  // already paused: left as it is
    EXPECT_EQ(s.snapshot().session->elapsedBeforeRun, 150.0);
    s.resume(localDate(10, 7));
    // The time passed to resume() also becomes the store's clock.
    EXPECT_EQ(s.clock().now(), localDate(10, 7));
    EXPECT_EQ(s.snapshot().session->phase, ClockPhase::running);
    EXPECT_EQ(s.snapshot().session->runStartedAt, localDate(10, 7));
    EXPECT_EQ(s.snapshot().session->elapsed(localDate(10, 8)), 210.0);
    s.stop();
    EXPECT_EQ(s.snapshot().session, std::nullopt);
    EXPECT_EQ(s.snapshot().selectedID, idOf('A')) << "the selection before the timer returns";
}

// select() stores the id without checking that it is open. A set selectedID therefore does not
// promise a selected item, and code that needs the to-do has to test selectedItem() for null.
TEST_F(StoreTest, SelectStoresAnyIdAndShowsTheTitleAgain) {
    TodoSnapshot snapshot = openList("AB", 'A');
    snapshot.archived = {archivedItem('X')};
    seed(snapshot);
    AppStore& s = open();
    // Hides the title first, so that select() has something to bring back.
    s.hideMenuBarTitle();
    EXPECT_EQ(s.snapshot().menuBarEntry, true);
    EXPECT_EQ(s.menuBarText(), QString());
    s.select(idOf('X'));
    EXPECT_EQ(s.snapshot().selectedID, idOf('X'));
    EXPECT_EQ(s.snapshot().menuBarEntry, false);
    EXPECT_EQ(s.snapshot().selectedItem(), nullptr) << "an archived to-do selects nothing";
}

TEST_F(StoreTest, SubtaskOperationsCheckTheToDoThenTheSubtaskThenTheTitle) {
    TodoSnapshot snapshot = openList("AB", 'A');
    snapshot.active[0].subtasks = {subitem('s')};
    seed(snapshot);
    AppStore& s = open();
    EXPECT_TRUE(s.addSubtask(QStringLiteral("  new step "), idOf('A')));
    EXPECT_EQ(s.snapshot().active[0].subtasks.last().title, QStringLiteral("new step"));
    // The title is empty here too, yet the error names the missing to-do, so that check comes
    // first. The next call uses a known to-do and gets the title error.
    EXPECT_FALSE(s.addSubtask(QStringLiteral(""), idOf('Q')));
    EXPECT_EQ(s.storageError(), QStringLiteral("这条待办已不存在"));
    EXPECT_FALSE(s.addSubtask(QStringLiteral(""), idOf('A')));
    EXPECT_EQ(s.storageError(), QStringLiteral("请输入待办内容"));
    // The subtask s exists, but under A. The lookup stays within the to-do that is passed in.
    EXPECT_FALSE(s.deleteSubtask(idOf('s'), idOf('B'))) << "B has no subtasks";
    EXPECT_EQ(s.storageError(), QStringLiteral("这条待办已不存在"));
    EXPECT_TRUE(s.renameSubtask(idOf('s'), idOf('A'), QStringLiteral(" ess ")));
    EXPECT_EQ(s.snapshot().active[0].subtasks[0].title, QStringLiteral("ess"));

    EXPECT_TRUE(s.deleteSubtask(idOf('s'), idOf('A')));
    // The message carries the title the subtask had when it was deleted, after the rename.
    EXPECT_EQ(s.feedback()->title, QStringLiteral("ess"));
    EXPECT_EQ(s.feedback()->detail, QStringLiteral("已删除"));
    EXPECT_TRUE(s.feedback()->offersUndo);
}
