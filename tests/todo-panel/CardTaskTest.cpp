// A task card in the list: its order, completion (asking first while its timer runs),
// sort mode, the reminder highlight and the separator, the grip's move actions, and the
// list's scrolling when a timer starts or a reminder asks to reveal a to-do.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QScrollArea>
#include <QScrollBar>

#include "ListFixture.h"
#include <QFontMetricsF>
#include <QPushButton>
#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoCurrentDisplayIcon.h"
#include "todo-panel/card/TodoIconButton.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/card/TodoSortGrip.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/card/TodoTitleView.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/scrollbars/OverlayScrollbars.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

class CardTaskTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        a = add(QStringLiteral("Alpha"));
        b = add(QStringLiteral("Beta"));
        c = add(QStringLiteral("Gamma"));
        settle();
    }

    QList<QUuid> shownOrder() const {
        QList<QUuid> ids;
        for (TodoTaskCard* card : list.page->cards()) ids.append(card->item().id);
        return ids;
    }

    QUuid a, b, c;
};

TEST_F(CardTaskTest, TheToDoTheMenuBarShowsComesFirst) {
    store->select(c);
    settle();
    EXPECT_EQ(shownOrder(), (QList<QUuid>{c, a, b}));
    EXPECT_TRUE(list.page->card(c)->title()->content().prominent);
    store->hideMenuBarTitle();
    settle();
    EXPECT_EQ(shownOrder(), (QList<QUuid>{a, b, c}));
    EXPECT_FALSE(list.page->card(c)->title()->content().prominent);
    EXPECT_TRUE(list.page->card(c)->title()->content().selected);
    EXPECT_TRUE(list.page->card(c)->title()->content().iconConcealed);  // keeps its room, not drawn
    EXPECT_TRUE(list.page->card(c)->title()->icon()->isConcealed());
    EXPECT_TRUE(list.page->card(c)->title()->icon()->accessibleName().isEmpty());
    store->select(c);
    settle();
    EXPECT_EQ(list.page->card(c)->title()->icon()->accessibleName(), QStringLiteral("当前显示"));
}

// The marker of the to-do shown in the menu bar is named in the panel's language, also
// when the language changes while the row itself stays as it is (as when the app starts
// in Chinese and then reads an English setting).
TEST_F(CardTaskTest, TheMenuBarMarkerIsNamedInThePanelsLanguageAfterEachChange) {
    StyleSettings settings;
    settings.setEnglish(false);
    PanelHost host(settings, view.get());
    store->select(c);
    settle();
    TodoCurrentDisplayIcon* marker = list.page->card(c)->title()->icon();
    EXPECT_EQ(marker->accessibleName(), QStringLiteral("当前显示"));
    settings.setEnglish(true);
    settle();
    EXPECT_EQ(list.page->card(c)->title()->icon(), marker);  // the same row, not rebuilt
    EXPECT_EQ(marker->accessibleName(), QStringLiteral("Shown in the menu bar"));
    settings.setEnglish(false);
    settle();
    EXPECT_EQ(marker->accessibleName(), QStringLiteral("当前显示"));
    view->setParent(nullptr);  // the fixture owns the view
}

TEST_F(CardTaskTest, TheCircleCompletesAtOnceUnlessTheToDosTimerRuns) {
    click(list.page->card(b)->circle());
    settle();
    EXPECT_EQ(store->snapshot().activeIndex(b), -1);
    EXPECT_EQ(stored().archived.first().id, b);
    EXPECT_GT(transitions, 0);  // inside the panel's content transition

    store->start(c, ClockMode::stopwatch, std::nullopt, time.now());
    settle();
    click(list.page->card(c)->circle());
    settle();
    EXPECT_EQ(controller->state().pending, PendingAction::complete(c));
    EXPECT_NE(store->snapshot().activeIndex(c), -1);
}

// The question asked before a timed to-do is completed: its buttons are the kit's
// capsules, and the long "完成并结束计时" stays clear of the capsule's rounded ends.
TEST_F(CardTaskTest, TheTimedCompletionQuestionFitsItsTextsInItsCapsules) {
    store->start(c, ClockMode::stopwatch, std::nullopt, time.now());
    settle();
    click(list.page->card(c)->circle());
    settle();
    auto* card = view->findChild<TodoQuestionCard*>();
    ASSERT_NE(card, nullptr);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(card->confirmButton()),
                                    static_cast<QAbstractButton*>(card->cancelButton())}) {
        const double text = QFontMetricsF(button->font()).horizontalAdvance(button->text());
        EXPECT_EQ(button->size(), QSize(114, 32)) << button->text().toStdString();
        EXPECT_GE(button->width(), text + button->height() / 2) << button->text().toStdString();
    }
    EXPECT_EQ(card->confirmButton()->text(), QStringLiteral("完成并结束计时"));
    // Side by side, inside the card, the confirmation on the right.
    EXPECT_LE(card->cancelButton()->geometry().right(), card->confirmButton()->geometry().left());
    EXPECT_TRUE(card->cardRect().contains(QRectF(card->confirmButton()->geometry())));
    EXPECT_TRUE(card->cardRect().contains(QRectF(card->cancelButton()->geometry())));
}

TEST_F(CardTaskTest, SortModeSwapsTheCircleForAGripAndQuietsTheControls) {
    addSubtask(a, QStringLiteral("sub"));
    store->select(a);
    controller->startSorting();
    settle();
    TodoTaskCard* current = list.page->card(a);
    TodoTaskCard* other = list.page->card(b);
    EXPECT_TRUE(current->grip()->isVisible());
    EXPECT_FALSE(current->circle()->isVisible());
    EXPECT_EQ(current->grip()->toolTip(), QStringLiteral("菜单栏显示期间保持置顶"));
    EXPECT_EQ(other->grip()->toolTip(), QStringLiteral("拖拽排序；松开后保存，Esc 取消"));
    EXPECT_FALSE(current->expandButton()->isEnabled());
    EXPECT_FALSE(current->addSubtaskButton()->isEnabled());
    EXPECT_TRUE(current->menu()->button()->testAttribute(Qt::WA_TransparentForMouseEvents));
    click(other->title());
    settle();
    EXPECT_FALSE(controller->state().draft.has_value());
}

TEST_F(CardTaskTest, TheGripsMoveActionsReorderThroughTheStore) {
    controller->startSorting();
    settle();
    TodoSortGrip* grip = list.page->card(b)->grip();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(grip);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_EQ(accessible->actionInterface()->actionNames(), (QStringList{QStringLiteral("上移"), QStringLiteral("下移")}));
    accessible->actionInterface()->doAction(QStringLiteral("下移"));
    settle();
    EXPECT_EQ(store->snapshot().active[2].id, b);
    accessible->actionInterface()->doAction(QStringLiteral("上移"));
    settle();
    EXPECT_EQ(store->snapshot().active[1].id, b);
}

TEST_F(CardTaskTest, TheSeparatorAndTheHighlightBelongToTheirCards) {
    store->setReminder(c, time.now().addingSeconds(3600), time.now());
    store->select(a);
    settle();
    EXPECT_GT(list.page->card(a)->layout().separatorTop, 0);
    EXPECT_EQ(list.page->card(b)->layout().separatorTop, 0);

    store->locateReminder(c, time.now());
    settle();
    EXPECT_TRUE(list.page->card(c)->isHighlighted());
    EXPECT_FALSE(list.page->card(a)->isHighlighted());
    ASSERT_NE(list.page->card(c)->reminderLine(), nullptr);
    EXPECT_TRUE(list.page->card(c)->reminderLine()->isVisible());
}

TEST_F(CardTaskTest, AStartedTimerScrollsToTheTopAndARevealCentresItsCard) {
    for (int i = 0; i < 14; ++i) add(QStringLiteral("Item %1").arg(i));
    sizing.setMaximumHeight(400);
    view->resize(PopoverView::kWidth, 400);
    settle();
    ASSERT_TRUE(list.page->scrollingEnabled());
    QScrollBar* bar = list.page->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // The bar floats over the cards: the list keeps its whole width.
    EXPECT_TRUE(OverlayScrollbars::isOverlay(*bar));
    EXPECT_EQ(list.page->scrollArea()->viewport()->width(), list.page->scrollArea()->width());

    const QUuid middle = store->snapshot().active[9].id;  // far enough down to be centred
    store->locateReminder(middle, time.now());
    settle();
    EXPECT_GT(bar->value(), 0);
    EXPECT_NEAR(list.page->cardFrame(middle).center().y(), list.page->viewportFrame().center().y(), 1);

    const QUuid last = store->snapshot().active.last().id;
    bar->setValue(bar->maximum());
    store->start(last, ClockMode::stopwatch, std::nullopt, time.now());
    settle();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(list.page->cards().first()->item().id, last);
}

TEST_F(CardTaskTest, DragPresentationMovesAndHidesCardsUntilCleared) {
    const int resting = list.page->card(b)->y();
    list.page->setCardOffset(b, 30);
    list.page->setHiddenCard(c);
    add(QStringLiteral("Delta"));  // a redraw keeps what the drag asked for
    settle();
    EXPECT_EQ(list.page->card(b)->y(), resting + 30);
    EXPECT_FALSE(list.page->card(c)->isVisible());
    list.page->clearDragPresentation();
    EXPECT_EQ(list.page->card(b)->y(), resting);
    EXPECT_TRUE(list.page->card(c)->isVisible());
}

}  // namespace
