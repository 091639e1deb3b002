// The archive's grouping by day, and which to-dos show their subtasks.
#include <gtest/gtest.h>

#include "TodoFixtures.h"
#include "todo-panel/model/TodoArchiveSections.h"
#include "todo-panel/model/TodoExpansion.h"

namespace quillon {
namespace {

using testing::todo;

TodoItem completedAt(const QString& title, std::optional<QDateTime> at) {
    TodoItem item = todo(title);
    if (at) item.completedAt = Date::fromDateTime(*at);
    return item;
}

TEST(ArchiveSections, TodayThenEarlierInArchiveOrder) {
    const QDate day(2026, 3, 5);
    const TodoItem late = completedAt(QStringLiteral("late"), QDateTime(day, QTime(23, 59)));
    const TodoItem old = completedAt(QStringLiteral("old"), QDateTime(day.addDays(-1), QTime(9, 0)));
    const TodoItem morning = completedAt(QStringLiteral("morning"), QDateTime(day, QTime(0, 0)));
    const TodoItem undated = completedAt(QStringLiteral("undated"), std::nullopt);

    const Date evening = Date::fromDateTime(QDateTime(day, QTime(23, 59, 30)));
    TodoArchiveSections sections = TodoArchiveSections::of({late, old, morning, undated}, evening);
    EXPECT_EQ(sections.today, (QList<TodoItem>{late, morning}));
    EXPECT_EQ(sections.earlier, (QList<TodoItem>{old, undated}));
    EXPECT_TRUE(sections.todayHasDivider());

    // After midnight the same to-dos are all earlier: one section, no divider.
    sections = TodoArchiveSections::of({late, morning}, Date::fromDateTime(QDateTime(day.addDays(1), QTime(0, 0, 1))));
    EXPECT_TRUE(sections.today.isEmpty());
    EXPECT_EQ(sections.earlier.size(), 2);
    EXPECT_FALSE(sections.todayHasDivider());
}

TEST(Expansion, SettingSetsAndTheGapAfterASelectionChange) {
    TodoSnapshot snapshot;
    snapshot.active = {todo(QStringLiteral("a")), todo(QStringLiteral("b")), todo(QStringLiteral("c"))};
    const QUuid a = snapshot.active[0].id, b = snapshot.active[1].id, c = snapshot.active[2].id;
    EXPECT_TRUE(TodoExpansion::settingSet(SubtaskExpansion::current, snapshot).isEmpty());
    EXPECT_EQ(TodoExpansion::settingSet(SubtaskExpansion::all, snapshot), (QSet<QUuid>{a, b, c}));
    snapshot.selectedID = a;

    TodoExpansionState state;
    // Before the first application the setting's set is already in force.
    EXPECT_EQ(TodoExpansion::effective(state, SubtaskExpansion::current, snapshot), QSet<QUuid>{a});
    TodoExpansion::apply(state, SubtaskExpansion::current, snapshot);
    state.didInitializeExpansion = true;
    state.expanded.insert(b);  // expanded by hand
    EXPECT_EQ(TodoExpansion::effective(state, SubtaskExpansion::current, snapshot), (QSet<QUuid>{a, b}));

    snapshot.selectedID = c;  // not yet re-applied: the new current one alone shows
    EXPECT_EQ(TodoExpansion::effective(state, SubtaskExpansion::current, snapshot), QSet<QUuid>{c});
    // Under "none" the hand-made set stands whatever is selected.
    EXPECT_EQ(TodoExpansion::effective(state, SubtaskExpansion::none, snapshot), (QSet<QUuid>{a, b}));
}

}  // namespace
}  // namespace quillon
