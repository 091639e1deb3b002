// The to-do panel installed in the application delegate through the entry point's
// factory: the frame in the to-do panel window, the opening height for the store's
// state, a start intent reaching the store, heights following the content, Escape,
// reduced motion, the callbacks' delegate operations, and the reminder line and editor.
#include <QAccessible>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <limits>

#include "FakeTextMeasure.h"
#include "platform/motion/FakeReducedMotion.h"
#include "reminders/draft/TodoReminderText.h"
#include "reminders/editor/TodoReminderPopover.h"
#include "tests/shell/AppTestSupport.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelController.h"
#include "todo-panel/frame/TodoPanelHeader.h"
#include "todo-panel/frame/TodoPanelInstall.h"
#include "todo-panel/frame/TodoPanelShellLink.h"
#include "todo-panel/card/TodoPlainButton.h"
#include "todo-panel/card/TodoReminderLine.h"
#include "todo-panel/card/TodoSortGrip.h"
#include "todo-panel/card/TodoTaskCard.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "ui-kit/panel/PanelHost.h"

namespace quillon::testing {
namespace {

// The tests launch the whole application around one to-do panel and then read the result from
// three sides: the widgets under the panel window, the app's store and the recorded log. A test
// that needs existing to-dos calls seed before launchWithPanel, because the app reads its store at
// launch. Helper calls that queue work are followed by settle, so the checks see the finished
// state.
class InstallTodoPanelTest : public AppTest {
protected:
    // Launches with the to-do panel module's factory, as the entry point does.
    void launchWithPanel() {
        AppServices withPanel = services({QStringLiteral("quillon-todo")});
        // The factory has to be in place before the next line, which moves the services into the
        // app.
        withPanel.makeTodoPanelView = todoPanelViewFactory(&motion, measure);
        app = std::make_unique<QuillonTodoApp>(std::move(withPanel));
        app->startRunning();
        settle();
    }

    // To-dos written to the data folder's database before the app starts.
    void seed(const QStringList& titles) {
        // mkpath also succeeds when the folder is already there.
        QDir().mkpath(dataFolder());
        // This store lives only until seed returns, so it has let go of the database file before
        // the app opens the same one.
        AppStore seeded(dataFolder() + QStringLiteral("/tasks.sqlite"), false, *log, time, time);
        // A failed assertion here leaves seed alone; the calling test runs on with fewer to-dos.
        for (const QString& title : titles) ASSERT_TRUE(seeded.add(title));
    }

    // Looks the frame up by type and object name on each call and gives null when the window holds
    // none, so one test checks the result before using it.
    PopoverView* view() { return todoPanel().window()->findChild<PopoverView*>(QStringLiteral("todo-panel")); }
    void clickTodo() { item(SettingsModule::todo)->fakeButton()->click(); }

    // Handed to the factory by address, so a change a test makes after launch still reaches the
    // running panel.
    FakeReducedMotion motion;
    FakeTextMeasure measure;
};

TEST_F(InstallTodoPanelTest, TheTodoPanelHostsTheFrameOnTheDelegatesStore) {
    launchWithPanel();
    auto* host = qobject_cast<PanelHost*>(todoPanel().content());
    ASSERT_NE(host, nullptr);
    PopoverView* frame = view();
    ASSERT_NE(frame, nullptr);
    // Addresses are compared, not contents: the panel has to work on the app's own store and
    // sizing. A second store with equal contents would pass a comparison by value and then drift
    // apart with the first edit.
    EXPECT_EQ(&frame->controller().store(), &app->store());
    EXPECT_EQ(&frame->controller().sizing(), &app->todoSizing());
    ASSERT_NE(frame->header(), nullptr);
    // An empty list: the first-task screen's slot, not the list.
    EXPECT_TRUE(frame->controller().showsFirstTaskEmptyState());

    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->header()->isVisible());
}

TEST_F(InstallTodoPanelTest, LaunchOpensAtTheHeightTheStoresStateNeeds) {
    seed({QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")});
    launchWithPanel();
    // The largest double as the limit means no limit, so this is the full height the three to-dos
    // ask for. The sizing keeps that figure as its natural height, while the app's height is cut
    // to the maximum: a need of 700 under a maximum of 600 would open at 600.
    const double expected = todoPanelInitialHeight(app->store(), std::numeric_limits<double>::max());
    // Not the sizing's default: three to-dos need more than the empty panel.
    EXPECT_NE(expected, 352.0);
    EXPECT_DOUBLE_EQ(app->todoSizing().naturalHeight(), expected);
    EXPECT_DOUBLE_EQ(app->todoHeight(), std::min(expected, app->todoSizing().maximumHeight()));
    EXPECT_EQ(todoPanel().contentSize(), QSizeF(404, app->todoHeight()));
}

TEST_F(InstallTodoPanelTest, AStartThroughThePanelRunsATimerInTheStore) {
    seed({QStringLiteral("写周报")});
    launchWithPanel();
    clickTodo();
    // Only one to-do was seeded, so the first active one is the one meant.
    const QUuid id = app->store().snapshot().active.first().id;
    // The intent goes to the controller and the outcome is read from the store, so the test covers
    // the link between them. Starting the timer on the store directly would prove nothing about
    // the panel.
    view()->controller().requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    settle();
    const std::optional<ClockSession> session = app->store().snapshot().session;
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->itemID, id);
    EXPECT_EQ(session->mode, ClockMode::stopwatch);
    EXPECT_EQ(session->phase, ClockPhase::running);
}

TEST_F(InstallTodoPanelTest, TheOpenPanelFollowsTheHeightsTheViewReports) {
    launchWithPanel();
    // Both limits are raised well above what six more to-dos need. With a lower maximum the height
    // would be cut, and the later check that it equals the natural height would fail.
    app->todoSizing().setMaximumHeight(5000);
    todoPanel().maximum = 5000;
    clickTodo();
    // Taken once the panel is open, so the growth measured below comes from the added to-dos and
    // not from opening.
    const double before = app->todoHeight();
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(app->store().add(QStringLiteral("待办 %1").arg(i)));
    settle();
    const double after = app->todoHeight();
    EXPECT_GT(after, before);
    EXPECT_DOUBLE_EQ(after, app->todoSizing().naturalHeight());
    // Reported through the delegate: the window's content follows, either at once or as
    // a content-change resize.
    const QSizeF expected(404, after);
    // The emptiness test has to come first, as back() on an empty list is undefined.
    const bool resized = !todoPanel().contentResizes.empty() && todoPanel().contentResizes.back().first == expected;
    EXPECT_TRUE(todoPanel().contentSize() == expected || resized);
}

TEST_F(InstallTodoPanelTest, EscapeWithNothingOpenClosesThePanel) {
    launchWithPanel();
    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes straight to the view, so the result does not depend on which widget has the
    // keyboard focus.
    QApplication::sendEvent(view(), &escape);
    settle();
    EXPECT_FALSE(todoPanel().isVisible());
    // The whole list is compared: exactly one close is logged, and a second one would fail here
    // even with the same reason.
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("dismissed")});
    EXPECT_FALSE(app->isMonitoringOutsideClicks());
}

TEST_F(InstallTodoPanelTest, ThePanelFollowsTheDesktopsReducedMotion) {
    launchWithPanel();
    TodoPanelController& controller = view()->controller();
    EXPECT_FALSE(controller.reduceMotion());
    motion.set(true);
    // No settle between the change and this check: the new setting has to arrive within the call
    // to set.
    EXPECT_TRUE(controller.reduceMotion());
}

TEST_F(InstallTodoPanelTest, TheCallbacksOperationsActOnTheTodoPanelWindow) {
    launchWithPanel();
    clickTodo();
    ASSERT_TRUE(todoPanel().isVisible());

    // Each operation gets its own height, 300 here and 330 below, so a size left over from the
    // step before cannot pass for a fresh one.
    app->setTodoHeight(300);
    app->applyPanelSize(SettingsModule::todo);
    EXPECT_EQ(todoPanel().contentSize(), QSizeF(404, 300));

    app->setTodoHeight(330);
    app->resizeTodoPanelForContentChange(true);
    ASSERT_FALSE(todoPanel().contentResizes.empty());
    // The flag passed to the resize call is recorded with the size, so both have to come through
    // unchanged.
    EXPECT_EQ(todoPanel().contentResizes.back(), std::make_pair(QSizeF(404, 330), true));

    app->setTodoContentMotionReduced(true);
    EXPECT_TRUE(todoPanel().motionReduced);

    app->closeTodoPanel();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("dismissed")});
}

TEST_F(InstallTodoPanelTest, TheReminderLineShowsTheReminderAndOpensItsEditor) {
    // 3 * 3600 is 10800 seconds, three hours after the fake clock's present, so the reminder still
    // lies ahead when the panel opens.
    const Date reminder = time.now().addingSeconds(3 * 3600);
    seed({QStringLiteral("写周报")});
    {
        // The inner block closes this second store before the launch, as seed did with its own.
        AppStore seeded(dataFolder() + QStringLiteral("/tasks.sqlite"), false, *log, time, time);
        ASSERT_TRUE(seeded.setReminder(seeded.snapshot().active.first().id, reminder, time.now()));
    }
    launchWithPanel();
    clickTodo();
    settle();
    const TodoItem item = app->store().snapshot().active.first();
    auto* line = view()->findChild<TodoReminderLine*>();
    ASSERT_NE(line, nullptr);
    // The expected text is worked out with the store's own clock. That clock is fake, so the
    // wording cannot change between drawing the line and checking it.
    EXPECT_EQ(line->editButton()->text(), TodoReminderText::metadata(*item.reminder, app->store().clock().now()));

    QTest::mouseClick(line->editButton(), Qt::LeftButton);
    settle();
    // Searched from the window and not from the view, so the editor is found wherever in the
    // window it is attached.
    auto* editor = todoPanel().window()->findChild<TodoReminderPopover*>(QStringLiteral("todo-reminder-popover"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->model().item().id, item.id);
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    // Escape was sent to the editor, and the controller's state has to clear with it; hiding the
    // widget alone would not be enough.
    EXPECT_FALSE(view()->controller().state().reminderEditor);
}

// A screen reader may keep the grip it met in sort mode and press its move actions after
// a question came up: behind the delete and timer questions they move nothing, and once
// the question is answered the same grip moves its to-do again.
TEST_F(InstallTodoPanelTest, AGripMetBeforeAQuestionMovesNothingBehindIt) {
    seed({QStringLiteral("写周报"), QStringLiteral("买菜"), QStringLiteral("回邮件")});
    launchWithPanel();
    clickTodo();
    settle();
    // Reads the store afresh on each call, so comparing two results shows whether anything moved
    // in between.
    const auto order = [this] {
        QList<QUuid> ids;
        for (const TodoItem& item : app->store().snapshot().active) ids.append(item.id);
        return ids;
    };
    const QList<QUuid> before = order();
    // A timer has to be running before the loop, since the second question asks about ending it.
    view()->controller().requestTimer(TodoTimerIntent::start(before[0], ClockMode::stopwatch, std::nullopt));
    settle();
    ASSERT_TRUE(app->store().snapshot().session);
    view()->controller().startSorting();
    settle();
    ASSERT_TRUE(view()->controller().state().isSorting);

    // A QPointer turns null when its widget is destroyed. The test relies on this to notice cards
    // being rebuilt while the accessibility node is still held.
    QPointer<TodoSortGrip> grip;
    for (TodoTaskCard* card : view()->findChildren<TodoTaskCard*>()) {
        // The middle to-do is chosen because it has a neighbour below. On the last one, moving
        // down would change nothing even with no question open.
        if (card->item().id == before[1]) grip = card->grip();
    }
    ASSERT_TRUE(grip);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(grip.data());
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    const QString moveDown = QStringLiteral("下移");
    ASSERT_TRUE(node->actionInterface()->actionNames().contains(moveDown));

    struct Question {
        const char* name;
        std::function<void()> ask;
    };
    const Question questions[] = {
        {"delete", [&] { view()->controller().setPending(PendingAction::deleteItem(before[2])); }},
        {"end the timer", [&] { view()->controller().requestTimer(TodoTimerIntent::stop()); }},
    };
    for (const Question& question : questions) {
        SCOPED_TRACE(question.name);
        question.ask();
        settle();
        // The two questions appear in different places, so either one counts.
        ASSERT_TRUE(view()->confirmationLayer() || view()->timerQuestion()) << "no question on screen";
        // The node belongs to the grip, so the grip is checked before the node is used again; a
        // node whose widget is gone must not be called.
        ASSERT_TRUE(grip) << "the grip the screen reader holds is gone";
        node->actionInterface()->doAction(moveDown);
        settle();
        EXPECT_EQ(order(), before) << "a to-do moved behind the question";
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape cancels the question without carrying it out, which leaves all three to-dos and
        // the timer in place for the next round.
        QApplication::sendEvent(view(), &escape);
        settle();
        ASSERT_FALSE(view()->confirmationLayer() || view()->timerQuestion()) << "the question is still open";
    }
    EXPECT_TRUE(app->store().snapshot().session) << "nothing was answered but cancelled";

    ASSERT_TRUE(grip);
    node->actionInterface()->doAction(moveDown);
    settle();
    // With the to-dos as A, B, C, moving B down once gives A, C, B. The node is the one fetched
    // before the questions, so the move also shows that it still works.
    EXPECT_EQ(order(), (QList<QUuid>{before[0], before[2], before[1]}));
}

}  // namespace
}  // namespace quillon::testing
