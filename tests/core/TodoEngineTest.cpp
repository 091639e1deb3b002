#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/todo/TodoEngine.h"
#include "tests/core/TodoFixtures.h"

using namespace quillon;
using namespace quillon::test;
using Failure = TodoFailure::Case;

namespace {

// The repetition counts user-perceived characters, not storage units: the joined emoji is 5 UTF-16
// units, so 30 of them make a title of 150 units that must still pass the limit of 30.
QString repeated(const char* utf8, int times) { return QString::fromUtf8(utf8).repeated(times); }

// Turns an expected exception into a comparable value. If nothing is thrown, ADD_FAILURE marks the
// test failed but lets it go on, and the returned kind is one that no case in this file expects,
// so it cannot match by accident. Exceptions of other types pass through to the test framework.
TodoFailure::Case failureOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const TodoFailure& failure) {
        return failure.kind();
    }
    ADD_FAILURE() << "no TodoFailure was thrown";
    return Failure::invalidReminderDate;
}

// A, B, C, D open (A with subtasks s, t), X archived, B selected, a stopwatch on C.
TodoSnapshot busySnapshot() {
    TodoSnapshot s;
    s.active = items("ABCD");
    s.active[0].subtasks = {subitem('s'), subitem('t')};
    s.archived = {archivedItem('X')};
    s.selectedID = idOf('B');
    s.menuBarEntry = false;
    // start selects C itself, so B has to be selected again afterwards. The session has by then
    // remembered B and a menuBarEntry of false, because both were set before this call. It also
    // gets a fresh id, so two calls of busySnapshot do not compare equal.
    TodoEngine::start(idOf('C'), ClockMode::stopwatch, std::nullopt, s, Date(10));
    s.selectedID = idOf('B');
    return s;
}

}  // namespace

TEST(TodoEngine, CleanTitleTrimsAndCountsUserPerceivedCharacters) {
    struct Case {
        const char* name;
        QString input;
        std::optional<QString> cleaned;  // nullopt: fails
        Failure failure;
    };
    // Besides the ASCII controls this holds U+0085, U+00A0, U+2028, U+2029, U+3000 and U+2003, on
    // both sides of "x y" taken together. The space inside must survive, since trimming touches
    // only the ends. The case after it shows the boundary: U+200B and U+FEFF look empty but are
    // kept.
    const QString allTrimmed = QString::fromUtf8("\t\n\v\f\r\xC2\x85\xC2\xA0\xE2\x80\xA8\xE2\x80\xA9\xE3\x80\x80\xE2\x80\x83 x y \xE3\x80\x80\n");
    // Trimming comes before counting: two spaces, 30 letters and two spaces are 34 characters but
    // pass. The limit counts grapheme clusters, so a flag or a letter with its accent is one, and
    // 31 of them fail. Where a cleaned title is given, the {} in the failure column is only a
    // filler and is not compared.
    const Case cases[] = {
        {"spaces before, space and line break after", QStringLiteral("  Buy milk \n"), QStringLiteral("Buy milk"), {}},
        {"inner spaces kept", QStringLiteral(" a  b "), QStringLiteral("a  b"), {}},
        {"every trimmed separator", allTrimmed, QStringLiteral("x y"), {}},
        {"format characters are not white space", QString::fromUtf8("\xE2\x80\x8B" "a\xEF\xBB\xBF"),
         QString::fromUtf8("\xE2\x80\x8B" "a\xEF\xBB\xBF"), {}},
        {"empty", QString(), std::nullopt, Failure::emptyTitle},
        {"spaces only", QStringLiteral("   \n\t"), std::nullopt, Failure::emptyTitle},
        {"30 Chinese characters", repeated("字", 30), repeated("字", 30), {}},
        {"31 Chinese characters", repeated("字", 31), std::nullopt, Failure::titleTooLong},
        {"30 after trimming", QStringLiteral("  ") + repeated("a", 30) + QStringLiteral("  "), repeated("a", 30), {}},
        {"30 joined emoji", repeated("👩‍💻", 30), repeated("👩‍💻", 30), {}},
        {"31 joined emoji", repeated("👩‍💻", 31), std::nullopt, Failure::titleTooLong},
        {"30 flags", repeated("🇨🇳", 30), repeated("🇨🇳", 30), {}},
        {"30 letters with combining accents", repeated("e\xCC\x81", 30), repeated("e\xCC\x81", 30), {}},
        {"31 letters with combining accents", repeated("e\xCC\x81", 31), std::nullopt, Failure::titleTooLong},
        {"30 emoji with skin tone", repeated("👍🏽", 30), repeated("👍🏽", 30), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.cleaned) {
            EXPECT_EQ(TodoEngine::cleanTitle(c.input), *c.cleaned);
        } else {
            EXPECT_EQ(failureOf([&] { TodoEngine::cleanTitle(c.input); }), c.failure);
        }
    }
}

TEST(TodoEngine, EveryFailureLeavesTheSnapshotAsItWas) {
    using namespace TodoEngine;
    const QUuid A = idOf('A'), B = idOf('B'), X = idOf('X'), Z = idOf('Z'), s = idOf('s');
    const QString tooLong = repeated("a", 31);
    struct Case {
        const char* name;
        std::function<void(TodoSnapshot&)> operation;
        Failure failure;
    };
    // Some entries fix the order of checks: a missing item is reported before a bad title or bad
    // minutes. Others fix the ranges. With four open items a move accepts 0 to 4, so 5 fails; in
    // the popover the displayed B is left out, so three rows accept 0 to 3 and 4 fails; two
    // subtasks accept 0 to 2. The largest integer must be rejected before it is turned into
    // seconds, as multiplying it by 60 would overflow.
    const Case cases[] = {
        {"rename missing", [&](auto& snap) { rename(Z, "x", snap); }, Failure::missingItem},
        {"rename missing with a bad title", [&](auto& snap) { rename(Z, " ", snap); }, Failure::missingItem},
        {"rename archived", [&](auto& snap) { rename(X, "x", snap); }, Failure::missingItem},
        {"rename to blank", [&](auto& snap) { rename(A, " \n", snap); }, Failure::emptyTitle},
        {"rename too long", [&](auto& snap) { rename(A, tooLong, snap); }, Failure::titleTooLong},
        {"start missing", [&](auto& snap) { start(Z, ClockMode::stopwatch, std::nullopt, snap, Date(50)); }, Failure::missingItem},
        {"start archived", [&](auto& snap) { start(X, ClockMode::stopwatch, std::nullopt, snap, Date(50)); }, Failure::missingItem},
        {"countdown without minutes", [&](auto& snap) { start(A, ClockMode::countdown, std::nullopt, snap, Date(50)); }, Failure::invalidDuration},
        {"countdown of 0", [&](auto& snap) { start(A, ClockMode::countdown, 0, snap, Date(50)); }, Failure::invalidDuration},
        {"countdown of -5", [&](auto& snap) { start(A, ClockMode::countdown, -5, snap, Date(50)); }, Failure::invalidDuration},
        {"countdown of 1441", [&](auto& snap) { start(A, ClockMode::countdown, 1441, snap, Date(50)); }, Failure::invalidDuration},
        {"countdown of the largest integer",
         [&](auto& snap) { start(A, ClockMode::countdown, std::numeric_limits<qint64>::max(), snap, Date(50)); }, Failure::invalidDuration},
        {"countdown of missing item and bad minutes", [&](auto& snap) { start(Z, ClockMode::countdown, 0, snap, Date(50)); }, Failure::missingItem},
        {"complete missing", [&](auto& snap) { complete(Z, snap, Date(50)); }, Failure::missingItem},
        {"complete archived", [&](auto& snap) { complete(X, snap, Date(50)); }, Failure::missingItem},
        {"restore open item", [&](auto& snap) { restore(A, snap, 0); }, Failure::missingItem},
        {"delete archived", [&](auto& snap) { deleteItem(X, snap); }, Failure::missingItem},
        {"move unknown", [&](auto& snap) { move(Z, 0, snap); }, Failure::invalidMove},
        {"move archived", [&](auto& snap) { move(X, 0, snap); }, Failure::invalidMove},
        {"move to -1", [&](auto& snap) { move(A, -1, snap); }, Failure::invalidMove},
        {"move to count + 1", [&](auto& snap) { move(A, 5, snap); }, Failure::invalidMove},
        {"popover move of the displayed item", [&](auto& snap) { moveInPopover(B, 0, snap); }, Failure::invalidMove},
        {"popover move beyond the draggable rows", [&](auto& snap) { moveInPopover(A, 4, snap); }, Failure::invalidMove},
        {"popover move to -1", [&](auto& snap) { moveInPopover(A, -1, snap); }, Failure::invalidMove},
        {"popover move unknown", [&](auto& snap) { moveInPopover(Z, 0, snap); }, Failure::invalidMove},
        {"toggle in missing item", [&](auto& snap) { toggleSubtask(s, Z, snap, Date(50)); }, Failure::missingItem},
        {"toggle missing subtask", [&](auto& snap) { toggleSubtask(Z, A, snap, Date(50)); }, Failure::missingItem},
        {"move subtask of missing item", [&](auto& snap) { moveSubtask(s, Z, 0, snap); }, Failure::invalidMove},
        {"move subtask of item without subtasks", [&](auto& snap) { moveSubtask(s, B, 0, snap); }, Failure::invalidMove},
        {"move missing subtask", [&](auto& snap) { moveSubtask(Z, A, 0, snap); }, Failure::invalidMove},
        {"move subtask to count + 1", [&](auto& snap) { moveSubtask(s, A, 3, snap); }, Failure::invalidMove},
        {"move subtask to -1", [&](auto& snap) { moveSubtask(s, A, -1, snap); }, Failure::invalidMove},
        {"reinsert a subtask still present", [&](auto& snap) { reinsertSubtask(subitem('s'), 0, A, snap); }, Failure::missingItem},
        {"reinsert into missing item", [&](auto& snap) { reinsertSubtask(subitem('u'), 0, Z, snap); }, Failure::missingItem},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TodoSnapshot before = busySnapshot();
        // Copied from before instead of built by a second call, since the session ids of two
        // busySnapshot results differ. Full equality then covers lists, selection, session and
        // menuBarEntry, so an operation that changed something before throwing would be caught.
        TodoSnapshot snapshot = before;
        EXPECT_EQ(failureOf([&] { c.operation(snapshot); }), c.failure);
        EXPECT_EQ(snapshot, before);
    }
}

// Comparing the whole snapshot, not just the title, shows that a rename leaves the subtasks, the
// selection and the running session alone.
TEST(TodoEngine, RenameStoresTheCleanedTitleOnly) {
    TodoSnapshot s = busySnapshot();
    TodoSnapshot expected = s;
    TodoEngine::rename(idOf('A'), QStringLiteral("  New name\n"), s);
    expected.active[0].title = QStringLiteral("New name");
    EXPECT_EQ(s, expected);
}

TEST(TodoEngine, MoveTakesAnInsertionPointOfTheListBeforeTheMove) {
    struct Case {
        char item;
        qsizetype destination;
        const char* expected;
    };
    // The destination names a gap in the list as it stands before the item is taken out. In ABCD,
    // A to 2 means the gap before C and gives BACD, so the index drops by one once A is removed.
    // The gaps on either side of an item, 0 and 1 for A, leave the order unchanged. Upward moves
    // such as C to 1 need no correction.
    const Case cases[] = {{'A', 0, "ABCD"}, {'A', 1, "ABCD"}, {'A', 2, "BACD"}, {'A', 4, "BCDA"},
                          {'D', 0, "DABC"}, {'C', 1, "ACBD"}, {'B', 3, "ACBD"}, {'D', 4, "ABCD"}};
    for (const Case& c : cases) {
        TodoSnapshot s;
        s.active = items("ABCD");
        TodoEngine::move(idOf(c.item), c.destination, s);
        EXPECT_EQ(namesOf(s.active), QString::fromLatin1(c.expected)) << c.item << " to " << c.destination;
    }
}

TEST(TodoEngine, MoveInPopoverKeepsTheDisplayedItemInItsSlot) {
    struct Case {
        std::optional<bool> menuBarEntry;  // true: nothing displayed
        char item;
        qsizetype destination;
        const char* expected;
    };
    // C is displayed in the first four cases, so the destination counts only A, B and D, and C
    // then returns to slot 2. D to 0 gives DAB, and with C put back DACB; A to 3 gives BDA and
    // then BDCA. An absent menuBarEntry counts as displayed, just like false. With true, C is an
    // ordinary row and can be dragged itself.
    const Case cases[] = {
        {false, 'D', 0, "DACB"}, {false, 'A', 3, "BDCA"}, {false, 'B', 0, "BACD"}, {std::nullopt, 'D', 2, "ABCD"},
        {true, 'D', 0, "DABC"},  // nothing displayed: a plain move
        {true, 'C', 4, "ABDC"},
    };
    for (const Case& c : cases) {
        TodoSnapshot s;
        s.active = items("ABCD");
        s.selectedID = idOf('C');
        s.menuBarEntry = c.menuBarEntry;
        TodoEngine::moveInPopover(idOf(c.item), c.destination, s);
        EXPECT_EQ(namesOf(s.active), QString::fromLatin1(c.expected)) << c.item << " to " << c.destination;
        EXPECT_EQ(s.selectedID, idOf('C'));
    }
}

TEST(TodoEngine, StartMakesARunningSessionOnTheItem) {
    struct Case {
        ClockMode mode;
        std::optional<qint64> minutes;
        std::optional<double> duration;
    };
    // Minutes become seconds, so 1 gives 60 and 1440 gives 86400, the two ends of the accepted
    // range. A stopwatch ignores any minutes it is given and stays without a duration.
    const Case cases[] = {{ClockMode::countdown, 1, 60.0},
                          {ClockMode::countdown, 1440, 86400.0},
                          {ClockMode::stopwatch, 5, std::nullopt},
                          {ClockMode::stopwatch, std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        TodoSnapshot s;
        s.active = items("AB");
        s.selectedID = idOf('A');
        TodoEngine::start(idOf('B'), c.mode, c.minutes, s, Date(1234.5));
        ASSERT_TRUE(s.session);
        const ClockSession& session = *s.session;
        EXPECT_FALSE(session.id.isNull());
        EXPECT_EQ(session.itemID, idOf('B'));
        EXPECT_EQ(session.mode, c.mode);
        EXPECT_EQ(session.phase, ClockPhase::running);
        EXPECT_EQ(session.elapsedBeforeRun, 0.0);
        EXPECT_EQ(session.runStartedAt, Date(1234.5));
        EXPECT_EQ(session.duration, c.duration);
        EXPECT_EQ(session.previousSelectedID, idOf('A'));
        // The snapshot never had a menuBarEntry, and the session records the absent value as
        // false.
        EXPECT_EQ(session.previousMenuBarEntry, false);
        EXPECT_EQ(s.selectedID, idOf('B'));
        EXPECT_EQ(s.menuBarEntry, false);
    }
}

TEST(TodoEngine, StopReturnsToTheStateBeforeTheFirstStart) {
    // Title hidden, X selected: the session remembers both, and stop restores them.
    TodoSnapshot s;
    s.active = items("XAB");
    s.selectedID = idOf('X');
    s.menuBarEntry = true;
    TodoEngine::start(idOf('A'), ClockMode::stopwatch, std::nullopt, s, Date(0));
    EXPECT_EQ(s.session->previousSelectedID, idOf('X'));
    EXPECT_EQ(s.session->previousMenuBarEntry, true);
    EXPECT_EQ(s.menuBarEntry, false);

    // A second start replaces the session and its time, but keeps what to return to.
    const QUuid firstSession = s.session->id;
    // While a session exists, the current selection A is the work of the first start, not the
    // user's earlier choice. The new session therefore takes over the remembered X and true from
    // the old one; saving the current state here would make stop return to A.
    TodoEngine::start(idOf('B'), ClockMode::countdown, 25, s, Date(600));
    EXPECT_NE(s.session->id, firstSession);
    EXPECT_EQ(s.session->itemID, idOf('B'));
    EXPECT_EQ(s.session->elapsed(Date(600)), 0.0);
    EXPECT_EQ(s.session->previousSelectedID, idOf('X'));
    EXPECT_EQ(s.session->previousMenuBarEntry, true);

    TodoEngine::stop(s);
    EXPECT_FALSE(s.session);
    EXPECT_EQ(s.selectedID, idOf('X'));
    EXPECT_EQ(s.menuBarEntry, true);
}

TEST(TodoEngine, StopAfterTheRememberedItemIsGone) {
    struct Case {
        const char* name;
        const char* openAfterDelete;  // items left besides the timed one
        std::optional<bool> remembered;
        std::optional<char> selected;
        bool menuBarEntry;
    };
    // X, the remembered item, is deleted before stop, leaving TBC, so the first open item T is
    // selected. The title setting is restored independently of the lost item: a remembered true
    // stays true, and an absent value becomes false.
    const Case cases[] = {
        {"first open item selected", "BC", false, 'T', false},
        {"remembered hidden title", "BC", true, 'T', true},
        {"remembered value absent", "BC", std::nullopt, 'T', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TodoSnapshot s;
        s.active = items("XT");
        s.active.append(items(c.openAfterDelete));
        s.selectedID = idOf('X');
        TodoEngine::start(idOf('T'), ClockMode::stopwatch, std::nullopt, s, Date(0));
        // Set by hand because start always stores a definite value, so the absent case cannot be
        // reached through it.
        s.session->previousMenuBarEntry = c.remembered;
        TodoEngine::deleteItem(idOf('X'), s);
        TodoEngine::stop(s);
        EXPECT_EQ(s.selectedID, c.selected ? std::optional<QUuid>(idOf(*c.selected)) : std::nullopt);
        EXPECT_EQ(s.menuBarEntry, c.menuBarEntry);
    }

    // Nothing open at all: the selection is absent.
    TodoSnapshot s;
    // The session points to items that are in no list. With no open item to fall back on, stop
    // must clear the selection instead of bringing back the remembered A, and it still applies the
    // remembered false.
    s.session = ClockSession{idOf('S'), idOf('Z'), ClockMode::stopwatch, ClockPhase::paused, 3, {}, {}, idOf('A'), false};
    TodoEngine::stop(s);
    EXPECT_EQ(s.selectedID, std::nullopt);
    EXPECT_EQ(s.menuBarEntry, false);
}

TEST(TodoEngine, StartOverASessionWithoutMemoryFallsBackToTheFirstOpenItem) {
    TodoSnapshot s;
    s.active = items("ABC");
    s.selectedID = idOf('C');
    s.menuBarEntry = true;
    // Both remembered values are absent, in a session on B. The current selection C and the
    // current true are not used in their place: the new session records the first open item, A,
    // and false.
    s.session = ClockSession{idOf('S'), idOf('B'), ClockMode::stopwatch, ClockPhase::paused, 30, {}, {}, std::nullopt, std::nullopt};
    TodoEngine::start(idOf('C'), ClockMode::stopwatch, std::nullopt, s, Date(0));
    EXPECT_EQ(s.session->previousSelectedID, idOf('A'));
    EXPECT_EQ(s.session->previousMenuBarEntry, false);
}

// The early exit matters because stop otherwise always writes menuBarEntry. Without a session an
// absent value must stay absent and not turn into false.
TEST(TodoEngine, StopWithoutASessionChangesNothing) {
    TodoSnapshot s;
    s.active = items("AB");
    s.selectedID = idOf('B');
    const TodoSnapshot before = s;
    TodoEngine::stop(s);
    EXPECT_EQ(s, before) << "menuBarEntry stays absent";
}

TEST(TodoEngine, CompleteArchivesFirstAndEndsItsSession) {
    TodoSnapshot s = busySnapshot();  // B selected, stopwatch on C remembering B
    // Set to true after the session remembered false, so the two outcomes can be told apart:
    // restoring would give false, merely ending the session leaves true.
    s.menuBarEntry = true;
    s.active[2].reminder = TodoReminder{idOf('R'), Date(99)};
    const TodoItem timed = s.active[2];

    // The returned 2 is the position C had among the open items, which restore accepts as its
    // index. The copy in timed was taken beforehand, because the item leaves the open list here.
    EXPECT_EQ(TodoEngine::complete(idOf('C'), s, Date(500)), 2);
    EXPECT_FALSE(s.session) << "the timed item's session ends";
    EXPECT_EQ(s.menuBarEntry, true) << "unlike stop, nothing is restored";
    EXPECT_EQ(s.selectedID, idOf('B'));
    EXPECT_EQ(namesOf(s.active), "ABD");
    EXPECT_EQ(namesOf(s.archived), "CX") << "latest completion first";
    TodoItem expected = timed;
    expected.completedAt = Date(500);
    EXPECT_EQ(s.archived[0], expected) << "subtasks and reminder stay";

    // Completing the selected item selects the first open one; an unrelated session stays.
    TodoSnapshot t = busySnapshot();
    // Completing B touches the selection but not the clock, as the session runs on C. The first
    // remaining open item, A, takes over the selection.
    EXPECT_EQ(TodoEngine::complete(idOf('B'), t, Date(500)), 1);
    EXPECT_EQ(t.selectedID, idOf('A'));
    EXPECT_TRUE(t.session);
}

TEST(TodoEngine, RestorePutsTheItemBackAtTheGivenIndex) {
    struct Case {
        std::optional<qsizetype> index;
        const char* expected;
    };
    // The index is clamped to the list instead of being refused: for three items 99 becomes 3 and
    // -3 becomes 0, and no index means the end. That differs from move, where an index out of
    // range throws. It lets an index remembered earlier still work after the list has become
    // shorter.
    const Case cases[] = {{1, "AXBC"}, {0, "XABC"}, {3, "ABCX"}, {4, "ABCX"}, {99, "ABCX"}, {-3, "XABC"}, {std::nullopt, "ABCX"}};
    for (const Case& c : cases) {
        TodoSnapshot s;
        s.active = items("ABC");
        s.archived = {archivedItem('X'), archivedItem('Y')};
        s.selectedID = idOf('B');
        TodoEngine::restore(idOf('X'), s, c.index);
        EXPECT_EQ(namesOf(s.active), QString::fromLatin1(c.expected));
        EXPECT_EQ(namesOf(s.archived), "Y");
        EXPECT_FALSE(s.active[s.activeIndex(idOf('X'))].completedAt);
        EXPECT_EQ(s.selectedID, idOf('B')) << "a valid selection is kept";
    }

    // complete then restore with the returned index is a round trip (but for the emptied selection).
    TodoSnapshot s;
    s.active = items("ABCD");
    const TodoSnapshot before = s;
    // Only the open lists are compared afterwards, because this snapshot started without a
    // selection and ends with A selected.
    const qsizetype index = TodoEngine::complete(idOf('C'), s, Date(7));
    TodoEngine::restore(idOf('C'), s, index);
    EXPECT_EQ(s.active, before.active);
    EXPECT_EQ(s.selectedID, idOf('A')) << "an empty selection picks the first open item";
}

TEST(TodoEngine, DeleteReturnsTheItemAndItsIndex) {
    TodoSnapshot s = busySnapshot();
    const TodoItem c = s.active[2];
    // Deleting C ends the stopwatch running on it, while the selection B stays. The calls that
    // follow remove the selected item each time, moving the selection from B to A, then to D, and
    // finally to nothing. Archived items are never candidates, so X is not selected.
    const TodoEngine::DeletedItem deleted = TodoEngine::deleteItem(idOf('C'), s);
    EXPECT_EQ(deleted.item, c);
    EXPECT_EQ(deleted.index, 2);
    EXPECT_FALSE(s.session);
    EXPECT_EQ(s.selectedID, idOf('B')) << "not restored from the session";

    TodoEngine::deleteItem(idOf('B'), s);
    EXPECT_EQ(s.selectedID, idOf('A'));
    TodoEngine::deleteItem(idOf('A'), s);
    TodoEngine::deleteItem(idOf('D'), s);
    EXPECT_EQ(s.selectedID, std::nullopt);
    EXPECT_EQ(namesOf(s.archived), "X");
}

TEST(TodoEngine, ToggleSubtaskTicksOffAndBackOn) {
    TodoSnapshot s = busySnapshot();
    const TodoSnapshot before = s;
    EXPECT_TRUE(TodoEngine::toggleSubtask(idOf('t'), idOf('A'), s, Date(42)));
    EXPECT_EQ(s.active[0].subtasks[1].completedAt, Date(42));
    EXPECT_FALSE(s.active[0].completedAt) << "the item stays open";
    // The second toggle clears the date instead of storing 43, and its false result means the
    // subtask is now open. Equality with the earlier snapshot shows that no trace of the first
    // toggle remains.
    EXPECT_FALSE(TodoEngine::toggleSubtask(idOf('t'), idOf('A'), s, Date(43)));
    EXPECT_EQ(s, before);
}

TEST(TodoEngine, MoveSubtaskAndReinsertSubtask) {
    TodoSnapshot s;
    s.active = items("A");
    s.active[0].subtasks = {subitem('a'), subitem('b'), subitem('c')};
    // Subtasks use the same insertion points as to-dos: in abc, a to 3 is the gap after c and
    // gives bca. Moving b to 2 further down names the gap right behind it and changes nothing.
    TodoEngine::moveSubtask(idOf('a'), idOf('A'), 3, s);
    EXPECT_EQ(subtaskNamesOf(s.active[0]), "bca");
    TodoEngine::moveSubtask(idOf('a'), idOf('A'), 0, s);
    EXPECT_EQ(subtaskNamesOf(s.active[0]), "abc");
    TodoEngine::moveSubtask(idOf('b'), idOf('A'), 2, s);
    EXPECT_EQ(subtaskNamesOf(s.active[0]), "abc");

    struct Case {
        qsizetype index;
        const char* expected;
    };
    // Positions are clamped as in restore, so -4 becomes 0 and 70 becomes 3, whereas moveSubtask
    // refuses such values.
    for (const Case& c : {Case{1, "axbc"}, Case{-4, "xabc"}, Case{3, "abcx"}, Case{70, "abcx"}}) {
        // A new copy for each case, because reinsertSubtask throws missingItem when a subtask with
        // that id is already present.
        TodoSnapshot t = s;
        TodoSubitem x = subitem('x');
        // Completed beforehand, to show that reinserting keeps the tick, unlike restore, which
        // clears the date of a to-do.
        x.completedAt = Date(3);
        TodoEngine::reinsertSubtask(x, c.index, idOf('A'), t);
        EXPECT_EQ(subtaskNamesOf(t.active[0]), QString::fromLatin1(c.expected));
        EXPECT_EQ(t.active[0].subtasks[t.active[0].subtasks.indexOf(x)], x) << "kept with its own id and date";
    }
}
