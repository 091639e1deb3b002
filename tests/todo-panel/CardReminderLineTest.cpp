// The reminder line under a to-do: when its minute counts as due, what it shows then,
// what its buttons ask for, and that sort mode makes it inert.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/foundation/Uuid.h"
#include "todo-panel/card/TodoPlainButton.h"
#include "todo-panel/card/TodoReminderLine.h"

using namespace quillon;

namespace {

// Builds an instant on one fixed day in UTC, so the tests give the same result whatever the
// machine's clock or time zone.
Date at(int hour, int minute, int second) {
    return Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(hour, minute, second), Qt::UTC));
}

class CardReminderLineTest : public ::testing::Test {
protected:
    // The text callback writes the `now` it was given into the label, so a test can tell which
    // moment was drawn. The two counters follow the action order: edit first, remove second. The
    // card owns the line as its parent and has to be shown, because `isVisible()` is false under a
    // hidden parent.
    CardReminderLineTest() {
        line = new TodoReminderLine(
            id, [](const TodoReminder&, Date now) { return QStringLiteral("text at %1").arg(now.seconds); },
            {[this] { ++edits; }, [this] { ++removals; }}, &card);
        line->setGeometry(0, 0, 404, 22);
        card.show();
    }

    QWidget card;
    QUuid id = QUuid::createUuid();
    TodoReminderLine* line = nullptr;
    int edits = 0;
    int removals = 0;
};

TEST_F(CardReminderLineTest, DueFromTheStartOfTheReminderMinute) {
    // The 30 seconds matter: the reminder is due at 10:00:00, half a minute before its own time,
    // because the minute decides and not the second.
    const TodoReminder reminder{QUuid::createUuid(), at(10, 0, 30)};
    EXPECT_FALSE(TodoReminderLine::isDue(reminder, at(9, 59, 59)));
    EXPECT_TRUE(TodoReminderLine::isDue(reminder, at(10, 0, 0)));

    line->display(reminder, at(9, 59, 59));
    EXPECT_FALSE(line->showsDueButtons());
    EXPECT_FALSE(line->removeButton()->isVisible());
    line->display(reminder, at(10, 0, 0));
    EXPECT_TRUE(line->removeButton()->isVisible());
    EXPECT_TRUE(line->snoozeButton()->isVisible());
    EXPECT_EQ(line->editButton()->text(), QStringLiteral("text at %1").arg(at(10, 0, 0).seconds));
    // The due buttons stand at the trailing edge, the text at the leading inset.
    EXPECT_EQ(line->snoozeButton()->geometry().right() + 1, 404 - 22);
    EXPECT_EQ(line->editButton()->x(), 55);
}

TEST_F(CardReminderLineTest, TheTextAndSnoozeOpenTheEditorAndRemoveRemoves) {
    // An hour past its time, the reminder is due, so the snooze and remove buttons are on show to
    // be clicked.
    line->display(TodoReminder{QUuid::createUuid(), at(8, 0, 0)}, at(9, 0, 0));
    EXPECT_EQ(line->objectName(), QStringLiteral("reminder-metadata-") + uuidString(id));
    EXPECT_EQ(line->removeButton()->objectName(), QStringLiteral("reminder-remove-inline-") + uuidString(id));
    EXPECT_EQ(line->removeButton()->text(), QStringLiteral("移除提醒"));
    EXPECT_EQ(line->snoozeButton()->text(), QStringLiteral("稍后提醒"));
    EXPECT_EQ(line->editButton()->toolTip(), QStringLiteral("编辑提醒"));

    QTest::mouseClick(line->editButton(), Qt::LeftButton);
    QTest::mouseClick(line->snoozeButton(), Qt::LeftButton);
    QTest::mouseClick(line->removeButton(), Qt::LeftButton);
    // The text and the snooze button share the edit callback, which makes two edits from three
    // clicks.
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(removals, 1);

    // The counters are not reset, so unchanged totals mean that the clicks in sort mode asked for
    // nothing.
    line->setSorting(true);
    QTest::mouseClick(line->editButton(), Qt::LeftButton);
    QTest::mouseClick(line->removeButton(), Qt::LeftButton);
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(removals, 1);
}

}  // namespace
