// The to-do panel opens the reminder editor from a to-do's menu and from its reminder
// line, as a popup under the to-do's menu button, and forgets it when the editor
// closes, when the popup ends, on Escape, when the panel hides and when a reminder is
// revealed. Saving goes through the panel's real store into the database.
#include <QLabel>
#include <QTest>

#include "ListFixture.h"
#include "reminders/draft/TodoReminderText.h"
#include "reminders/editor/ReminderEditorButtons.h"
#include "reminders/editor/ReminderTimePicker.h"
#include "reminders/editor/TodoReminderCalendarPage.h"
#include "reminders/editor/TodoReminderDurationSlider.h"
#include "reminders/editor/TodoReminderPopover.h"
#include "reminders/editor/TodoReminderQuickPage.h"
#include "todo-panel/card/TodoItemMenu.h"
#include "todo-panel/card/TodoPlainButton.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/reminder/TodoReminderEditorHost.h"
#include "tests/support/TimeZoneData.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/VisualStyle.h"

using namespace quillon;
using namespace quillon::listtest;

namespace {

// Each test opens the editor through a menu command, the reminder line or the controller, lets the
// panel react with settle(), and then compares up to three places that must agree: the popup held
// by host, the reminderEditor state of the controller and the reminder in the stored snapshot. The
// helpers all work on the to-do named by id and look it up afresh on each call. Time comes from
// the fixture's clock, so expected reminder minutes can be written as fixed values.
class ReminderEditorPanelTest : public ListTest {
protected:
    // Set in SetUp; the tests only read through it and never delete it.
    TodoReminderEditorHost* host = nullptr;
    // The to-do that card() and storedReminder() act on. A test may point it at another to-do, and
    // the helpers follow.
    QUuid id;

    void SetUp() override {
        // Reminders are set and shown in local time.
        ASSERT_TRUE(quillon::test::knowsSystemTimeZone());
        // Comes before the lines below because they dereference the fixture's view and list.page.
        ListTest::SetUp();
        host = installTodoReminderEditor(*view, *list.page, time);
        id = add(QStringLiteral("写周报"));
        settle();
    }

    TodoTaskCard* card() { return list.page->card(id); }
    TodoReminderPopover* editor() { return host->editor(); }

    // Performs the command directly, without showing the menu. The settle() matters: editor() is
    // read right after this returns.
    void chooseMenuReminder() {
        card()->menu()->perform(TodoItemMenuCommand::editReminder);
        settle();
    }

    // Gives no value both when the to-do is not among the active ones and when it has no reminder,
    // so an empty result alone does not tell the two apart.
    std::optional<TodoReminder> storedReminder() {
        const TodoSnapshot snapshot = stored();
        const qsizetype index = snapshot.activeIndex(id);
        return index < 0 ? std::nullopt : snapshot.active[index].reminder;
    }
};

TEST_F(ReminderEditorPanelTest, TheMenuOpensAnEditorUnderTheMenuButtonAndSavingStoresTheMinute) {
    // The odd 30 seconds show that the stored time is cut to the minute: 10:00:30 plus 11 minutes
    // is 10:11:30, yet 10:11:00 is expected below.
    time.advance(30);  // 10:00:30
    chooseMenuReminder();
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(editor()->isVisible());
    EXPECT_TRUE(editor()->windowFlags().testFlag(Qt::Popup));
    EXPECT_EQ(editor()->model().item().id, id);
    EXPECT_EQ(editor()->quickPage()->titleLabel()->text(), QStringLiteral("添加提醒"));
    const QWidget* button = card()->menu()->button();
    // The middle of the button's bottom edge in global coordinates, the same space as the popup
    // window's geometry. The tolerance of 2 leaves room for integer rounding of centres.
    const QPoint under = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    EXPECT_GE(editor()->geometry().top(), under.y());
    EXPECT_NEAR(editor()->geometry().center().x(), under.x(), 2);

    QTest::keyClick(editor()->quickPage()->slider(), Qt::Key_Right);  // 11 minutes
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(controller->state().reminderEditor);
    EXPECT_EQ(editor(), nullptr);
    ASSERT_TRUE(storedReminder());
    EXPECT_EQ(storedReminder()->date, Date::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(10, 11))));
}

TEST_F(ReminderEditorPanelTest, ForTheLastToDoAtTheScreensRightEdgeTheEditorStaysInsideTheAvailableArea) {
    for (int index = 0; index < 6; ++index) add(QStringLiteral("待办 %1").arg(index));
    id = add(QStringLiteral("最后一项"));
    // The panel hangs at the right edge, its last to-do low on the screen.
    view->resize(PopoverView::kWidth, 460);
    const QRect available = view->screen()->availableGeometry();
    // QRect::right() is the last column inside the rectangle, hence the + 1. With columns 0 to
    // 1919 and a frame 400 wide, x becomes 1520 and the panel ends exactly on 1919.
    view->move(available.right() + 1 - view->frameGeometry().width(), available.top() + 40);
    settle();
    chooseMenuReminder();
    ASSERT_NE(editor(), nullptr);
    const QWidget* button = card()->menu()->button();
    const QPoint buttonCentre = button->mapToGlobal(button->rect().center());
    // A precondition: if the centred editor fitted anyway, the checks below would pass without it
    // ever being shifted.
    ASSERT_GT(buttonCentre.x() + editor()->width() / 2, available.right()) << "centred under the button it would overflow";

    // As far from the screen's edges as the panels keep, so its own edges show.
    const int margin = TodoReminderEditorHost::kScreenMargin;
    const QRect area = available.adjusted(margin, margin, -margin, -margin);
    // Reads the geometry on each call, so the same check serves again after the page changes.
    const auto inside = [&] { return area.contains(editor()->frameGeometry()); };
    EXPECT_TRUE(inside());
    // Equality, not just containment: the editor is moved left only as far as the margin demands.
    EXPECT_EQ(available.right() - editor()->frameGeometry().right(), margin);
    // A hairline border draws its edge, as the task menu has one.
    const QImage picture = editor()->grab().toImage();
    const QRgb surface = PanelSurfaceColor::resolved(PanelEnvironment::of(editor()).scheme).rgb();
    // The grabbed image is in device pixels, so offsets given in logical pixels are scaled; at a
    // ratio of 2, an inset of 4 is pixel 8.
    const int dpr = int(picture.devicePixelRatio());
    EXPECT_NE(picture.pixel(picture.width() - 1, picture.height() / 2), surface);
    EXPECT_NE(picture.pixel(0, picture.height() / 2), surface);
    EXPECT_EQ(picture.pixel(4 * dpr, picture.height() - 4 * dpr), surface);
    // The taller calendar page too.
    QTest::mouseClick(editor()->quickPage()->customDateRow(), Qt::LeftButton);
    settle();
    // Without this, the check below could pass on the quick page again.
    ASSERT_TRUE(editor()->model().draft().showingCalendar);
    EXPECT_TRUE(inside());
}

TEST_F(ReminderEditorPanelTest, TheReminderLineOpensTheEditorAtTheRemindersDate) {
    // A day after the fixture's clock, so the reminder is still ahead when the editor opens.
    const Date ahead = Date::fromDateTime(QDateTime(QDate(2026, 3, 6), QTime(8, 30)));
    ASSERT_TRUE(store->setReminder(id, ahead, time.now()));
    settle();
    ASSERT_TRUE(card()->reminderLine()->isVisible());
    QTest::mouseClick(card()->reminderLine()->editButton(), Qt::LeftButton);
    settle();
    ASSERT_NE(editor(), nullptr);
    TodoReminderCalendarPage* calendar = editor()->calendarPage();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->timePicker()->time(), QTime(8, 30));
    EXPECT_EQ(editor()->saveButton()->text(), QStringLiteral("保存"));

    calendar->timePicker()->setTime(QTime(9, 45));
    // The key goes to the popover itself, so saving must work without the save button being
    // pressed.
    QTest::keyClick(editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(storedReminder()->date, Date::fromDateTime(QDateTime(QDate(2026, 3, 6), QTime(9, 45))));
}

TEST_F(ReminderEditorPanelTest, EveryOpeningStartsFresh) {
    chooseMenuReminder();
    TodoReminderPopover* first = editor();
    QTest::keyClick(first->quickPage()->slider(), Qt::Key_Right);
    // Moves the draft off its starting 10 minutes, so that finding 10 again after the second
    // opening proves the change was dropped.
    EXPECT_EQ(first->model().draft().minutes(), 11);
    chooseMenuReminder();  // a new token
    ASSERT_NE(editor(), nullptr);
    EXPECT_NE(editor(), first);
    EXPECT_EQ(editor()->model().draft().minutes(), 10);
}

TEST_F(ReminderEditorPanelTest, EveryWayOfClosingForgetsTheEditor) {
    struct Way {
        const char* name;
        std::function<void()> close;
    };
    // The lambdas call editor() when they run, so each one acts on the popup opened in its own
    // round of the loop.
    const Way ways[] = {
        {"cancel", [this] { QTest::mouseClick(editor()->cancelButton(), Qt::LeftButton); }},
        {"escape in the editor", [this] { QTest::keyClick(editor(), Qt::Key_Escape); }},
        {"the popup ends", [this] { editor()->close(); }},
        {"escape in the panel", [this] { controller->handleEscape(); }},
        {"the panel hides", [this] { controller->disappeared(); }},
        {"a reminder is revealed", [this] { store->locateReminder(id, time.now()); }},
    };
    for (const Way& way : ways) {
        chooseMenuReminder();
        // A QPointer turns null if the popup is deleted, which lets the last check in the loop
        // accept either a deleted or a merely hidden editor.
        QPointer<TodoReminderPopover> shown = editor();
        ASSERT_NE(shown, nullptr) << way.name;
        way.close();
        settle();
        EXPECT_FALSE(controller->state().reminderEditor) << way.name;
        EXPECT_EQ(editor(), nullptr) << way.name;
        EXPECT_TRUE(!shown || !shown->isVisible()) << way.name;
    }
    EXPECT_FALSE(storedReminder()) << "closing saves nothing";
}

TEST_F(ReminderEditorPanelTest, AnEditorForAToDoThatIsGoneIsNotShown) {
    // A fresh random id matches no to-do. The request must also be cleared from the state, not
    // just left without a popup.
    controller->openReminderEditor(QUuid::createUuid());
    settle();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(controller->state().reminderEditor);
}

}  // namespace
