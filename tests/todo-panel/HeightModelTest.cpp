// The arithmetic height estimate of the list page and the archive, with fixed
// character advances (every character as wide as its font size).
#include <gtest/gtest.h>

#include "FakeTextMeasure.h"
#include "TodoFixtures.h"
#include "todo-panel/heights/TodoArchiveLayout.h"
#include "todo-panel/heights/TodoListSpacing.h"
#include "todo-panel/heights/TodoPopoverSizing.h"
#include "todo-panel/typography/TodoSubtaskTypography.h"
#include "todo-panel/typography/TodoTitleLayout.h"

namespace quillon {
namespace {

using testing::FakeTextMeasure;
using testing::session;
using testing::todo;

class HeightModel : public ::testing::Test {
protected:
    double height(const TodoListSizingInputs& inputs = {}) const {
        return TodoPopoverSizing::contentHeight(snapshot, inputs, measure);
    }
    TodoItem& add(const QString& title, QList<QString> subtasks = {}) {
        snapshot.active.append(todo(title, subtasks));
        return snapshot.active.last();
    }

    FakeTextMeasure measure;
    TodoSnapshot snapshot;
};

TEST_F(HeightModel, EmptyListAndEmptySnapshotOpening) {
    EXPECT_EQ(height(), 55);
    EXPECT_EQ(TodoPopoverSizing::initialHeight(snapshot, SubtaskExpansion::current, 1000, measure), 352);
    EXPECT_EQ(TodoPopoverSizing::initialHeight(snapshot, SubtaskExpansion::current, 300, measure), 300);
}

TEST_F(HeightModel, OneToDoSelectedOrNot) {
    const QUuid id = add(QStringLiteral("ab")).id;
    EXPECT_EQ(height(), 99.5);
    snapshot.selectedID = id;
    EXPECT_EQ(height(), 123.5);  // 55 + max(32 + 15, 47) + 21.5
    snapshot.session = session(id, ClockMode::stopwatch);
    EXPECT_EQ(height(), 55 + 47 + 17.5 + 90);
}

TEST_F(HeightModel, OpeningHeightHasAFloorAndFollowsTheExpansionSetting) {
    snapshot.selectedID = add(QStringLiteral("ab")).id;
    // Not expanded: 123.5 + 62 → 188, raised to the floor.
    EXPECT_EQ(TodoPopoverSizing::initialHeight(snapshot, SubtaskExpansion::none, 1000, measure), 210);
    // The current to-do expanded: -4, its add row 44, the compact tail -8.
    EXPECT_EQ(TodoPopoverSizing::initialHeight(snapshot, SubtaskExpansion::current, 1000, measure), 220);
    EXPECT_EQ(TodoPopoverSizing::initialHeight(snapshot, SubtaskExpansion::current, 200, measure), 200);
}

TEST_F(HeightModel, NewTaskEditorGrowsBeyondItsFirstLine) {
    TodoListSizingInputs inputs;
    inputs.taskCreation = true;
    inputs.creationTaskHeight = 24;
    EXPECT_EQ(height(inputs), 55);
    inputs.creationTaskHeight = 48;
    EXPECT_EQ(height(inputs), 79);
    inputs.creationTaskHeight = 10;
    EXPECT_EQ(height(inputs), 55);
}

TEST_F(HeightModel, TitlesCountAtMostTwoLines) {
    add(QString(40, QLatin1Char('x')));  // 640 wide at 16: three lines at the 245 cap, counted as two
    EXPECT_EQ(height(), 55 + 44.5 + 24);

    snapshot.selectedID = snapshot.active.first().id;
    snapshot.menuBarEntry = true;  // selected but not displayed: ordinary 24-pt lines
    EXPECT_EQ(height(), 55 + (48 + 15) + 21.5);
}

TEST_F(HeightModel, CountdownSetUpReplacesTheTimerCardOnlyWithoutSession) {
    const QUuid a = add(QStringLiteral("a")).id;
    const QUuid b = add(QStringLiteral("b")).id;
    TodoListSizingInputs inputs;
    inputs.durationItemID = a;
    EXPECT_EQ(height(inputs), 55 + 89 + 167);
    snapshot.session = session(b, ClockMode::countdown);
    EXPECT_EQ(height(inputs), 55 + 89 + 90);
}

TEST_F(HeightModel, ExpandedToDosAddSubtaskRowsAndTheirTail) {
    TodoItem& bare = add(QStringLiteral("a"));
    TodoListSizingInputs inputs;
    inputs.expanded = {bare.id};
    EXPECT_EQ(height(inputs), 55 + 44.5 + 45 - 2.5);

    snapshot.active.clear();
    TodoItem& parent = add(QStringLiteral("a"), {QStringLiteral("x"), QStringLiteral("y")});
    inputs.expanded = {parent.id};
    EXPECT_EQ(height(inputs), 55 + 44.5 - 4 + 39 + 39 + 45 + 1.5);

    // A last subtask of two lines (15-pt at 223: 14 characters a line) is 48 high and
    // needs the 10-pt clearance above the add row.
    parent.subtasks.last().title = QString(20, QLatin1Char('y'));
    EXPECT_EQ(height(inputs), 55 + 44.5 - 4 + 39 + 48 + 45 + 10 + 1.5);

    // A subtask being renamed is measured by its editing text, with its reserve.
    inputs.childTitles.insert(parent.subtasks.last().id, QStringLiteral("y"));
    inputs.childReserves.insert(parent.subtasks.last().id, 18);
    EXPECT_EQ(height(inputs), 55 + 44.5 - 4 + 39 + 39 + 18 + 45 + 1.5);
}

TEST_F(HeightModel, TheSelectedExpandedToDoGetsTheCompactTail) {
    TodoItem& item = add(QStringLiteral("ab"));
    snapshot.selectedID = item.id;
    TodoListSizingInputs inputs;
    inputs.expanded = {item.id};
    EXPECT_EQ(height(inputs), 123.5 - 4 + 44 - 8);

    item.reminder = TodoReminder{QUuid::createUuid(), Date(900000000)};  // no longer compact
    EXPECT_EQ(height(inputs), 123.5 + 22 - 4 + 44 + 0);

    // A new-subtask editor of two 24-pt lines under the displayed to-do grows its add row.
    inputs.creationParentID = item.id;
    inputs.creationChildHeight = 48;
    EXPECT_EQ(height(inputs), 123.5 + 22 - 4 + 68 + 0);
}

TEST_F(HeightModel, FooterClearanceOnlyForAQuietLastToDoWithReminder) {
    TodoItem& item = add(QStringLiteral("a"));
    item.reminder = TodoReminder{QUuid::createUuid(), Date(900000000)};
    EXPECT_EQ(height(), 55 + 5 + 44.5 + 22);

    EXPECT_EQ(TodoListSpacing::footerClearance(&item, std::nullopt, {}, std::nullopt), 5);
    EXPECT_EQ(TodoListSpacing::footerClearance(&item, item.id, {}, std::nullopt), 0);
    EXPECT_EQ(TodoListSpacing::footerClearance(&item, std::nullopt, {item.id}, std::nullopt), 0);
    EXPECT_EQ(TodoListSpacing::footerClearance(&item, std::nullopt, {}, item.id), 0);
    EXPECT_EQ(TodoListSpacing::footerClearance(nullptr, std::nullopt, {}, std::nullopt), 0);
}

TEST_F(HeightModel, TheDisplayedToDoIsListedFirst) {
    add(QStringLiteral("a"));
    TodoItem& shown = add(QStringLiteral("b"));
    shown.reminder = TodoReminder{QUuid::createUuid(), Date(900000000)};
    snapshot.selectedID = shown.id;
    // The reminder to-do is displayed, so it is not last: no footer clearance.
    EXPECT_EQ(height(), 55 + (47 + 21.5) + 22 + 44.5);
}

TEST(AddActionClearance, ZeroForOneLineElseTheRowInset) {
    EXPECT_EQ(TodoSubtaskTypography::addActionClearance(0, true), 0);
    EXPECT_EQ(TodoSubtaskTypography::addActionClearance(1, true), 0);
    EXPECT_EQ(TodoSubtaskTypography::addActionClearance(2, true), 7.5);
    EXPECT_EQ(TodoSubtaskTypography::addActionClearance(5, true), 7.5);
    EXPECT_EQ(TodoSubtaskTypography::addActionClearance(2, false), 10);
}

TEST(TitleLayout, FirstLineKeepsRoomForTheIcon) {
    const FakeTextMeasure measure;
    // 16-pt characters, width 100: the first line may be 71 wide, four characters.
    EXPECT_EQ(TodoTitleLayout::firstLine(QStringLiteral("abcdef"), 100, false, measure),
              std::make_pair(QStringLiteral("abcd"), QStringLiteral("ef")));
    EXPECT_EQ(TodoTitleLayout::firstLine(QStringLiteral("abc"), 100, false, measure),
              std::make_pair(QStringLiteral("abc"), QString()));
    EXPECT_EQ(TodoTitleLayout::firstLine(QString(), 100, false, measure), std::make_pair(QString(), QString()));
    // A first character wider than the room still takes the first line.
    EXPECT_EQ(TodoTitleLayout::firstLine(QStringLiteral("ab"), 20, true, measure),
              std::make_pair(QStringLiteral("a"), QStringLiteral("b")));
    // Characters are never split: the flag is one character.
    EXPECT_EQ(TodoTitleLayout::firstLine(QStringLiteral("🇨🇳x"), 20, false, measure).first, QStringLiteral("🇨🇳"));
}

TEST(ArchiveLayout, SectionsAndRows) {
    const Date now = Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(15, 0)));
    auto completed = [](Date at) {
        TodoItem item = todo(QStringLiteral("x"));
        item.completedAt = at;
        return item;
    };
    const TodoItem today = completed(now.addingSeconds(-3600));
    const TodoItem yesterday = completed(now.addingSeconds(-86400));
    EXPECT_EQ(TodoArchiveLayout::contentHeight({}, now), 130);
    EXPECT_EQ(TodoArchiveLayout::contentHeight({today, today, today}, now), 192);
    EXPECT_EQ(TodoArchiveLayout::contentHeight({today, today, yesterday}, now), 250.5);
    EXPECT_EQ(TodoArchiveLayout::contentHeight({yesterday}, now), 104);
    TodoItem undated = todo(QStringLiteral("x"));
    EXPECT_EQ(TodoArchiveLayout::contentHeight({today, undated}, now), 30 + 88 + 60 + 28.5);
}

}  // namespace
}  // namespace quillon
