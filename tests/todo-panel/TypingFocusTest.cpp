// Typing as a user does: every key goes to whichever widget has the keyboard at that
// moment. After Return saves a new to-do or subtask, the next words must not land on
// a control that acts on Space or Return (a completion circle, a tick box, a glyph
// button): those take the keyboard only by Tab.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "ListFixture.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoEditorRow.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class TypingFocusTest : public ListTest {
protected:
    // Each character goes to the focused widget as a press and a release, "\n" as Return.
    void typeAsUser(const QString& text) {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            if (!target) target = view.get();
            if (c == QLatin1Char('\n')) {
                QTest::keyClick(target, Qt::Key_Return);
            } else {
                QTest::keyClick(target, c.toLatin1());
            }
            settle();
        }
    }

    static const TodoItem* find(const QList<TodoItem>& items, const QString& title) {
        for (const TodoItem& item : items) {
            if (item.title == title) return &item;
        }
        return nullptr;
    }

    // The keyboard is nowhere that a Space or Return would press.
    static void expectNoButtonFocused() {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(qobject_cast<QAbstractButton*>(focus), nullptr)
            << "focus on " << (focus ? focus->metaObject()->className() : "nothing");
    }
};

TEST_F(TypingFocusTest, TwoToDosTypedInARowKeepTheFirstOpen) {
    add(QStringLiteral("Existing"));
    settle();
    click(list.page->addButton());
    settle();
    ASSERT_NE(list.page->taskEditorRow(), nullptr);

    typeAsUser(QStringLiteral("Alpha\n"));
    expectNoButtonFocused();
    typeAsUser(QStringLiteral("Beta Gamma"));

    const TodoSnapshot saved = stored();
    const TodoItem* alpha = find(saved.active, QStringLiteral("Alpha"));
    ASSERT_NE(alpha, nullptr) << "Alpha was completed or lost";
    EXPECT_FALSE(alpha->completedAt.has_value());
    EXPECT_EQ(find(saved.archived, QStringLiteral("Alpha")), nullptr);
    EXPECT_NE(find(saved.active, QStringLiteral("Existing")), nullptr);
}

TEST_F(TypingFocusTest, TwoSubtasksTypedInARowKeepTheFirstOpen) {
    const QUuid parent = add(QStringLiteral("Trip"));
    store->select(parent);
    settle();
    TodoTaskCard* card = list.page->card(parent);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->addSubtaskButton(), nullptr);
    click(card->addSubtaskButton());
    settle();
    ASSERT_NE(card->subtaskEditorRow(), nullptr);

    typeAsUser(QStringLiteral("Pack\n"));
    expectNoButtonFocused();
    typeAsUser(QStringLiteral("Book hotel"));

    const TodoSnapshot saved = stored();
    const TodoItem* trip = find(saved.active, QStringLiteral("Trip"));
    ASSERT_NE(trip, nullptr);
    ASSERT_FALSE(trip->subtasks.isEmpty());
    EXPECT_EQ(trip->subtasks.first().title, QStringLiteral("Pack"));
    EXPECT_FALSE(trip->subtasks.first().completedAt.has_value()) << "the Space of the next word ticked it";
}

}  // namespace
