// The panel view offscreen: the questions and toasts it shows, the keys it
// answers, the header and the archive page, all driven by clicks and key presses.
#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "PanelFixture.h"
#include "pomodoro/panel/PomodoroStopReminderIcon.h"
#include "ui-kit/style/Units.h"
#include <QPainter>
#include <QPainterPath>
#include "platform/audio/FakeSound.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "todo-panel/archive/TodoArchiveContent.h"
#include "todo-panel/frame/PopoverView.h"
#include "todo-panel/frame/TodoPanelHeader.h"
#include "todo-panel/frame/TodoQuestionCard.h"
#include "todo-panel/frame/TodoTextButton.h"
#include "todo-panel/timer/TodoCountdownSetupView.h"
#include "tests/support/QuestionCoverCheck.h"
#include "tests/support/ShownContrast.h"
#include "todo-panel/timer/TodoTimerCard.h"
#include "todo-panel/timer/TodoTimerViews.h"
#include "ui-kit/controls/DurationSelector.h"
#include "ui-kit/confirmation/PanelDeletionConfirmation.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/messages/PanelInlineMessage.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/StyleSettings.h"
#include "tests/support/StrayWindows.h"
#include "ui-kit/toast/PanelFeedbackToast.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastLabel.h"

namespace quillon {
namespace {

using testing::runLaterTurns;

// The view in a panel window of its own, shown in `settings`' look. The view goes back to
// the fixture, which deletes it, when the window goes, also after a failed assertion.
struct ViewInPanel {
    // The fixture already shows the view as a window of its own, so here it is put into a host
    // inside `window` instead. The host gets the view's fixed width and the 500 of height that
    // SetUp uses, and the window is shown last, once its content is in place.
    ViewInPanel(StyleSettings& settings, PopoverView& shown) : view(&shown) {
        auto* host = new PanelHost(settings, &shown, &window);
        host->resize(PopoverView::kWidth, 500);
        window.show();
    }
    // A destructor's body runs before the members are destroyed, so the view leaves the window
    // while both still exist. Left as a child it would be deleted with the window, and the
    // fixture's unique_ptr would then delete it a second time.
    ~ViewInPanel() {
        if (view) view->setParent(nullptr);
    }
    QWidget window;
    // Turns null by itself if the view is deleted while it stands in the window; the destructor
    // then has nothing to hand back.
    QPointer<PopoverView> view;
};

class PopoverViewTest : public testing::PanelTest {
protected:
    // The base fixture is set up first because the view is built on its `panel`. If the window is
    // not exposed in time, the ASSERT at the end makes GoogleTest skip the test's body, while
    // TearDown still runs.
    void SetUp() override {
        testing::PanelTest::SetUp();
        list = new QWidget;
        list->setObjectName(QStringLiteral("list-page"));
        firstTask = new QWidget;
        view = std::make_unique<PopoverView>(*panel);
        view->setListPage(list);
        view->setFirstTaskPages(firstTask, new QWidget);
        view->resize(PopoverView::kWidth, 500);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Deletes the view while the fixture's panel, which it was built on, is still there.
    void TearDown() override { view.reset(); }

    // Escape as the user presses it: to whatever holds the keyboard focus.
    void pressKey(Qt::Key key) {
        // With no focused widget the key goes to the view itself. A key event that its receiver
        // does not accept climbs to the parent widgets, so a key pressed on a focused button can
        // still be answered further up. The tests send Return through here as well as Escape.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QTest::keyClick(target, key);
    }
    // Searches the whole view and gives null if no button has the name. Where several questions
    // follow one another use questionButton instead, since an answered card that still lingers may
    // carry the same name.
    QAbstractButton* button(const QString& name) const { return view->findChild<QAbstractButton*>(name); }
    // A button of the question on screen (an answered one may linger until deleted).
    QAbstractButton* questionButton(const QString& name) const {
        // The timer's question is looked at first, then the confirmation layer; with neither on
        // screen the result is null. Searching inside that one widget keeps a lingering card
        // elsewhere in the view from being found.
        QWidget* question = view->timerQuestion() ? static_cast<QWidget*>(view->timerQuestion()) : view->confirmationLayer();
        return question ? question->findChild<QAbstractButton*>(name) : nullptr;
    }

    // Owned here, even while a ViewInPanel has the view as a descendant of its own window.
    std::unique_ptr<PopoverView> view;
    // Made in SetUp and handed to the view at once; this pointer and `firstTask` are kept to
    // compare with currentPage().
    QWidget* list = nullptr;
    QWidget* firstTask = nullptr;
};

// Walks from the first-task page to the list, into the archive and back. The checks follow the add
// and the clicks directly, without running later turns, so the view has to change its page before
// those calls return.
TEST_F(PopoverViewTest, PagesFollowTheState) {
    EXPECT_EQ(view->currentPage(), firstTask);
    EXPECT_EQ(view->header()->plainTitle(), QStringLiteral("待办提醒"));
    add(QStringLiteral("a"));
    EXPECT_EQ(view->currentPage(), list);
    EXPECT_TRUE(list->isVisible());

    // The one to-do is still active, so the archive opens empty and shows its words. The header
    // swaps its controls with the page: the back title appears and the sort icon goes.
    QTest::mouseClick(view->header()->archiveIcon(), Qt::LeftButton);
    EXPECT_EQ(view->currentPage(), view->archivePage());
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(view->header()->backTitle()->isVisible());
    EXPECT_FALSE(view->header()->sortIcon()->isVisible());
    EXPECT_TRUE(view->emptyArchiveText()->isVisible());
    EXPECT_EQ(view->emptyArchiveText()->text(), QStringLiteral("尚无已完成的待办"));

    QTest::mouseClick(view->header()->backTitle(), Qt::LeftButton);
    EXPECT_EQ(view->currentPage(), list);
    EXPECT_FALSE(view->emptyArchiveText()->isVisible());
}

// Stacks two activities, sort mode and a deletion question over it, then presses Escape three
// times. The first press ends the question, the second ends sorting, and the third closes the
// panel.
TEST_F(PopoverViewTest, EscapeEndsActivitiesOneByOneAndClosesLast) {
    const QUuid id = add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    store->hideMenuBarTitle();
    QTest::mouseClick(view->header()->sortIcon(), Qt::LeftButton);
    ASSERT_TRUE(panel->state().isSorting);
    EXPECT_TRUE(view->header()->doneButton()->isVisible());
    panel->setPending(PendingAction::deleteItem(id));
    ASSERT_TRUE(view->confirmationLayer());

    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(panel->state().pending);
    EXPECT_FALSE(view->confirmationLayer());
    EXPECT_TRUE(panel->state().isSorting);
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(panel->state().isSorting);
    // Two presses have been spent inside the panel without asking it to close; the third has
    // nothing left to end and raises the count to 1.
    EXPECT_EQ(closes, 0);
    pressKey(Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    // Escape cancelled the deletion, so both to-dos are still there.
    EXPECT_EQ(store->snapshot().active.size(), 2);
}

// Behind each of the panel's questions a screen reader meets only the question, and
// neither a key nor an accessibility press reaches the header until it is answered;
// then all is back and the focus is where it was.
TEST_F(PopoverViewTest, BehindEveryQuestionNothingIsMetOrTakesInput) {
    const QUuid id = add(QStringLiteral("买菜"));
    add(QStringLiteral("洗衣"));
    // The questions about completing this to-do and about stopping the timer need a running
    // session. It is started before the cases are built, and the ASSERT below stops the test if it
    // did not start.
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    runLaterTurns();
    ASSERT_TRUE(store->snapshot().session);
    // Puts what the header's icons can change into one string, so that a single comparison shows
    // whether a press got through. On the list and outside sort mode it begins "0 sorting 0
    // settings ", followed by the count of times the settings were opened.
    const auto effects = [this] {
        const TodoPanelState& state = panel->state();
        return std::to_string(state.page.isArchive()) + " sorting " + std::to_string(state.isSorting) + " settings " +
               std::to_string(settingsOpened);
    };
    const auto header = [this] {
        return std::vector<QWidget*>{view->header()->archiveIcon(), view->header()->sortIcon(),
                                     view->header()->settingsIcon()};
    };
    const auto escape = [this] { pressKey(Qt::Key_Escape); };
    // Carries out deletions requested with deleteLater, which would otherwise wait for the event
    // loop. The null receiver means the posted deletions of all objects, and no other kind of
    // posted event is delivered.
    const auto settle = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    // Looked up afresh at the time of the call, because a different card is on screen in each
    // case.
    const auto question = [this] {
        return view->timerQuestion() ? static_cast<QWidget*>(view->timerQuestion()) : view->confirmationLayer();
    };
    // The lambdas hold references to `id` and to the fixture, which is fine as long as the cases
    // are used within this test.
    const std::vector<test::QuestionCoverCase> cases = {
        {"delete", QStringLiteral("删除这条待办？"), [&] { panel->setPending(PendingAction::deleteItem(id)); },
         question, header, effects, escape, settle},
        {"complete the timed to-do", QStringLiteral("完成这条待办？"),
         [&] { panel->setPending(PendingAction::complete(id)); }, question, header, effects, escape, settle},
        {"end the timer", QStringLiteral("结束本次计时？"), [&] { panel->requestTimer(TodoTimerIntent::stop()); },
         question, header, effects, escape, settle},
    };
    // The cases share one panel and run in order. Answering with Escape cancels, so the timer that
    // the second and third questions need is still running when their turn comes.
    for (const test::QuestionCoverCase& asked : cases) {
        test::expectQuestionCoversPanel(view.get(), view->header()->sortIcon(), asked);
    }
    // Two to-dos and a session after three questions show that none of the answers confirmed
    // anything.
    EXPECT_EQ(store->snapshot().active.size(), 2);
    EXPECT_TRUE(store->snapshot().session);
}

// Follows one deletion through its whole course: the question and its wording, the confirmation,
// the toast naming the to-do, and the undo that brings it back with its subtask.
TEST_F(PopoverViewTest, DeletionConfirmationThenUndoToast) {
    const QUuid id = add(QStringLiteral("买菜"));
    // The subtask and the running timer are there for the card's detail text, whose lines speak of
    // the subtasks, of the timer that will end and of the undo.
    ASSERT_TRUE(store->addSubtask(QStringLiteral("牛奶"), id));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    panel->setPending(PendingAction::deleteItem(id));
    // The kit's deletion card: 280 wide, at least 174 high, two 114 by 32 capsules.
    auto* card = view->confirmationLayer()->findChild<PanelDeletionConfirmation*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->content().title, QStringLiteral("删除这条待办？"));
    EXPECT_EQ(card->content().detail, QStringLiteral("其子任务也会删除。\n当前计时将结束。\n删除后可在提示中撤销。"));
    EXPECT_EQ(card->card()->width(), 280);
    EXPECT_GE(card->card()->height(), 174);
    ASSERT_TRUE(button(QStringLiteral("todo-delete-confirm")));
    // ASSERT in the loop, because the size is read through the pointer in the next line and a
    // missing button would crash the test instead of failing it.
    for (const QString& name : {QStringLiteral("todo-delete-cancel"), QStringLiteral("todo-delete-confirm")}) {
        ASSERT_TRUE(button(name));
        EXPECT_EQ(button(name)->size(), QSize(114, 32)) << name.toStdString();
    }

    QTest::mouseClick(button(QStringLiteral("todo-delete-confirm")), Qt::LeftButton);
    runLaterTurns();
    EXPECT_TRUE(store->snapshot().active.isEmpty());
    // qobject_cast gives null for a toast of another class, so the ASSERT below checks the type as
    // well as the presence.
    auto* toast = qobject_cast<PanelFeedbackToast*>(view->toast());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->messageLabel()->text(), QStringLiteral("买菜"));
    EXPECT_EQ(toast->actionButton()->text(), QStringLiteral("撤销删除"));

    // The undo has to restore the to-do whole, subtask included. stored() is asked besides the
    // live snapshot, so the undo must have reached the saved data too, and the toast must be gone
    // from the view as soon as the click returns.
    QTest::mouseClick(toast->actionButton(), Qt::LeftButton);
    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().subtasks.first().title, QStringLiteral("牛奶"));
    EXPECT_EQ(stored().active.size(), 1);
    EXPECT_FALSE(view->toast());
}

TEST_F(PopoverViewTest, AToastDismissedWhileFadingInGoesAwayWithoutACrash) {
    const QUuid id = add(QStringLiteral("买菜"));
    store->complete(store->snapshot().active.first());
    runLaterTurns();
    // A QPointer turns null when its widget is deleted. The two checks at the end therefore
    // differ: the first says that the toast widget is really gone, the second that the view no
    // longer refers to one.
    QPointer<QWidget> toast = view->toast();
    ASSERT_TRUE(toast);
    store->dismissFeedback();  // well within the fade-in
    runLaterTurns();
    QTest::qWait(400);  // both fades run their course on real animation timers
    EXPECT_FALSE(toast);
    EXPECT_FALSE(view->toast());
    // Dismissing the toast gives up the undo, not the completion: the to-do stays in the archive.
    EXPECT_EQ(store->snapshot().archived.first().id, id);
}

// Each toast of the panel (the undo after completing or deleting, the reminder notice
// and the sort boundary) comes up inside the panel and opens no window of its own: a
// window flashing up would take the keyboard from the panel and close it.
TEST_F(PopoverViewTest, NoToastOfThePanelOpensAWindowOfItsOwn) {
    const QUuid first = add(QStringLiteral("买菜"));
    const QUuid second = add(QStringLiteral("洗衣"));
    // Fetches the item as it is when the action runs. Completing, undoing and setting a reminder
    // come before the later lookups, so a copy taken at the start could be out of date. An unknown
    // id gives a default item.
    const auto item = [&](QUuid id) {
        for (const TodoItem& candidate : store->snapshot().active) {
            if (candidate.id == id) return candidate;
        }
        return TodoItem{};
    };
    struct Action {
        const char* name;
        std::function<void()> perform;
        // Whether a toast is expected on the panel once the action and its later turns are over.
        bool leavesToast;
    };
    // The order matters, since an action starts from what the one before left. The undo needs the
    // completion, and removing needs the reminder set before it. When the sort boundary goes, a
    // toast is still expected, because the notice from removing the reminder is still in the
    // store; the test does not advance the fixture's clock, so that notice cannot run out.
    const std::vector<Action> actions{
        {"complete", [&] { store->complete(item(first)); }, true},
        {"undo", [&] { store->undo(); }, false},
        {"set a reminder", [&] { store->setReminder(second, time.now().addingSeconds(600), time.now()); }, true},
        {"remove the reminder", [&] { store->removeReminder(second); }, true},
        {"sort boundary", [&] { view->setBoundaryToast(QStringLiteral("洗衣")); }, true},
        {"sort boundary gone", [&] { view->setBoundaryToast(std::nullopt); }, true},
        {"delete", [&] { store->deleteItem(item(second)); }, true},
    };
    for (const Action& action : actions) {
        // Made anew before each action, so a window that shows up is blamed on the action that
        // opened it and not on an earlier one.
        test::StrayWindows strays;
        action.perform();
        runLaterTurns();
        EXPECT_EQ(bool(view->toast()), action.leavesToast) << action.name;
        EXPECT_TRUE(strays.shown().isEmpty()) << action.name << " showed windows: " << strays.describe().toStdString();
    }
}

// The kit's toast, as the motto and Pomodoro panels show it: the check mark, the undo
// and "关闭提示", 40 high, 16 in from the panel's sides and bottom. A keyboard user who
// has moved onto the undo keeps the toast as long as the focus stays there.
TEST_F(PopoverViewTest, TheFeedbackToastIsTheKitsAndKeyboardFocusHoldsIt) {
    // The first half compares the toast's parts, texts and resting place; the second plays with
    // the focus and the fixture's clock to see when the toast runs out.
    add(QStringLiteral("买菜"));
    store->complete(store->snapshot().active.first());
    runLaterTurns();
    auto* toast = qobject_cast<PanelFeedbackToast*>(view->toast());
    ASSERT_TRUE(toast) << "the panel's toast is the kit's feedback toast";
    // No symbol of its own and no warning are set, yet the mark is visible: that combination
    // stands for the plain check mark.
    EXPECT_EQ(toast->markSymbol(), std::nullopt);
    EXPECT_FALSE(toast->markWarning());
    EXPECT_TRUE(toast->mark() && toast->mark()->isVisibleTo(toast)) << "the leading check mark";
    EXPECT_EQ(toast->dismissButton()->accessibleName(), QStringLiteral("关闭提示"));
    EXPECT_EQ(toast->actionButton()->text(), QStringLiteral("撤销完成"));
    EXPECT_EQ(toast->accessibilityText(), QStringLiteral("已完成：买菜"));
    // In a view 500 high the top is at 500 - 16 - 40 = 444, and the width leaves 16 free on both
    // sides.
    const QRect resting(16, view->height() - 16 - 40, PopoverView::kWidth - 32, 40);
    // The slide runs in real time, so the position is polled for up to five seconds instead of
    // being read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return toast->geometry() == resting; }, 5000))
        << "the toast slides in to rest 16 above the bottom; it is at y " << toast->y();

    // A pointer that happened to lie over the toast could hold it as well. Sending Leave first
    // makes sure that the focus is the one thing tested below.
    QEvent leave(QEvent::Leave);  // the pointer rests away from the toast
    QCoreApplication::sendEvent(toast, &leave);
    ASSERT_FALSE(toast->isHovered());
    // Qt gives the keyboard focus to a widget only in the active window; in an inactive one
    // setFocus merely notes which widget is to get it later.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isActiveWindow(); }));
    // The reason marks this as focus reached with the keyboard; focus from a mouse click would
    // carry Qt::MouseFocusReason.
    toast->actionButton()->setFocus(Qt::TabFocusReason);
    runLaterTurns();
    ASSERT_TRUE(toast->isControlFocused());
    // Ten seconds is well past the 3.1 that are enough to end the toast further down, so its
    // survival here has to come from the focus.
    time.advance(10);
    runLaterTurns();
    ASSERT_TRUE(store->feedback()) << "the focus on the undo holds the toast";
    EXPECT_EQ(view->toast(), toast);

    // The later turns run before the clock moves, so the toast has taken in the loss of focus by
    // the time the 3.1 seconds pass.
    view->header()->setFocus(Qt::TabFocusReason);
    runLaterTurns();
    time.advance(3.1);
    runLaterTurns();
    EXPECT_FALSE(store->feedback()) << "with the focus gone the toast runs out";
    EXPECT_FALSE(view->toast());
}

// Completing a to-do whose countdown is running asks first. The question is put twice: Escape must
// leave the to-do active, and Return must work like the confirming button, with the undo offered
// afterwards.
TEST_F(PopoverViewTest, SessionCardAnswersReturnAndEscape) {
    const QUuid id = add(QStringLiteral("写周报"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::countdown, 25));
    panel->setPending(PendingAction::complete(id));
    auto* card = view->confirmationLayer()->findChild<TodoQuestionCard*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->content().confirmTitle, QStringLiteral("完成并结束计时"));
    EXPECT_EQ(card->cancelButton()->text(), QStringLiteral("取消"));

    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(panel->state().pending);
    EXPECT_EQ(store->snapshot().active.size(), 1);

    // The cancelled question leaves nothing pending, so the same action can be asked again.
    panel->setPending(PendingAction::complete(id));
    pressKey(Qt::Key_Return);
    runLaterTurns();
    EXPECT_TRUE(store->snapshot().active.isEmpty());
    ASSERT_TRUE(view->toast());
    EXPECT_EQ(view->toast()->actionButton()->text(), QStringLiteral("撤销完成"));
}

// The questions, as the user meets them: the timer runs on another to-do, so that
// completing, switching and stopping all ask.
struct Question {
    const char* name;
    // Takes the panel and the to-do as arguments instead of capturing them, because the table
    // outlives a test while the fixture's objects do not.
    std::function<void(TodoPanelController&, QUuid)> ask;
    const char* prefix;  // of the two buttons' names: prefix + "cancel" / "confirm"
    const char* title;
    const char* confirm;  // the confirming button, in both languages; none: the kit's "删除"
};
// The table is built at the first call and shared by the tests that loop over it. It expects a
// panel with a running countdown and, as its first active to-do, one that has a subtask.
const std::vector<Question>& questions() {
    static const std::vector<Question> all{
        {"delete", [](TodoPanelController& p, QUuid id) { p.setPending(PendingAction::deleteItem(id)); },
         "todo-delete-", "删除这条待办？", nullptr},
        {"deleteSubtask",
         [](TodoPanelController& p, QUuid id) {
             // first() must not be called on an empty list, so the tests add a subtask before they
             // go through the table.
             p.setPending(PendingAction::deleteSubtask(id, p.store().snapshot().active.first().subtasks.first().id));
         },
         "subtask-delete-", "删除这条子任务？", nullptr},
        {"complete", [](TodoPanelController& p, QUuid id) { p.setPending(PendingAction::complete(id)); }, "todo-session-",
         "完成这条待办？", "完成并结束计时"},
        {"select", [](TodoPanelController& p, QUuid id) { p.setPending(PendingAction::select(id)); }, "todo-session-",
         "切换菜单栏待办？", "结束计时并切换"},
        {"stop", [](TodoPanelController& p, QUuid) { p.stopTimer(); }, "todo-timer-question-", "提前结束本次倒计时？",
         "结束倒计时"},
        {"countdown", [](TodoPanelController& p, QUuid id) { p.requestTimer(TodoTimerIntent::configureCountdown(id)); },
         "todo-timer-question-", "重新设置倒计时？", "结束并选择时长"},
    };
    return all;
}

// Each question reads as worded in both interface languages; only the cancel key
// follows the language (a deletion card's own "删除" too).
TEST_F(PopoverViewTest, EveryQuestionReadsAsWordedAndOnlyCancelFollowsTheLanguage) {
    // The shared settings outlive this test. The loop ends in English, so the language found here
    // is put back at the end; otherwise the tests after this one would meet English words.
    const bool wasEnglish = StyleSettings::shared().isEnglish();
    const QUuid id = add(QStringLiteral("写周报"));
    ASSERT_TRUE(store->addSubtask(QStringLiteral("提纲"), id));
    // The countdown runs on the very to-do that the questions are about, so completing it,
    // selecting it, stopping and choosing a new duration all ask.
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::countdown, 25));
    for (const bool english : {false, true}) {
        // Switched before the question is put, so that the card comes up in the new language.
        StyleSettings::shared().setEnglish(english);
        for (const Question& q : questions()) {
            SCOPED_TRACE(std::string(q.name) + (english ? " english" : " chinese"));
            q.ask(*panel, id);
            QAbstractButton* cancel = questionButton(QString::fromUtf8(q.prefix) + QStringLiteral("cancel"));
            QAbstractButton* confirm = questionButton(QString::fromUtf8(q.prefix) + QStringLiteral("confirm"));
            ASSERT_TRUE(cancel && confirm);
            EXPECT_EQ(cancel->text(), english ? QStringLiteral("Cancel") : QStringLiteral("取消"));
            // Null stands for the two deletion questions, whose confirming word changes with the
            // language; the other wordings are expected unchanged in English.
            const QString confirmText = q.confirm ? QString::fromUtf8(q.confirm)
                                                  : (english ? QStringLiteral("Delete") : QStringLiteral("删除"));
            EXPECT_EQ(confirm->text(), confirmText);
            // Reads the name through Qt's accessibility interface, as a screen reader would, so a
            // label translated on screen but not for assistive tools is caught.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cancel);
            ASSERT_TRUE(accessible);
            EXPECT_EQ(accessible->text(QAccessible::Name), cancel->text());
            // Both kinds of question must be gone before the next one is asked, or that one would
            // be put on top of an unanswered one. The later turns then give the answered card the
            // chance to be deleted.
            pressKey(Qt::Key_Escape);
            ASSERT_FALSE(view->timerQuestion());
            ASSERT_FALSE(panel->state().pending);
            runLaterTurns();
        }
    }
    StyleSettings::shared().setEnglish(wasEnglish);
}

// In Light and in Dark every question's buttons are capsules whose labels read at
// 4.5:1 at least, as drawn.
TEST_F(PopoverViewTest, EveryQuestionReadsInBothAppearances) {
    const QUuid id = add(QStringLiteral("写周报"));
    ASSERT_TRUE(store->addSubtask(QStringLiteral("提纲"), id));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::countdown, 25));
    for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
        // The view stands without a ViewInPanel here, so the look is set on the shared settings.
        // They are set back to the system's appearance at the end for the tests that follow.
        StyleSettings::shared().setAppearance(appearance);
        for (const Question& q : questions()) {
            SCOPED_TRACE(std::string(q.name) + (appearance == AppAppearance::dark ? " dark" : " light"));
            q.ask(*panel, id);
            runLaterTurns();
            // Taken after the later turns, so that the question is laid out and coloured for the
            // new look. The contrast is measured on these pixels and not on the palette's values.
            const QImage shot = view->grab().toImage();
            for (const char* which : {"cancel", "confirm"}) {
                QAbstractButton* found = questionButton(QString::fromUtf8(q.prefix) + QString::fromUtf8(which));
                ASSERT_TRUE(found) << which;
                EXPECT_EQ(found->size(), QSize(114, 32)) << which;
                // The label's band, clear of the capsule's rounded ends.
                const QRect area = QRect(found->mapTo(view.get(), QPoint(0, 0)), found->size()).adjusted(12, 6, -12, -6);
                // Taking 12 off both sides and 6 off the top and bottom of a 114 by 32 button
                // leaves a band of 90 by 20 to measure.
                EXPECT_GE(test::shownContrast(shot, area), 4.5) << which;
            }
            pressKey(Qt::Key_Escape);
            runLaterTurns();
        }
    }
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

// Stopping a running stopwatch asks through timerQuestion(), a different path from the pending
// actions. The test cancels it once with Escape and confirms it once with a click.
TEST_F(PopoverViewTest, TimerQuestionIsModalAndEscapeCancelsIt) {
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    panel->stopTimer();
    ASSERT_TRUE(view->timerQuestion());
    EXPECT_EQ(view->timerQuestion()->content().title, QStringLiteral("结束本次计时？"));
    EXPECT_EQ(view->timerQuestion()->confirmButton()->text(), QStringLiteral("结束计时"));
    EXPECT_TRUE(view->timerQuestion()->content().destructive);

    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(view->timerQuestion());
    // The question used up the Escape, so the panel did not take it as a request to close, and the
    // session goes on.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(store->snapshot().session);

    // Asking again right after the cancel must bring up a fresh question; this time the
    // confirmation ends the session.
    panel->stopTimer();
    QTest::mouseClick(view->timerQuestion()->confirmButton(), Qt::LeftButton);
    runLaterTurns();
    EXPECT_FALSE(store->snapshot().session);
    EXPECT_FALSE(view->timerQuestion());
}

TEST_F(PopoverViewTest, ArchiveRowsRestore) {
    const QUuid id = add(QStringLiteral("已完成的"));
    store->complete(store->snapshot().active.first());
    // Clears the feedback of the completion, so that the toast examined further down can only come
    // from the restoring.
    store->dismissFeedback();
    QTest::mouseClick(view->header()->archiveIcon(), Qt::LeftButton);
    EXPECT_FALSE(view->emptyArchiveText()->isVisible());
    // The to-do was completed at the fixture's present time, which puts it under today's heading.
    EXPECT_EQ(view->archiveContent()->sectionTitles(), QStringList{QStringLiteral("今天")});
    QAbstractButton* restore = view->archiveContent()->restoreButton(id);
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->accessibleName(), QStringLiteral("恢复已完成的"));

    QTest::mouseClick(restore, Qt::LeftButton);
    EXPECT_EQ(store->snapshot().active.first().id, id);
    // The restored row was the only one, so the page has to change back to its empty words while
    // it stays open.
    EXPECT_TRUE(view->emptyArchiveText()->isVisible());
    PanelToastView* toast = view->toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->messageLabel()->text(), QStringLiteral("已恢复到待办提醒"));
    // This toast's action is no undo: it leads from the archive to the list and clears the
    // feedback, while the restored to-do stays active.
    QTest::mouseClick(toast->actionButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_FALSE(store->feedback());
}

// The archive's rows are made again in a new look or language; the panel around them
// lives through every such change, and the rows read in the new language.
TEST_F(PopoverViewTest, TheArchiveInItsPanelLivesThroughChangesOfLookAndLanguage) {
    QList<QUuid> ids;
    // The ids are kept because the rows are looked up by them later. Completing takes an item out
    // of the active list, so the loop below takes the first one until none is left.
    for (const char* title : {"写周报", "买菜", "回电话"}) ids << add(QString::fromUtf8(title));
    while (!store->snapshot().active.isEmpty()) store->complete(store->snapshot().active.first());
    store->dismissFeedback();
    // Settings of the test's own, so nothing shared has to be put back. They are declared before
    // the ViewInPanel and therefore outlive the host that was given a reference to them.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    ViewInPanel inPanel(settings, *view);
    QWidget& panelWindow = inPanel.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panelWindow));
    QTest::mouseClick(view->header()->archiveIcon(), Qt::LeftButton);
    ASSERT_EQ(view->currentPage(), view->archivePage());
    // The changes add up: the theme switches while the panel is dark and English, and the last two
    // steps return to Light and Chinese with the frosted theme still on.
    const std::function<void()> changes[] = {
        [&] { settings.setAppearance(AppAppearance::dark); },
        [&] { settings.setEnglish(true); },
        [&] { settings.setPanelTheme(PanelTheme::frosted); },
        [&] { settings.setAppearance(AppAppearance::light); },
        [&] { settings.setEnglish(false); },
    };
    for (const auto& change : changes) {
        change();
        runLaterTurns();
        // The to-do's title follows the verb in the button's name, as in "恢复写周报", so comparing the
        // start is enough to tell the language.
        const QString restore = settings.isEnglish() ? QStringLiteral("Restore ") : QStringLiteral("恢复");
        for (const QUuid& id : std::as_const(ids)) {
            // Looked up again after each change, since a row made anew has a new button and a
            // pointer from the last round may be dangling.
            QAbstractButton* button = view->archiveContent()->restoreButton(id);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->accessibleName().startsWith(restore)) << button->accessibleName().toStdString();
        }
    }
}

// The archive as drawn in its panel, in Light and in Dark: each row's title, its restore
// button and each day's heading read at 4.5:1 at least on the panel.
TEST_F(PopoverViewTest, TheArchiveReadsInBothAppearances) {
    add(QStringLiteral("上周的报告"));
    store->complete(store->snapshot().active.first());
    // Three days of 86400 seconds move the first completion out of today, so that the archive has
    // two sections and the drawing is checked with two headings.
    time.advance(3 * 86400);
    add(QStringLiteral("今天的报告"));
    store->complete(store->snapshot().active.first());
    store->dismissFeedback();
    // The panel starts in Dark, then switches to Light and back.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::dark);
    ViewInPanel inPanel(settings, *view);
    QWidget& panelWindow = inPanel.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panelWindow));
    QTest::mouseClick(view->header()->archiveIcon(), Qt::LeftButton);
    runLaterTurns();
    // Makes sure of both headings first; the measuring below counts on one row under each.
    ASSERT_EQ(view->archiveContent()->sectionTitles(), (QStringList{QStringLiteral("今天"), QStringLiteral("更早")}));
    // Coming back to Dark after Light shows whether colours of the previous look stay behind in a
    // row.
    for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light, AppAppearance::dark}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        runLaterTurns();
        const QImage shot = panelWindow.grab().toImage();
        // The picture is taken of the whole window, so an area given in a widget's own coordinates
        // has to be moved into the window's before it can be measured.
        const auto onPanel = [&](const QWidget* widget, const QRect& area) {
            return QRect(widget->mapTo(&panelWindow, area.topLeft()), area.size());
        };
        QList<QWidget*> rows;
        // Direct children only, so that the restore buttons inside the rows are not taken for
        // rows. The count of 2 below also holds that the headings are not child widgets.
        for (QWidget* row : view->archiveContent()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) rows << row;
        // The order of children need not be the order on screen. Going from top to bottom is what
        // makes the gap above a row computable from the row before it.
        std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
        ASSERT_EQ(rows.size(), 2);
        // The y at which the gap above the next row begins: 0 for the first row, then the edge
        // just below the row last measured.
        int above = 0;
        for (QWidget* row : rows) {
            auto* restore = row->findChild<QAbstractButton*>();
            ASSERT_TRUE(restore);
            // Ends 8 before the restore button, so the button's ink cannot lend its contrast to a
            // title that is too faint.
            const QRect title(0, 0, restore->x() - 8, row->height());
            EXPECT_GE(test::shownContrast(shot, onPanel(row, title), 6), 4.5) << "title of " << row->accessibleName().toStdString();
            EXPECT_GE(test::shownContrast(shot, onPanel(restore, restore->rect()), 6), 4.5)
                << "restore of " << row->accessibleName().toStdString();
            // The day's heading stands in the gap above the row.
            const QRect heading(row->x(), above, row->width() / 2, row->y() - above);
            EXPECT_GE(test::shownContrast(shot, onPanel(view->archiveContent(), heading), 6), 4.5)
                << "heading above " << row->accessibleName().toStdString();
            // bottom() is the last line inside the rectangle. For a row at y 30 and 40 high it is
            // 69, so the next gap begins at 70.
            above = row->geometry().bottom() + 1;
        }
    }
}

// The empty archive's words as drawn in their panel, in Dark and in Light: 4.5:1 at least.
TEST_F(PopoverViewTest, TheEmptyArchiveReadsInBothAppearances) {
    // No to-do is added in this test, so the archive opens with its empty words, which is what the
    // ASSERT further down relies on.
    StyleSettings settings;
    settings.setAppearance(AppAppearance::dark);
    ViewInPanel inPanel(settings, *view);
    QWidget& panelWindow = inPanel.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panelWindow));
    QTest::mouseClick(view->header()->archiveIcon(), Qt::LeftButton);
    runLaterTurns();
    QLabel* empty = view->emptyArchiveText();
    ASSERT_TRUE(empty->isVisible());
    for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        runLaterTurns();
        const QImage shot = panelWindow.grab().toImage();
        // The words' own band, across the label's middle.
        const QRect words = empty->fontMetrics().boundingRect(empty->rect(), Qt::AlignCenter, empty->text());
        // The label may be larger than its text. The text's own rectangle is taken in the label's
        // coordinates and then moved into the window's, to match the picture.
        const QRect area(empty->mapTo(&panelWindow, words.topLeft()), words.size());
        EXPECT_GE(test::shownContrast(shot, area, 6), 4.5);
    }
}

// The sorting page's done button as drawn in its panel, in Dark and in Light: 4.5:1 at least.
TEST_F(PopoverViewTest, TheSortingPagesDoneButtonReadsInBothAppearances) {
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    StyleSettings settings;
    ViewInPanel inPanel(settings, *view);
    QWidget& panelWindow = inPanel.window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panelWindow));
    QTest::mouseClick(view->header()->sortIcon(), Qt::LeftButton);
    runLaterTurns();
    // The button belongs to sort mode, so the click on the sort icon has to come first; the ASSERT
    // below keeps the test from measuring a hidden button.
    QAbstractButton* done = view->header()->doneButton();
    ASSERT_TRUE(done->isVisible());
    for (const AppAppearance appearance : {AppAppearance::dark, AppAppearance::light}) {
        SCOPED_TRACE(appearance == AppAppearance::dark ? "dark" : "light");
        settings.setAppearance(appearance);
        runLaterTurns();
        const QImage shot = panelWindow.grab().toImage();
        const QRect area(done->mapTo(&panelWindow, QPoint(0, 0)), done->size());
        EXPECT_GE(test::shownContrast(shot, area, 6), 4.5) << done->text().toStdString();
    }
}

// Sets the two errors one over the other. The banner shows one message at a time, and the storage
// error wins although the reminder error was set earlier and is still there.
TEST_F(PopoverViewTest, ErrorBannerShowsTheStorageErrorFirst) {
    EXPECT_FALSE(view->errorBanner()->isVisible());
    store->setReminderError(QStringLiteral("提醒未能安排"));
    EXPECT_TRUE(view->errorBanner()->isVisible());
    // The message is kept as the lines it was broken into for its width. Joining them with nothing
    // in between gives back the text wherever the breaks fell.
    EXPECT_EQ(view->errorMessage()->content().layout.lines.join(QString()), QStringLiteral("提醒未能安排"));
    store->setStorageError(QStringLiteral("无法保存"));
    EXPECT_EQ(view->errorMessage()->content().layout.lines.join(QString()), QStringLiteral("无法保存"));
    // The controller computes the same height on its own, so the two have to agree for the panel's
    // size to fit the banner.
    EXPECT_EQ(view->errorBanner()->height(), int(panel->errorBannerHeight()));
    // The banner may go only when both errors are cleared, whichever of them it was showing.
    store->setStorageError(std::nullopt);
    store->setReminderError(std::nullopt);
    EXPECT_FALSE(view->errorBanner()->isVisible());
}

TEST_F(PopoverViewTest, StopRingingSilencesTheAlert) {
    FakeSound* sound = nullptr;
    // The last argument makes the sounds. Handing out a FakeSound lets the player go through its
    // alert states without audio output.
    ModuleSoundPlayer player(temp.file(QStringLiteral("TodoSounds")), log, ModuleSoundPlayer::fileSound,
                             [&sound](ReminderMusic) {
                                 auto fake = std::make_unique<FakeSound>(QStringLiteral("bell"));
                                 sound = fake.get();
                                 return fake;
                             });
    int stopped = 0;
    player.onAlertStopped = [&stopped] { ++stopped; };
    // The player is connected while it is silent, so the button must stay hidden until the alert
    // below begins.
    panel->setSound(&player);
    EXPECT_FALSE(view->header()->stopRingingButton()->isVisible());

    SoundConfiguration configuration;
    configuration.enabled = true;
    player.play(configuration, SoundSource::alert(kTodoReminderOccasion));
    ASSERT_TRUE(player.isAlerting());
    EXPECT_TRUE(view->header()->stopRingingButton()->isVisible());
    EXPECT_EQ(view->header()->stopRingingButton()->objectName(), QStringLiteral("todo.stop-reminder"));

    QTest::mouseClick(view->header()->stopRingingButton(), Qt::LeftButton);
    // The click has to end the alert in the player itself, report it once through onAlertStopped
    // and hide the button again.
    EXPECT_FALSE(player.isAlerting());
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(view->header()->stopRingingButton()->isVisible());
    panel->stopRinging();  // the alert already ended: nothing more
    EXPECT_EQ(stopped, 1);
}

// The ringing header as it stands in the panel: the capsule sits 12 points left of the page
// controls, centred on the row, and covers none of them, on every page and in sort mode.
TEST_F(PopoverViewTest, TheStopRingingCapsuleStandsBeforeThePageControlsInEveryHeaderState) {
    ModuleSoundPlayer player(temp.file(QStringLiteral("TodoSounds")), log, ModuleSoundPlayer::fileSound,
                             [](ReminderMusic) { return std::make_unique<FakeSound>(QStringLiteral("bell")); });
    panel->setSound(&player);
    SoundConfiguration configuration;
    configuration.enabled = true;
    player.play(configuration, SoundSource::alert(kTodoReminderOccasion));
    ASSERT_TRUE(player.isAlerting());
    const QUuid id = add(QStringLiteral("a"));
    runLaterTurns();
    TodoPanelHeader* header = view->header();
    QWidget* stop = header->stopRingingButton();

    // Run once for each header state. A failed ASSERT leaves just this lambda, so the remaining
    // states are still checked, and SCOPED_TRACE adds the state's name to the failures.
    auto check = [&](const char* state) {
        SCOPED_TRACE(state);
        runLaterTurns();
        ASSERT_TRUE(stop->isVisible());
        EXPECT_EQ(stop->size(), QSize(96, 32));
        EXPECT_EQ(stop->geometry().top(), (TodoPanelHeader::kHeight - 32) / 2);
        // Starts at the header's right edge and moves left with the visible controls, ending at
        // the leftmost one.
        int controlsLeft = header->width();
        for (QWidget* control : std::initializer_list<QWidget*>{header->sortIcon(), header->archiveIcon(),
                                                                 header->settingsIcon(), header->doneButton()}) {
            // A hidden control may keep the geometry of an earlier state, so it must not count.
            if (!control->isVisible()) continue;
            controlsLeft = std::min(controlsLeft, control->geometry().left());
            EXPECT_FALSE(stop->geometry().intersects(control->geometry())) << control->accessibleName().toStdString();
        }
        // right() is the last column inside the rectangle, hence the + 1. A capsule 96 wide at x
        // 200 has right() 295, so the controls must begin at 295 + 1 + 12 = 308.
        EXPECT_EQ(stop->geometry().right() + 1 + 12, controlsLeft);
        // The topmost widget at the capsule's centre is the capsule itself.
        EXPECT_EQ(header->childAt(stop->geometry().center()), stop);
    };
    check("list");
    QTest::mouseClick(header->sortIcon(), Qt::LeftButton);
    ASSERT_TRUE(panel->state().isSorting);
    check("sorting");
    // Sort mode is left before the next page is opened, so the countdown state is checked by
    // itself.
    QTest::mouseClick(header->doneButton(), Qt::LeftButton);
    // No timer is running in this test, so the request opens the page straight away instead of
    // asking the question a running one would bring up.
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    ASSERT_FALSE(panel->state().page.isList());
    check("countdown");
    panel->showList();
    QTest::mouseClick(header->archiveIcon(), Qt::LeftButton);
    ASSERT_TRUE(panel->state().page.isArchive());
    check("archive");
}

// The capsule carries the Pomodoro panel's stop-ringing glyph (the tomato with a slash),
// 6 points before its word, the row centred in the capsule.
TEST_F(PopoverViewTest, TheStopRingingCapsuleDrawsTheSlashedPomodoroGlyph) {
    // A header by itself, with empty callbacks and no parent. setState alone brings it into the
    // ringing state, so no player or panel takes part in the drawing.
    TodoPanelHeader header({}, nullptr);
    header.resize(PopoverView::kWidth, TodoPanelHeader::kHeight);
    header.setState({PopoverPage::list(), false, true});
    QWidget* stop = header.stopRingingButton();
    const QImage drawn = stop->grab().toImage();

    const QFont font = fontOfPixelSize(12, QFont::Medium);
    // The glyph's 16, the gap of 6 and the word's advance. For a word 48 wide the row is 70, which
    // puts the glyph's left edge at 48 - 35 = 13; 48 is half the capsule's width and 16 half the
    // button's height.
    const double rowWidth = 16 + 6 + QFontMetricsF(font).horizontalAdvance(QStringLiteral("停止响铃"));
    const QPointF origin(48 - rowWidth / 2, 16 - 8.0);
    // Size, format and pixel ratio are taken from the drawn picture, so that the two can be
    // compared pixel by pixel while the painting below is given in points.
    QImage expected(drawn.size(), drawn.format());
    expected.setDevicePixelRatio(drawn.devicePixelRatio());
    expected.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        // The capsule is 28 high inside the 32 high button, 2 from its top, and a radius of 14
        // makes its ends half circles.
        capsule.addRoundedRect(QRectF(0, 2, 96, 28), 14, 14);
        painter.fillPath(capsule, PanelEnvironment::of(stop).colors().blue);
        paintPomodoroStopReminderIcon(painter, origin, 1.5, Qt::white);
    }
    // Compare the glyph's square: every pixel within a small antialiasing tolerance.
    const double scale = drawn.devicePixelRatio();
    // Rounds outward to whole pixels. With a left edge at 13.4 the square spans 13 to 30 at 1×,
    // which is 17 wide, so the glyph's soft edges are compared too.
    const QRect square = QRectF(origin * scale, QSizeF(16, 16) * scale).toAlignedRect();
    int differing = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor a = drawn.pixelColor(x, y), b = expected.pixelColor(x, y);
            // The limit is on the sum over the three channels: 8 off in each gives 24 and passes,
            // one more in any of them counts as a difference.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24) {
                ++differing;
            }
        }
    }
    // A fiftieth of the square may differ, rounded down: for 17 by 16 pixels, 272 / 50 allows 5.
    EXPECT_LE(differing, square.width() * square.height() / 50) << "of " << square.width() * square.height();
}

// The capsule's row (glyph and word), read from the drawn pixels at 1× and 2× in both
// languages: its white ink is whole and keeps clear of the capsule's rounded ends, the
// glyph and the word as wide as they are laid out.
TEST_F(PopoverViewTest, TheStopRingingCapsuleHoldsItsWholeWordsInBothLanguages) {
    const struct {
        bool english;
        const char* language;
    } languages[] = {{false, "Chinese"}, {true, "English"}};
    for (const auto& language : languages) {
        // The header stands without a host, so it takes its language from the shared settings.
        // They are set before it is made, and set back to Chinese when the loop is over.
        StyleSettings::shared().setEnglish(language.english);
        TodoPanelHeader header({}, nullptr);
        header.resize(PopoverView::kWidth, TodoPanelHeader::kHeight);
        header.setState({PopoverPage::list(), false, true});
        QWidget* stop = header.stopRingingButton();
        // The accessible name is used as the word on the capsule, so the expected width follows
        // the language without a second table of texts.
        const double wordWidth = QFontMetricsF(fontOfPixelSize(12, QFont::Medium)).horizontalAdvance(stop->accessibleName());
        for (const int scale : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << language.language << " '" << stop->accessibleName().toStdString() << "' at " << scale << "x");
            // The image has `scale` pixels to a point. At 2× the 96 by 32 button fills 192 by 64
            // pixels, while the drawing still works in points.
            QImage drawn(stop->size() * scale, QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(scale);
            drawn.fill(Qt::transparent);
            // The button alone, without the window's background around its capsule.
            stop->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            // White ink on the blue capsule: the blue has almost no red.
            int left = drawn.width(), right = -1;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor pixel = drawn.pixelColor(x, y);
                    // The alpha limit leaves out the transparent corners and their faint edge; the
                    // red limit separates the white ink from the blue under it.
                    if (pixel.alpha() > 128 && pixel.red() > 140) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            // `right` starts at -1 and grows with the ink found, so a negative value means that no
            // pixel passed the test and the positions below would be meaningless.
            ASSERT_GE(right, 0) << "no ink drawn";
            // Turns pixel columns into points; the + 1 takes the right edge of the last column. At
            // 2×, ink from column 26 to 165 runs from 13.0 to 83.0 and is 70 wide.
            const double inkLeft = double(left) / scale, inkRight = double(right + 1) / scale;
            // Clear of the ends: at least 4 points of blue on each side of the row.
            EXPECT_GE(inkLeft, 4.0);
            EXPECT_LE(inkRight, 96.0 - 4.0);
            // Nothing of the row is cut: the ink spans the glyph, the gap and the whole word.
            EXPECT_GE(inkRight - inkLeft, 16 + 6 + wordWidth - 3.0) << "ink " << inkLeft << "…" << inkRight;
        }
    }
    StyleSettings::shared().setEnglish(false);
}

TEST_F(PopoverViewTest, HidingAndShowingReportsAndSavesTheDraft) {
    ASSERT_FALSE(heightChanges.empty());  // the first report on show
    // The draft is begun but not committed; hiding the view is what must turn it into a to-do.
    panel->beginDraftImmediately(Draft::task(), QStringLiteral("新的待办"), std::nullopt);
    view->hide();
    EXPECT_EQ(store->snapshot().active.first().title, QStringLiteral("新的待办"));
    // Counted after the hiding, so that reports made up to then are left out and the showing has
    // to add exactly one.
    const size_t before = heightChanges.size();
    view->show();
    EXPECT_EQ(heightChanges.size(), before + 1);
}

// These tests need no PopoverView: the timer card and the countdown page are made directly on the
// fixture's panel and shown by themselves.
class TimerViewsTest : public testing::PanelTest {};

TEST_F(TimerViewsTest, TimerCardFollowsTheSessionAndSendsItsButtons) {
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    // Made without a parent, so no other widget deletes it and the unique_ptr can own it.
    std::unique_ptr<TodoTimerCard> card(TodoTimerViews::makeTimerCard(*panel, nullptr));
    card->resize(404, 90);
    card->show();
    EXPECT_EQ(card->readout().caption, QStringLiteral("已用时间"));
    // 61 seconds read as "01:01". Moving the fixture's clock is one step, and the tick that hands
    // the new time to the store is the other.
    time.advance(61);
    store->tick(time.now());
    EXPECT_EQ(card->readout().time, QStringLiteral("01:01"));
    EXPECT_TRUE(card->pauseButton()->isVisible());
    EXPECT_FALSE(card->resumeButton()->isVisible());

    QTest::mouseClick(card->pauseButton(), Qt::LeftButton);
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::paused);
    EXPECT_EQ(card->readout().caption, QStringLiteral("已暂停"));
    EXPECT_TRUE(card->resumeButton()->isVisible());
    const VisualPalette& colors = PanelEnvironment::of(card.get()).colors();
    // The expected colour is worked out from the palette's blue and surface with the ratio for
    // small text, so the check holds whichever look the test runs in.
    EXPECT_EQ(card->resumeButton()->currentColor(), legibleInk(colors.blue, colors.surface, kSmallTextRatio));

    QTest::mouseClick(card->resumeButton(), Qt::LeftButton);
    EXPECT_EQ(store->snapshot().session->phase, ClockPhase::running);
    // The click must not end the session at once but leave a confirmation waiting in the panel's
    // state.
    QTest::mouseClick(card->stopButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->state().timerConfirmation) << "a running stopwatch asks first";
    EXPECT_GE(card->digitsScale(), 0.8);
}

TEST_F(TimerViewsTest, CountdownPageTakesOneTo480Minutes) {
    const QUuid id = add(QStringLiteral("a"));
    // The request comes before the page is made because it puts the panel into the state of
    // choosing a countdown, which the page shows and changes.
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    std::unique_ptr<TodoCountdownSetupView> page(TodoTimerViews::makeCountdownSetup(*panel, id, nullptr));
    page->resize(404, 167);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    EXPECT_EQ(page->previewText(), QStringLiteral("25:00"));
    EXPECT_TRUE(page->startButton()->isEnabled());
    EXPECT_EQ(page->startButton()->objectName(), QStringLiteral("todo.countdown.start"));
    EXPECT_FALSE(page->hintLabel()->isVisible());

    // Opening the custom field starts an empty draft. That is no mistake yet, so the hint merely
    // names the range, but there is nothing to start with and the button is disabled.
    QTest::mouseClick(page->selector()->customSegment(), Qt::LeftButton);
    QLineEdit* field = page->selector()->customInput();
    ASSERT_TRUE(field->isVisible());
    EXPECT_TRUE(page->hintLabel()->isVisible());
    EXPECT_EQ(page->hintLabel()->text(), QStringLiteral("1–480 分钟"));
    EXPECT_FALSE(page->startButton()->isEnabled()) << "an empty draft decides";

    // One below the range, one above it, a sign and a space inside, which must not be read as 30.
    for (const QString& refused : {QStringLiteral("0"), QStringLiteral("481"), QStringLiteral("-5"), QStringLiteral("3 0")}) {
        // The keys arrive one by one, so "481" passes through 4 and 48, both within the range. The
        // last key must take that back: the button is disabled and the preview shows 25:00 again.
        field->clear();
        QTest::keyClicks(field, refused);
        EXPECT_FALSE(page->startButton()->isEnabled()) << refused.toStdString();
        EXPECT_EQ(page->hintLabel()->text(), QStringLiteral("请输入 1–480 分钟的整数")) << refused.toStdString();
        EXPECT_EQ(page->previewText(), QStringLiteral("25:00"));
        QTest::keyClick(field, Qt::Key_Return);  // refused: the field stays open
        EXPECT_TRUE(panel->state().countdownSelection.draft);
    }

    // The upper end belongs to the range. The preview counts in minutes throughout, so it reads
    // 480:00 and not eight hours, and the hint returns to its neutral wording.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("480"));
    EXPECT_TRUE(page->startButton()->isEnabled());
    EXPECT_EQ(page->previewText(), QStringLiteral("480:00"));
    EXPECT_EQ(page->hintLabel()->text(), QStringLiteral("1–480 分钟"));
    field->clear();
    QTest::keyClicks(field, QStringLiteral("90"));
    // The draft is kept as the text typed. Return has not been pressed, so the start button below
    // has to take the draft over by itself.
    EXPECT_EQ(panel->state().countdownSelection.draft, QStringLiteral("90"));

    // "开始" with the valid, uncommitted draft starts 90 minutes.
    QTest::mouseClick(page->startButton(), Qt::LeftButton);
    ASSERT_TRUE(store->snapshot().session);
    // The session counts in seconds: 90 minutes are 5400. The saved copy must hold the same
    // length, and starting leads back to the list.
    EXPECT_EQ(store->snapshot().session->duration, 90 * 60);
    EXPECT_EQ(stored().session->duration, 90 * 60);
    EXPECT_TRUE(panel->state().page.isList());
}

// Cancelling on the countdown page must return the panel to the list and leave the store without a
// session, although a valid duration was already on offer.
TEST_F(TimerViewsTest, CountdownCancelLeavesWithoutStarting) {
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::configureCountdown(id));
    std::unique_ptr<TodoCountdownSetupView> page(TodoTimerViews::makeCountdownSetup(*panel, id, nullptr));
    page->show();
    QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_FALSE(store->snapshot().session);
}

}  // namespace
}  // namespace quillon
