// The dates one user action stores come from the moment it happens: the to-do clock
// only moves once a second, so between two ticks it lags the wall clock, and a to-do
// completed right after it was created must not be dated before its creation.
#include <QApplication>
#include <QTest>

#include "ListFixture.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoEditorRow.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class OperationDatesTest : public ListTest {
protected:
    // The wall clock moves on without the store's one-second clock ticking.
    void betweenTicks(double seconds) { time.setNow(time.now().addingSeconds(seconds)); }
};

TEST_F(OperationDatesTest, AToDoCompletedJustAfterItsCreationIsDatedAfterIt) {
    add(QStringLiteral("Earlier"));
    settle();
    click(list.page->addButton());
    settle();
    ASSERT_NE(list.page->taskEditorRow(), nullptr);
    betweenTicks(0.4);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Alpha"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    ASSERT_EQ(store->snapshot().active.size(), 2);
    const QUuid id = store->snapshot().active.last().id;

    betweenTicks(0.3);
    click(list.page->card(id)->circle());
    settle();

    const TodoSnapshot saved = stored();
    ASSERT_EQ(saved.archived.size(), 1);
    const TodoItem& alpha = saved.archived.first();
    ASSERT_TRUE(alpha.completedAt.has_value());
    EXPECT_GE(alpha.completedAt->secondsSince(alpha.createdAt), 0.0);
    EXPECT_NEAR(alpha.completedAt->secondsSince(time.now()), 0.0, 1e-3);
}

TEST_F(OperationDatesTest, ASubtaskTickedBetweenClockTicksIsDatedWhenTicked) {
    const QUuid parent = add(QStringLiteral("Trip"));
    addSubtask(parent, QStringLiteral("Pack"));
    store->select(parent);
    settle();
    betweenTicks(0.7);
    TodoSubtaskRow* row = list.page->card(parent)->subtaskRows().value(0);
    ASSERT_NE(row, nullptr);
    click(row->circle());
    settle();

    const TodoSnapshot saved = stored();
    ASSERT_EQ(saved.active.size(), 1);
    ASSERT_TRUE(saved.active.first().subtasks.first().completedAt.has_value());
    EXPECT_NEAR(saved.active.first().subtasks.first().completedAt->secondsSince(time.now()), 0.0, 1e-3);
}

}  // namespace
