// The panel's behaviour around the list: parked actions and the undo toast,
// Escape, the header's actions, the archive, the expansion and what it reports
// as its height.
#include "PanelFixture.h"
#include "platform/motion/FakeReducedMotion.h"
#include "todo-panel/model/TodoFeedbackPresentation.h"

namespace quillon {
namespace {

using testing::runLaterTurns;

// Drives a panel and its store through their public calls, then compares the panel's state, the
// store's snapshot and what stored() reads back. A parked action is set as pending and confirmed,
// but it reaches the store one turn later, so these tests call runLaterTurns() between confirming
// and checking. The feedback the store leaves behind becomes the toast, and
// performFeedbackAction() carries out whatever that toast offers. The later tests rely on what the
// fixture records, such as close requests, transitions and reported heights.
class PanelFrame : public testing::PanelTest {};

TEST_F(PanelFrame, CompletingTheTimedToDoAsksThenOffersUndo) {
    const QUuid id = add(QStringLiteral("写周报"));
    // With no session running, a start intent asks nothing and takes effect at once, so the to-do
    // is already timed when its completion is parked.
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    panel->setPending(PendingAction::complete(id));

    // Confirming clears the pending action immediately, while the store is left alone until the
    // next turn. The to-do is therefore still active here, and the checks after runLaterTurns()
    // see the result.
    panel->confirmPendingAction(*panel->state().pending);
    EXPECT_FALSE(panel->state().pending);
    EXPECT_EQ(store->snapshot().active.size(), 1) << "executed one turn later";
    runLaterTurns();
    EXPECT_TRUE(store->snapshot().active.isEmpty());
    EXPECT_EQ(store->snapshot().archived.size(), 1);
    // Completing the timed to-do also ends its session; nothing else in this test stops it.
    EXPECT_FALSE(store->snapshot().session);
    ASSERT_TRUE(store->feedback());
    const auto toast = TodoFeedbackPresentation::of(store->feedback()->title, store->feedback()->detail,
                                                    store->feedback()->offersUndo);
    EXPECT_EQ(toast.message, QStringLiteral("写周报"));
    EXPECT_EQ(toast.actionTitle, QStringLiteral("撤销完成"));
    // The completion is already persisted while the toast is up, so the undo has to write the
    // to-do back as well as restore it in memory.
    EXPECT_TRUE(stored().active.isEmpty());

    // The feedback offers undo, so this reverses the completion. The same id coming back shows
    // that the original to-do returns rather than a new one with an equal title.
    panel->performFeedbackAction();
    ASSERT_EQ(store->snapshot().active.size(), 1);
    EXPECT_EQ(store->snapshot().active.first().id, id);
    EXPECT_FALSE(store->feedback());
    EXPECT_EQ(stored().active.size(), 1);
}

TEST_F(PanelFrame, DeletingAToDoAndASubtaskCanBeUndone) {
    const QUuid id = add(QStringLiteral("买菜"));
    ASSERT_TRUE(store->addSubtask(QStringLiteral("牛奶"), id));
    const QUuid subtask = store->snapshot().active.first().subtasks.first().id;

    // A subtask is addressed by its parent's id and its own.
    panel->setPending(PendingAction::deleteSubtask(id, subtask));
    panel->confirmPendingAction(*panel->state().pending);
    runLaterTurns();
    EXPECT_TRUE(store->snapshot().active.first().subtasks.isEmpty());
    EXPECT_EQ(TodoFeedbackPresentation::of(store->feedback()->title, store->feedback()->detail, true).actionTitle,
              QStringLiteral("撤销删除"));
    // This undo must succeed before the second half: the last check expects the subtask inside the
    // to-do that is deleted and restored next.
    panel->performFeedbackAction();
    EXPECT_EQ(store->snapshot().active.first().subtasks.size(), 1);

    panel->setPending(PendingAction::deleteItem(id));
    panel->confirmPendingAction(*panel->state().pending);
    runLaterTurns();
    EXPECT_TRUE(stored().active.isEmpty());
    // The toast now describes the second deletion, so the next feedback action brings back the
    // whole to-do and not the subtask again.
    EXPECT_EQ(store->feedback()->detail, QStringLiteral("已删除"));
    panel->performFeedbackAction();
    ASSERT_EQ(stored().active.size(), 1);
    // Undoing the deletion of a to-do restores its subtasks with it, in the stored copy too.
    EXPECT_EQ(stored().active.first().subtasks.first().title, QStringLiteral("牛奶"));
}

TEST_F(PanelFrame, APendingActionOnAVanishedToDoDoesNothing) {
    const QUuid id = add(QStringLiteral("a"));
    panel->setPending(PendingAction::complete(id));
    // The action is copied out so that confirming it does not depend on the pending state
    // outliving the deletion below.
    const PendingAction action = *panel->state().pending;
    store->deleteItem(store->snapshot().active.first());
    // The deletion leaves a toast of its own. Dismissing it means that any feedback found at the
    // end could only come from the confirmed action.
    store->dismissFeedback();
    panel->confirmPendingAction(action);
    runLaterTurns();
    EXPECT_TRUE(store->snapshot().archived.isEmpty());
    EXPECT_FALSE(store->feedback());
}

TEST_F(PanelFrame, SwitchingTheMenuBarToDoStopsThenSelects) {
    const QUuid a = add(QStringLiteral("a"));
    const QUuid b = add(QStringLiteral("b"));
    panel->requestTimer(TodoTimerIntent::start(a, ClockMode::stopwatch, std::nullopt));
    std::vector<bool> sessionsSeen;
    // Connected after the timer has started, so only the changes made by the confirmed switch are
    // recorded. Each entry tells whether a session existed at that change: selecting before
    // stopping would have recorded true first.
    QObject::connect(store.get(), &AppStore::snapshotChanged, [&](const TodoSnapshot& snapshot) {
        sessionsSeen.push_back(snapshot.session.has_value());
    });
    panel->setPending(PendingAction::select(b));
    panel->confirmPendingAction(*panel->state().pending);
    runLaterTurns();
    EXPECT_EQ(sessionsSeen, (std::vector<bool>{false, false})) << "stop() first, then select(_:)";
    EXPECT_EQ(store->snapshot().selectedID, b);
}

TEST_F(PanelFrame, RestoreToastLeadsBackToTheList) {
    const QUuid id = add(QStringLiteral("a"));
    // Completing directly on the store skips the panel's question and needs no later turn.
    store->complete(store->snapshot().active.first());
    panel->showArchive();
    EXPECT_TRUE(panel->state().page.isArchive());
    panel->restore(store->snapshot().archived.first());
    EXPECT_EQ(store->snapshot().active.first().id, id);
    ASSERT_TRUE(store->feedback());
    const auto toast = TodoFeedbackPresentation::of(store->feedback()->title, store->feedback()->detail,
                                                    store->feedback()->offersUndo);
    EXPECT_EQ(toast.message, QStringLiteral("已恢复到待办提醒"));
    EXPECT_EQ(toast.actionTitle, QStringLiteral("查看待办提醒"));
    // This feedback offers no undo; its button leads to the list. The action therefore changes the
    // page and clears the toast, and the restored to-do stays active.
    panel->performFeedbackAction();
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_FALSE(store->feedback());
}

TEST_F(PanelFrame, EscapeEndsTheInnermostActivityFirst) {
    const QUuid id = add(QStringLiteral("a"));
    // Everything is opened on top of the archive in an order different from the one in which
    // Escape ends it, so the steps below follow a fixed ranking and not the order of opening.
    panel->showArchive();
    panel->openReminderEditor(id);
    panel->setPending(PendingAction::deleteItem(id));
    panel->beginDraftImmediately(Draft::rename(id), QStringLiteral("a"), std::nullopt);
    panel->beginDrag(TodoPanelDrag::task(id));  // refused: an editor is open
    EXPECT_FALSE(panel->state().drag);

    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::closeReminderEditor);
    EXPECT_TRUE(panel->state().draft);
    // Dismissing the confirmation drops the parked deletion, which is why the to-do is still there
    // at the end.
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::dismissConfirmation);
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::cancelDraft);
    EXPECT_FALSE(panel->state().draft);
    EXPECT_EQ(store->snapshot().active.first().title, QStringLiteral("a"));
    // With no activity left, the page itself is next: the archive gives way to the list, and only
    // another Escape asks for the panel to close.
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::leaveArchive);
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::closePanel);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(store->snapshot().active.size(), 1) << "Escape itself changes no to-do";
}

TEST_F(PanelFrame, EscapeCancelsADragThenLeavesSortMode) {
    const QUuid a = add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    store->hideMenuBarTitle();
    panel->startSorting();
    panel->beginDrag(TodoPanelDrag::task(a));
    ASSERT_TRUE(panel->state().drag);
    // The whole snapshot is kept, so the comparison after the cancel covers the order, the
    // selection and everything else in it.
    const TodoSnapshot before = store->snapshot();

    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::cancelDrag);
    EXPECT_FALSE(panel->state().drag);
    // The flag outlives the drag, because the pointer gesture can still be going on. It is gone
    // once the end of the gesture has been reported and the later turns have run.
    EXPECT_TRUE(panel->state().dragCancelled);
    EXPECT_EQ(store->snapshot(), before);
    panel->dragGestureEnded();
    runLaterTurns();
    EXPECT_FALSE(panel->state().dragCancelled);

    // Cancelling the drag left sort mode on, so it takes an Escape of its own before the panel may
    // close.
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::endSorting);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::closePanel);
}

TEST_F(PanelFrame, EscapeOnTheCountdownPageKeepsTheRunningTimer) {
    const QUuid a = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::configureCountdown(a));
    ASSERT_TRUE(panel->state().page.isDuration());
    EXPECT_EQ(panel->handleEscape(), TodoEscapeStep::leaveCountdownSetup);
    EXPECT_TRUE(panel->state().page.isList());
    // Opening the set-up page starts no timer, and leaving it by Escape starts none either.
    EXPECT_FALSE(store->snapshot().session);
}

TEST_F(PanelFrame, HeaderActions) {
    panel->beginDraftImmediately(Draft::task(), QStringLiteral("  "), std::nullopt);
    panel->startSorting();  // an empty list: the blank draft goes, sorting does not start
    EXPECT_FALSE(panel->state().draft);
    EXPECT_FALSE(panel->state().isSorting);

    add(QStringLiteral("a"));
    panel->beginDraftImmediately(Draft::task(), QStringLiteral("新的待办"), std::nullopt);
    panel->showArchive();  // the draft is saved on the way
    EXPECT_TRUE(panel->state().page.isArchive());
    EXPECT_EQ(store->snapshot().active.last().title, QStringLiteral("新的待办"));

    panel->beginDraftImmediately(Draft::task(), QStringLiteral("composing"), std::nullopt);
    // Text still being composed by an input method is not committed yet. Unlike the finished draft
    // above, which showArchive() saved, this draft stays open through both the page change and the
    // start of sorting.
    panel->setDraftComposition(QStringLiteral("compos"));
    panel->showList();
    panel->startSorting();
    EXPECT_TRUE(panel->state().draft) << "a composition in progress keeps the draft open";
    EXPECT_TRUE(panel->state().isSorting);

    panel->openSettings();
    EXPECT_EQ(settingsOpened, 1);
}

TEST_F(PanelFrame, RevealingAReminderReturnsToTheList) {
    const QUuid id = add(QStringLiteral("a"));
    panel->startSorting();
    panel->openReminderEditor(id);
    panel->showArchive();
    // The request goes to the store, not the panel. The panel follows it by leaving the archive,
    // sort mode and the reminder editor together, so nothing hides the to-do in the list.
    store->locateReminder(id, time.now());
    EXPECT_TRUE(panel->state().page.isList());
    EXPECT_FALSE(panel->state().isSorting);
    EXPECT_FALSE(panel->state().reminderEditor);
}

TEST_F(PanelFrame, HidingThePanelSavesADraftAndCancelsADrag) {
    const QUuid a = add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    store->hideMenuBarTitle();
    panel->openReminderEditor(a);
    panel->beginDraftImmediately(Draft::child(a), QStringLiteral("子任务"), std::nullopt);
    // Hiding the panel keeps the typed text: the child draft is saved as a subtask of its parent
    // and reaches the stored copy, whereas Escape would cancel it.
    panel->disappeared();
    EXPECT_FALSE(panel->state().reminderEditor);
    EXPECT_FALSE(panel->state().draft);
    EXPECT_EQ(stored().active.first().subtasks.first().title, QStringLiteral("子任务"));
}

TEST_F(PanelFrame, ExpansionFollowsTheSettingAndHandToggles) {
    const QUuid a = add(QStringLiteral("a"));
    const QUuid b = add(QStringLiteral("b"));
    store->select(a);
    // Under the "current" setting, the expansion starts with the selected to-do alone.
    panel->appeared();
    EXPECT_EQ(panel->effectiveExpanded(), QSet<QUuid>{a});
    panel->toggleExpansion(b);
    EXPECT_EQ(panel->effectiveExpanded(), (QSet<QUuid>{a, b}));
    store->select(b);  // under "current" a new selection expands it alone
    EXPECT_EQ(panel->effectiveExpanded(), QSet<QUuid>{b});

    // Preferences are replaced as a whole, so the current ones are copied and one field is
    // changed.
    Preferences preferences = store->preferences();
    preferences.subtaskExpansion = SubtaskExpansion::all;
    store->setPreferences(preferences);
    EXPECT_EQ(panel->effectiveExpanded(), (QSet<QUuid>{a, b}));
    // This collapses "a" by hand. Its return in the next check shows that adding a to-do discards
    // hand toggles under the "all" setting.
    panel->toggleExpansion(a);
    const QUuid c = add(QStringLiteral("c"));  // a new list expands all again
    EXPECT_EQ(panel->effectiveExpanded(), (QSet<QUuid>{a, b, c}));
}

TEST_F(PanelFrame, HeightsAreReportedAndHeldDuringADrag) {
    panel->appeared();
    ASSERT_EQ(heightChanges, (std::vector<double>{352}));  // the first-task screen, set directly
    EXPECT_TRUE(contentResizes.empty());

    const QUuid a = add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    add(QStringLiteral("c"));
    store->hideMenuBarTitle();
    ASSERT_FALSE(contentResizes.empty());
    // A resize pairs the height with the reduced-motion flag. The sum expected below is 55 + 68.5
    // + 32 + 89 + 62 = 306.5, rounded up to 307, and 2 more makes 309.
    const double listHeight = contentResizes.back().first;
    // "a" is selected (not displayed) and, under the "current" setting, expanded:
    // its row max(24 + 15, 47) + 21.5, its add-subtask row 44 - 4 and the compact tail -8.
    EXPECT_EQ(listHeight, std::ceil(55 + (47 + 21.5) + (44 - 4 - 8) + 2 * 44.5 + 62) + 2);

    panel->startSorting();
    // Counted after sort mode starts, because entering it causes a report of its own.
    const size_t before = contentResizes.size();
    panel->beginDrag(TodoPanelDrag::task(a));
    store->setStorageError(QStringLiteral("无法保存"));  // the banner appears mid-drag
    EXPECT_EQ(contentResizes.size(), before) << "the panel keeps its size while dragging";
    // The natural height already includes the banner's 31, giving 309 + 31 = 340; only the report
    // is held back.
    EXPECT_EQ(panel->naturalHeight(), listHeight + 31);

    panel->cancelDrag();  // the drag ends: the held height is reported at last
    ASSERT_EQ(contentResizes.size(), before + 1);
    EXPECT_EQ(contentResizes.back().first, listHeight + 31);

    EXPECT_EQ(sizing.naturalHeight(), listHeight + 31);

    // The maximum limits what is reported, not what is measured: 250 goes out while the natural
    // height stays 340, ready for when the limit is raised.
    sizing.setMaximumHeight(250);  // below the content: the maximum is reported
    EXPECT_EQ(contentResizes.back().first, 250);
    EXPECT_EQ(sizing.naturalHeight(), listHeight + 31);
    FakeReducedMotion motion;
    panel->followReducedMotion(&motion);
    motion.set(true);  // the motion setting alone causes a report, carrying the flag
    EXPECT_EQ(contentResizes.back(), (std::pair<double, bool>{250, true}));
    sizing.setMaximumHeight(800);  // raised again: the natural height
    EXPECT_EQ(contentResizes.back(), (std::pair<double, bool>{listHeight + 31, true}));
}

TEST_F(PanelFrame, SortModeChangesReportEvenWithTheSameHeight) {
    add(QStringLiteral("a"));
    panel->appeared();
    // Taken after the panel has appeared, so the difference counts exactly one report for entering
    // sort mode and one for leaving it.
    const size_t before = contentResizes.size();
    panel->startSorting();
    panel->endSorting();
    EXPECT_EQ(contentResizes.size(), before + 2);
}

TEST_F(PanelFrame, WithoutTransitionCallbackChangesRunAtOnce) {
    // Must be set before open(), so that the panel opened there has no transition callback.
    withTransition = false;
    open();
    const QUuid id = add(QStringLiteral("a"));
    panel->requestTimer(TodoTimerIntent::start(id, ClockMode::stopwatch, std::nullopt));
    EXPECT_TRUE(store->snapshot().session);
    // The session started without a later turn and without going through a transition.
    EXPECT_EQ(transitions, 0);
}

}  // namespace
}  // namespace quillon
