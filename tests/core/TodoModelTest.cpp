/*
 * Checks the views a to-do snapshot derives from its selection, its equality, and the elapsed and
 * displayed seconds of a clock session. The view table builds snapshots with make() from
 * one-letter names, runs the snapshot's queries and turns the answers back into letters, so an
 * expectation such as "CABDE" states both content and order. The clock table fills a session field
 * by field and asks it about a given moment, so no real clock is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/todo/TodoSnapshot.h"
#include "tests/core/TodoFixtures.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Expected values are written as titles instead of ids, because the fixtures give an item its
// letter as title. An empty string stands for no item or an empty list.
struct ViewCase {
    const char* name;
    TodoSnapshot snapshot;
    QString selected;      // name of selectedItem, "" when absent
    QString displayed;     // name of the displayed item, "" when absent
    QString popover;       // names of popoverItems in order
    QString reorderable;   // names of reorderableItems in order
    QString normalized;    // name selected after normalizeSelection(), "" when absent
};

// The selection is stored without checking that its letter is in either list. This lets a case
// select an archived item or an id that belongs to nothing, as make("AB", 'Z') does.
TodoSnapshot make(const char* active, std::optional<char> selected, std::optional<bool> menuBarEntry = std::nullopt,
                  const char* archived = "") {
    TodoSnapshot s;
    s.active = items(active);
    for (const char* c = archived; *c; ++c) s.archived.append(archivedItem(*c));
    if (selected) s.selectedID = idOf(*selected);
    s.menuBarEntry = menuBarEntry;
    return s;
}

// No id gives an empty string, while an id found in neither list gives "?". Without the
// difference, a view that returned a dangling id would match the "" expected for an absent one.
QString nameOf(const std::optional<QUuid>& id, const TodoSnapshot& s) {
    if (!id) return {};
    for (const auto& list : {s.active, s.archived}) {
        for (const TodoItem& entry : list) {
            if (entry.id == *id) return entry.title;
        }
    }
    return QStringLiteral("?");
}

}  // namespace

TEST(TodoSnapshotViews, FollowSelectionAndMenuBarEntry) {
    // With C of ABCDE selected and no menu-bar entry set, the popover leads with C and keeps the
    // rest in order (CABDE), and only that rest can be reordered (ABDE). An entry of true leaves
    // nothing displayed, so C stays in its own place and is reorderable. A selection that matches
    // no open item counts as none, and normalizing then picks the first open item, if there is
    // one.
    const ViewCase cases[] = {
        {"empty", TodoSnapshot{}, "", "", "", "", ""},
        {"nothing selected", make("ABC", std::nullopt), "", "", "ABC", "ABC", "A"},
        {"first selected", make("ABC", 'A'), "A", "A", "ABC", "BC", "A"},
        {"third of five displayed", make("ABCDE", 'C'), "C", "C", "CABDE", "ABDE", "C"},
        {"last displayed", make("ABC", 'C', false), "C", "C", "CAB", "AB", "C"},
        {"title hidden from the menu bar", make("ABCDE", 'C', true), "C", "", "ABCDE", "ABCDE", "C"},
        {"archived item selected", make("AB", 'X', std::nullopt, "X"), "", "", "AB", "AB", "A"},
        {"unknown id selected", make("AB", 'Z'), "", "", "AB", "AB", "A"},
        {"stale selection, nothing open", make("", 'X', std::nullopt, "X"), "", "", "", "", ""},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TodoItem* selected = c.snapshot.selectedItem();
        EXPECT_EQ(selected ? selected->title : QString(), c.selected);
        EXPECT_EQ(nameOf(c.snapshot.displayedID(), c.snapshot), c.displayed);
        EXPECT_EQ(namesOf(c.snapshot.popoverItems()), c.popover);
        EXPECT_EQ(namesOf(c.snapshot.reorderableItems()), c.reorderable);

        TodoSnapshot normalized = c.snapshot;
        normalized.normalizeSelection();
        EXPECT_EQ(nameOf(normalized.selectedID, normalized), c.normalized);
        EXPECT_EQ(normalized.menuBarEntry, c.snapshot.menuBarEntry) << "normalizing never looks at the menu-bar entry";
    }
}

TEST(TodoSnapshotViews, EqualityComparesEveryFieldIncludingAbsence) {
    const TodoSnapshot base = make("AB", 'A');
    TodoSnapshot other = base;
    EXPECT_EQ(other, base);
    other.menuBarEntry = false;
    EXPECT_NE(other, base) << "false and absent differ";
    // Going back to base between changes makes each inequality depend on a single field.
    other = base;
    other.active[1].subtasks.append(subitem('s'));
    EXPECT_NE(other, base);
    other = base;
    // The fixture's default is 100, so a difference of one microsecond must already count: dates
    // are not compared within a tolerance.
    other.active[0].createdAt = Date(100.000001);
    EXPECT_NE(other, base);
}

namespace {

struct TimerCase {
    const char* name;
    ClockMode mode;
    ClockPhase phase;
    double elapsedBeforeRun;
    std::optional<Date> runStartedAt;
    std::optional<double> duration;
    double now;
    double elapsed;  // NaN: not checked
    qint64 displayed;
};

// No row expects NaN as a real result, so it can serve as the marker. The loop has to test for it
// with isnan, because NaN is unequal even to itself.
constexpr double kNotChecked = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr qint64 kCap = ClockSession::kMaxDisplayedSeconds;

}  // namespace

TEST(ClockSession, ElapsedAndDisplayedSeconds) {
    using M = ClockMode;
    using P = ClockPhase;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A countdown rounds the remaining time up and a stopwatch rounds down: 1500 - 0.25 = 1499.75
    // shows 1500, and 59.99 shows 59. Earlier runs add to the current one, so 600 + (1100 - 1000)
    // = 700 elapsed leaves 800. In the overflow rows 1.7e308 + 1.7e308 exceeds the largest double
    // and becomes infinity, which a stopwatch shows as the cap and a 60-second countdown as 0.
    const TimerCase cases[] = {
        {"countdown, first moment", M::countdown, P::running, 0, Date(1000), 1500, 1000.25, 0.25, 1500},
        {"countdown, last second", M::countdown, P::running, 0, Date(1000), 1500, 2499.5, 1499.5, 1},
        {"countdown, at its end", M::countdown, P::running, 0, Date(1000), 1500, 2500, 1500, 0},
        {"countdown, past its end", M::countdown, P::running, 0, Date(1000), 1500, 9000, 8000, 0},
        {"countdown with earlier runs", M::countdown, P::running, 600, Date(1000), 1500, 1100, 700, 800},
        {"countdown without duration", M::countdown, P::paused, 0, std::nullopt, std::nullopt, 50, 0, 0},
        {"stopwatch rounds down", M::stopwatch, P::running, 0, Date(0), std::nullopt, 59.99, 59.99, 59},
        {"stopwatch below one second", M::stopwatch, P::running, 0, Date(0), std::nullopt, 0.99, 0.99, 0},
        {"run started in the future", M::stopwatch, P::running, 10, Date(100), std::nullopt, 50, 10, 10},
        {"running without a start", M::stopwatch, P::running, 12.5, std::nullopt, std::nullopt, 500, 12.5, 12},
        {"paused ignores the moment", M::stopwatch, P::paused, 42, Date(0), std::nullopt, 1e6, 42, 42},
        {"expired ignores the moment", M::countdown, P::expired, 300, std::nullopt, 300, 1e6, 300, 0},
        {"negative accumulated time", M::stopwatch, P::paused, -5, std::nullopt, std::nullopt, 0, 0, 0},
        // Values no engine writes but that a stored file can hold: never overflow the conversion.
        {"stopwatch of 1e300 s", M::stopwatch, P::paused, 1e300, std::nullopt, std::nullopt, 0, 1e300, kCap},
        {"countdown of 1e300 s", M::countdown, P::paused, 0, std::nullopt, 1e300, 0, 0, kCap},
        {"countdown of -1e300 s", M::countdown, P::paused, 0, std::nullopt, -1e300, 0, 0, 0},
        {"sum overflows to infinity", M::stopwatch, P::running, 1.7e308, Date(-1.7e308), std::nullopt, 0, kInf, kCap},
        {"countdown after infinite time", M::countdown, P::running, 1.7e308, Date(-1.7e308), 60, 0, kInf, 0},
        {"NaN accumulated time", M::stopwatch, P::paused, nan, std::nullopt, std::nullopt, 0, 0, 0},
        {"NaN duration", M::countdown, P::paused, 0, std::nullopt, nan, 0, kNotChecked, 0},
        {"infinite duration", M::countdown, P::paused, 0, std::nullopt, kInf, 0, 0, kCap},
        {"just below the cap", M::stopwatch, P::paused, 9007199254740990.0, std::nullopt, std::nullopt, 0, kNotChecked,
         9007199254740990},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClockSession session;
        session.mode = c.mode;
        session.phase = c.phase;
        session.elapsedBeforeRun = c.elapsedBeforeRun;
        session.runStartedAt = c.runStartedAt;
        session.duration = c.duration;
        if (!std::isnan(c.elapsed)) {
            EXPECT_DOUBLE_EQ(session.elapsed(Date(c.now)), c.elapsed);
        }
        EXPECT_EQ(session.displayedSeconds(Date(c.now)), c.displayed);
    }
}
