// A long list builds cards only around what is on screen and places every card where
// the height arithmetic puts it: scrolling to the end shows the last to-do exactly
// there, a card that leaves the screen is dropped and comes back as it was, an editor
// opened far down is brought into view, Tab walks on into cards built as it goes, and
// assistive technology reads every open to-do, built or not.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>

#include "ListFixture.h"
#include "platform/foundation/Uuid.h"
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/card/TodoSubtaskRow.h"
#include "todo-panel/card/TodoTitleView.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/drafts/TodoEditorRow.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "tests/support/TabWalk.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class ListVirtualRowsTest : public ListTest {
protected:
    QList<QUuid> ids;

    // `count` to-dos of one and two title lines, written to the database and opened as
    // the app starts: every third has a subtask, every fifth a reminder, all expanded.
    void fill(int count) {
        TodoSnapshot snapshot;
        for (int i = 0; i < count; ++i) {
            const QString title = i % 4 == 0 ? QStringLiteral("准备下周一项目评审会议需要的全部资料和演示 %1").arg(i)
                                             : QStringLiteral("待办 %1").arg(i);
            TodoItem item{QUuid::createUuid(), title, {}, time.now().addingSeconds(-3600 + i), {}, {}};
            if (i % 3 == 0) item.subtasks = {TodoSubitem{QUuid::createUuid(), QStringLiteral("第一步 %1").arg(i), {}}};
            if (i % 5 == 0) item.reminder = TodoReminder{QUuid::createUuid(), time.now().addingSeconds(3600 + i)};
            snapshot.active.append(item);
            ids.append(item.id);
        }
        snapshot.selectedID = ids.first();
        SQLiteRepository(database).save(snapshot);
        Preferences all;
        all.subtaskExpansion = SubtaskExpansion::all;
        open(all);
    }

    QScrollBar* bar() const { return list.page->scrollArea()->verticalScrollBar(); }

    // Every built card stands and is as tall as the arithmetic says, and shows its own
    // to-do (cards are reused for others while scrolling).
    void expectCardsOnTheirSlots() const {
        for (TodoTaskCard* card : list.page->cards()) {
            const QUuid id = card->item().id;
            const TodoItem& shown = item(id);
            const QRectF slot = list.page->cardSlot(id);
            SCOPED_TRACE(shown.title.toStdString());
            EXPECT_EQ(card->y(), int(std::lround(slot.top())));
            EXPECT_DOUBLE_EQ(card->layout().height, slot.height());
            EXPECT_EQ(card->title()->content().title, shown.title);
            EXPECT_EQ(card->circle()->label(), QStringLiteral("完成") + shown.title);
            ASSERT_NE(card->reminderLine(), nullptr);
            EXPECT_EQ(card->reminderLine()->isVisibleTo(card), shown.reminder.has_value());
            EXPECT_TRUE(card->reminderLine()->objectName().endsWith(uuidString(id)));
            QList<QUuid> rows;
            for (TodoSubtaskRow* row : card->subtaskRows()) rows.append(row->subtask().id);
            QList<QUuid> subtasks;
            if (controller->effectiveExpanded().contains(id)) {
                for (const TodoSubitem& subtask : shown.subtasks) subtasks.append(subtask.id);
            }
            EXPECT_EQ(rows, subtasks);
        }
    }

    bool inView(QWidget* widget) const {
        QWidget* viewport = list.page->scrollArea()->viewport();
        const QRect frame(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return viewport->rect().contains(frame);
    }
};

TEST_F(ListVirtualRowsTest, FiveHundredToDosBuildOnlyTheCardsAroundTheScreen) {
    fill(500);
    const qsizetype builtAtFirst = list.page->cards().size();
    EXPECT_GT(builtAtFirst, 5);
    EXPECT_LT(builtAtFirst, 40);
    EXPECT_EQ(list.page->card(ids.last()), nullptr);
    EXPECT_DOUBLE_EQ(list.page->contentHeight(), TodoPanelHeights::estimatedListContentHeight(
                                                     controller->heightInputs(), QtTodoTextMeasure::shared()));
    expectCardsOnTheirSlots();

    bar()->setValue(bar()->maximum());
    settle();
    TodoTaskCard* last = list.page->card(ids.last());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(inView(last));
    EXPECT_EQ(list.page->card(ids[1]), nullptr) << "a card far above the screen is dropped";
    EXPECT_LT(list.page->cards().size(), 40);
    expectCardsOnTheirSlots();

    // Back up with the wheel, as the user scrolls: the cards there are built and stand
    // on their slots as well.
    QWidget* viewport = list.page->scrollArea()->viewport();
    const QPointF at(200, 200);
    for (int notch = 0; notch < 40; ++notch) {
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        settle();
    }
    EXPECT_LT(bar()->value(), bar()->maximum());
    EXPECT_GT(bar()->value(), 0);
    EXPECT_LT(list.page->cards().size(), 40);
    // The visible cards cover the screen from top to bottom, without a gap.
    QList<QRect> shown;
    for (TodoTaskCard* card : list.page->cards()) {
        if (card->isVisible()) shown.append(QRect(card->mapTo(viewport, QPoint(0, 0)), card->size()));
    }
    std::sort(shown.begin(), shown.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    int covered = 0;
    for (const QRect& frame : shown) {
        if (frame.top() <= covered) covered = std::max(covered, frame.bottom() + 1);
    }
    EXPECT_GE(covered, viewport->height());
    expectCardsOnTheirSlots();
}

TEST_F(ListVirtualRowsTest, AssistiveTechnologyReadsEveryOpenToDoInOrderWhetherOrNotItsCardIsBuilt) {
    fill(200);
    QAccessibleInterface* listed = QAccessible::queryAccessibleInterface(list.page->content());
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->role(), QAccessible::List);
    ASSERT_GE(listed->childCount(), 200);
    for (int i = 0; i < 200; ++i) {
        QAccessibleInterface* row = listed->child(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->text(QAccessible::Name), item(ids[i]).title);
        EXPECT_EQ(listed->indexOfChild(row), i);
        EXPECT_EQ(row->parent(), listed);
        // Its place on screen is its slot, built or not.
        const QRectF slot = list.page->cardSlot(ids[i]);
        EXPECT_EQ(row->rect().topLeft(), list.page->content()->mapToGlobal(slot.topLeft().toPoint()));
    }
    // The item under a point on screen, built or not.
    const QPoint farPoint = list.page->content()->mapToGlobal(list.page->cardSlot(ids[150]).center().toPoint());
    EXPECT_EQ(listed->childAt(farPoint.x(), farPoint.y()), listed->child(150));
    // Under the cards: the add button.
    QAccessibleInterface* add = listed->child(200);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->object(), list.page->addButton());

    // State: the selected to-do, subtasks shown or hidden, on screen or not.
    const auto stateOf = [&](int i) { return listed->child(i)->state(); };
    EXPECT_TRUE(stateOf(0).selected);
    EXPECT_FALSE(stateOf(1).selected);
    EXPECT_TRUE(stateOf(3).expandable);
    EXPECT_TRUE(stateOf(3).expanded);
    EXPECT_FALSE(stateOf(1).expandable);
    controller->toggleExpansion(ids[3]);
    settle();
    EXPECT_TRUE(stateOf(3).collapsed);
    EXPECT_FALSE(stateOf(0).offscreen);
    ASSERT_EQ(list.page->card(ids[150]), nullptr);
    EXPECT_TRUE(stateOf(150).offscreen);

    // A built card is its item's one child; an unbuilt one has none.
    QAccessibleInterface* first = listed->child(0);
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(first->child(0)->object(), list.page->card(ids[0]));
    EXPECT_EQ(first->child(0)->parent(), first);
    EXPECT_EQ(listed->child(150)->childCount(), 0);

    // Focusing a far item brings its card into view with the keyboard on it.
    QAccessibleInterface* far = listed->child(150);
    QAccessibleActionInterface* actions = far->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    settle();
    TodoTaskCard* built = list.page->card(ids[150]);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(inView(built));
    EXPECT_TRUE(built->isAncestorOf(QApplication::focusWidget()));
    // The control that has the keyboard says so, not the item around it.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().focused);
    EXPECT_FALSE(far->state().focused);
    EXPECT_FALSE(far->state().offscreen);

    // A completed to-do leaves the list: its item is gone and the next one takes its place.
    const QAccessible::Id fifth = QAccessible::uniqueId(listed->child(5));
    store->complete(item(ids[5]));
    settle();
    EXPECT_EQ(QAccessible::accessibleInterface(fifth), nullptr);
    EXPECT_EQ(listed->child(5)->text(QAccessible::Name), item(ids[6]).title);
    EXPECT_EQ(listed->indexOfChild(listed->child(5)), 5);
    ASSERT_GE(listed->childCount(), 199);
    EXPECT_EQ(listed->child(198)->text(QAccessible::Name), item(ids[199]).title);
}

TEST_F(ListVirtualRowsTest, ACardScrolledAwayComesBackAsItWasAndTheOneWithTheDraftStays) {
    fill(120);
    controller->toggleExpansion(ids[3]);  // collapses the subtask the setting showed
    controller->beginDraft(Draft::rename(ids[2]), item(ids[2]).title, std::nullopt);
    controller->setDraftText(QStringLiteral("改过的标题"));
    settle();
    ASSERT_NE(list.page->card(ids[2]), nullptr);
    InlineTodoTitleEditor* editor = list.page->card(ids[2])->renameEditor();
    ASSERT_NE(editor, nullptr);
    const double collapsedHeight = list.page->cardSlot(ids[3]).height();

    bar()->setValue(bar()->maximum());
    settle();
    EXPECT_EQ(list.page->card(ids[3]), nullptr);
    ASSERT_NE(list.page->card(ids[2]), nullptr) << "the card with the open draft is kept";
    EXPECT_EQ(list.page->card(ids[2])->renameEditor(), editor);

    bar()->setValue(0);
    settle();
    TodoTaskCard* back = list.page->card(ids[3]);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->subtaskRows().isEmpty()) << "still collapsed";
    EXPECT_DOUBLE_EQ(back->layout().height, collapsedHeight);
    EXPECT_EQ(list.page->card(ids[2])->renameEditor(), editor);
    EXPECT_EQ(controller->state().draftText, QStringLiteral("改过的标题"));
    expectCardsOnTheirSlots();
}

TEST_F(ListVirtualRowsTest, ASubtaskEditorOpenedUnderTheLastToDoIsBroughtIntoView) {
    fill(300);
    ASSERT_EQ(bar()->value(), 0);
    controller->addSubtaskFromMenu(ids.last());
    settle();
    TodoTaskCard* last = list.page->card(ids.last());
    ASSERT_NE(last, nullptr);
    TodoEditorRow* row = last->subtaskEditorRow();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(inView(row->editor()));
    EXPECT_EQ(QApplication::focusWidget(), row->editor());
    EXPECT_EQ(last->y(), int(std::lround(list.page->cardSlot(ids.last()).top())));
}

TEST_F(ListVirtualRowsTest, AReminderRevealsAToDoFarDownTheList) {
    fill(300);
    const QUuid target = ids[280];
    ASSERT_EQ(list.page->card(target), nullptr);
    store->setReminderLocation(ReminderLocation{QUuid::createUuid(), target, time.now().addingSeconds(5)});
    settle();
    TodoTaskCard* card = list.page->card(target);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(inView(card));
}

TEST_F(ListVirtualRowsTest, TabWalksOnIntoCardsBuiltAsTheListScrolls) {
    fill(60);
    sizing.setMaximumHeight(360);
    view->resize(PopoverView::kWidth, 360);
    view->activateWindow();
    settle();
    ASSERT_EQ(list.page->card(ids[30]), nullptr);
    list.page->card(ids[0])->circle()->setFocus(Qt::TabFocusReason);

    qsizetype reached = 0;
    for (int step = 0; step < 600 && reached < 30; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
        focus = QApplication::focusWidget();
        for (TodoTaskCard* card : list.page->cards()) {
            if (!card->isAncestorOf(focus)) continue;
            const qsizetype index = ids.indexOf(card->item().id);
            EXPECT_GE(index, reached) << "Tab walks the cards in list order";
            reached = std::max(reached, index);
            EXPECT_TRUE(inView(focus)) << "the focused control is scrolled into view";
        }
    }
    EXPECT_GE(reached, 30);
    EXPECT_GT(bar()->value(), 0);
    EXPECT_LT(list.page->cards().size(), 30);
}

// The first object under `root`, in the order a screen reader walks the tree, that says it
// has the keyboard focus.
QAccessibleInterface* firstFocused(QAccessibleInterface* root) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        if (child->state().focused) return child;
        if (QAccessibleInterface* found = firstFocused(child)) return found;
    }
    return nullptr;
}

// Tab walks a card's controls one by one, and a screen reader looking for what has the
// focus finds each control itself, never the list item around them, which would read the
// same for every control of the card.
TEST_F(ListVirtualRowsTest, EachControlOfACardIsReadAsItselfWhileItHasTheKeyboard) {
    fill(3);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    TodoTaskCard* card = list.page->card(ids[0]);
    ASSERT_NE(card, nullptr);
    card->circle()->setFocus(Qt::TabFocusReason);
    settle();
    QAccessibleInterface* listed = QAccessible::queryAccessibleInterface(list.page->content());
    ASSERT_NE(listed, nullptr);
    QStringList heard;
    for (int stop = 0; stop < 8 && card->isAncestorOf(QApplication::focusWidget()); ++stop) {
        QWidget* focus = QApplication::focusWidget();
        QAccessibleInterface* found = firstFocused(listed);
        ASSERT_NE(found, nullptr) << "stop " << stop;
        EXPECT_EQ(found->object(), focus) << "stop " << stop << " is read as " << found->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(listed->child(0)->state().focused) << "stop " << stop;
        heard << found->text(QAccessible::Name);
        QTest::keyClick(focus, Qt::Key_Tab);
        settle();
    }
    ASSERT_GE(heard.size(), 2) << "a card has more than one control";
    for (qsizetype i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << heard.join(QLatin1Char('|')).toStdString();
}

// From the panel as it opens, Tab walks the header's buttons, then the cards' controls and
// the add button, and round again: every stop is a control a screen reader can name; the
// list's scrolling container is never one.
TEST_F(ListVirtualRowsTest, EveryTabStopHasAName) {
    fill(3);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->setFocus(Qt::OtherFocusReason);
    settle();
    const std::vector<test::TabStop> stops = test::walkTabs(view.get(), 40);
    EXPECT_EQ(test::unnamedStops(stops), QString()) << test::describeStops(stops).toStdString();
    for (const test::TabStop& stop : stops) {
        EXPECT_NE(stop.widget, list.page->scrollArea()) << "the list's container is a stop";
        EXPECT_NE(stop.widget, list.page->scrollArea()->viewport());
    }
}

}  // namespace
