// The small pure rules of the panel frame: the timer card's readout, the questions
// asked for parked actions, the toast's presentation, the order in which Escape
// ends activities, and the draft text rules the heights rely on.
#include <gtest/gtest.h>

#include "TodoFixtures.h"
#include "todo-panel/model/PendingActionQuestion.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/model/TodoEscapeStep.h"
#include "todo-panel/model/TodoFeedbackPresentation.h"
#include "todo-panel/model/TodoTimerReadout.h"

namespace quillon {
namespace {

using testing::session;
using testing::todo;

// Checks rules that are plain functions of their arguments: each test builds a session, snapshot
// or escape context by hand, passes it in and compares the returned value. There is no panel,
// store or event loop, and the moment is handed over as a date, so results do not depend on the
// real clock or on an earlier call. Where a rule looks at several conditions, the tests change one
// at a time to show which of them decides. Texts are compared exactly, so rewording one in the
// rules means changing it here too.
TEST(TimerReadout, CountdownRoundsUpAndStopwatchRoundsDown) {
    ClockSession countdown = session(QUuid::createUuid(), ClockMode::countdown);
    countdown.duration = 90;
    const Date start = *countdown.runStartedAt;
    TodoTimerReadout readout = TodoTimerReadout::of(countdown, start);
    EXPECT_EQ(readout.caption, QStringLiteral("剩余"));
    EXPECT_EQ(readout.time, QStringLiteral("01:30"));
    // After 89.8 of 90 seconds, 0.2 remain and are rounded up to 00:01. A running countdown thus
    // shows 00:00 only when nothing is left.
    EXPECT_EQ(TodoTimerReadout::of(countdown, start.addingSeconds(89.8)).time, QStringLiteral("00:01"));

    const ClockSession stopwatch = session(QUuid::createUuid(), ClockMode::stopwatch);
    // Elapsed time is rounded the other way: 59.9 seconds show as 00:59, because the sixtieth
    // second is not complete.
    readout = TodoTimerReadout::of(stopwatch, stopwatch.runStartedAt->addingSeconds(59.9));
    EXPECT_EQ(readout.caption, QStringLiteral("已用时间"));
    EXPECT_EQ(readout.time, QStringLiteral("00:59"));
    EXPECT_TRUE(readout.offersPause);
    EXPECT_FALSE(readout.offersResume);
    // Minutes are not carried over into hours: 7507 seconds read 125:07.
    EXPECT_EQ(TodoTimerReadout::of(stopwatch, stopwatch.runStartedAt->addingSeconds(125 * 60 + 7)).time,
              QStringLiteral("125:07"));
}

TEST(TimerReadout, PausedAndExpiredSessions) {
    ClockSession paused = session(QUuid::createUuid(), ClockMode::countdown, ClockPhase::paused);
    // The time used before the pause is all that counts: 1500 seconds of countdown less 60 leave
    // 1440, shown as 24:00.
    paused.elapsedBeforeRun = 60;
    TodoTimerReadout readout = TodoTimerReadout::of(paused, Date(900000000));
    EXPECT_EQ(readout.caption, QStringLiteral("已暂停"));
    EXPECT_EQ(readout.time, QStringLiteral("24:00"));
    EXPECT_FALSE(readout.offersPause);
    EXPECT_TRUE(readout.offersResume);

    ClockSession expired = session(QUuid::createUuid(), ClockMode::countdown, ClockPhase::expired);
    // The full 1500 seconds are used up, so nothing remains. An expired session can be neither
    // paused nor resumed, and both offers are off.
    expired.elapsedBeforeRun = 1500;
    readout = TodoTimerReadout::of(expired, Date(900000000));
    EXPECT_EQ(readout.caption, QStringLiteral("时间到"));
    EXPECT_EQ(readout.time, QStringLiteral("00:00"));
    EXPECT_FALSE(readout.offersPause);
    EXPECT_FALSE(readout.offersResume);
}

TEST(PendingActionQuestion, DeletionDetailListsWhatApplies) {
    TodoSnapshot snapshot;
    const TodoItem withSubtasks = todo(QStringLiteral("写周报"), {QStringLiteral("数据")});
    const TodoItem plain = todo(QStringLiteral("买菜"));
    snapshot.active = {withSubtasks, plain};
    // The session belongs to the to-do with subtasks, so deleting that one calls for every
    // optional line, and deleting the other calls for none.
    snapshot.session = session(withSubtasks.id, ClockMode::stopwatch);

    PendingActionQuestion question = PendingActionQuestion::of(PendingAction::deleteItem(withSubtasks.id), snapshot);
    EXPECT_EQ(question.style, PendingActionQuestion::Style::deletion);
    EXPECT_EQ(question.title, QStringLiteral("删除这条待办？"));
    // The lines that apply are joined by line breaks in a fixed order: subtasks, running timer,
    // then the undo hint.
    EXPECT_EQ(question.detail, QStringLiteral("其子任务也会删除。\n当前计时将结束。\n删除后可在提示中撤销。"));
    EXPECT_EQ(question.accessibilityPrefix, QStringLiteral("todo"));

    // A session exists, but it times the other to-do, so the line about the timer is left out.
    question = PendingActionQuestion::of(PendingAction::deleteItem(plain.id), snapshot);
    EXPECT_EQ(question.detail, QStringLiteral("删除后可在提示中撤销。"));

    // A to-do that is gone still gets the lines that apply.
    question = PendingActionQuestion::of(PendingAction::deleteItem(QUuid::createUuid()), snapshot);
    EXPECT_EQ(question.detail, QStringLiteral("删除后可在提示中撤销。"));
}

TEST(PendingActionQuestion, SubtaskAndSessionCards) {
    // The snapshot stays empty: these three questions have fixed texts and do not need to find the
    // to-do.
    const TodoSnapshot snapshot;
    const QUuid id = QUuid::createUuid();
    // A deletion card carries an accessibility prefix and leaves the last field empty. The session
    // cards below do the reverse: no prefix, but a text of their own for confirming.
    EXPECT_EQ(PendingActionQuestion::of(PendingAction::deleteSubtask(id, QUuid::createUuid()), snapshot),
              (PendingActionQuestion{PendingActionQuestion::Style::deletion, QStringLiteral("删除这条子任务？"),
                                     QStringLiteral("删除后可在提示中撤销。"), QStringLiteral("subtask"), {}}));
    EXPECT_EQ(PendingActionQuestion::of(PendingAction::complete(id), snapshot),
              (PendingActionQuestion{PendingActionQuestion::Style::session, QStringLiteral("完成这条待办？"),
                                     QStringLiteral("当前计时会结束，待办将移入已完成归档。"), {},
                                     QStringLiteral("完成并结束计时")}));
    EXPECT_EQ(PendingActionQuestion::of(PendingAction::select(id), snapshot),
              (PendingActionQuestion{PendingActionQuestion::Style::session, QStringLiteral("切换菜单栏待办？"),
                                     QStringLiteral("先结束当前计时会话，再切换显示的待办。"), {},
                                     QStringLiteral("结束计时并切换")}));
}

TEST(FeedbackPresentation, MessagesAndButtons) {
    using P = TodoFeedbackPresentation;
    // The detail text selects the wording of the undo button, while the message stays the to-do's
    // title.
    EXPECT_EQ(P::of(QStringLiteral("写周报"), QStringLiteral("已完成"), true),
              (P{QStringLiteral("写周报"), QStringLiteral("撤销完成"), P::Action::undo}));
    EXPECT_EQ(P::of(QStringLiteral("数据"), QStringLiteral("已删除"), true),
              (P{QStringLiteral("数据"), QStringLiteral("撤销删除"), P::Action::undo}));
    // A detail without wording of its own falls back to the plain undo label.
    EXPECT_EQ(P::of(QStringLiteral("写周报"), QStringLiteral("其他"), true),
              (P{QStringLiteral("写周报"), QStringLiteral("撤销"), P::Action::undo}));
    // Here the detail replaces the title as the message, and the button leads to the list instead
    // of undoing.
    EXPECT_EQ(P::of(QStringLiteral("写周报"), QStringLiteral("已恢复到待办提醒"), false),
              (P{QStringLiteral("已恢复到待办提醒"), QStringLiteral("查看待办提醒"), P::Action::showList}));
    // The message is again the detail, but undo is on offer, so the button keeps the plain label.
    EXPECT_EQ(P::of(QStringLiteral("写周报"), QStringLiteral("已移除提醒"), true),
              (P{QStringLiteral("已移除提醒"), QStringLiteral("撤销"), P::Action::undo}));
    // With no undo and no page to lead to, title and detail are joined by a space and the toast
    // has no button.
    EXPECT_EQ(P::of(QStringLiteral("写周报"), QStringLiteral("时间到"), false),
              (P{QStringLiteral("写周报 时间到"), std::nullopt, P::Action::none}));
}

TEST(EscapeStep, EndsTheInnermostActivityFirst) {
    // Every activity is on at once, on the archive page, so each call has to choose by rank.
    TodoEscapeContext context{true, true, true, true, true, true, PopoverPage::archive()};
    const std::vector<TodoEscapeStep> expected{TodoEscapeStep::dismissTimerAlert, TodoEscapeStep::closeReminderEditor,
                                               TodoEscapeStep::cancelDrag, TodoEscapeStep::dismissConfirmation,
                                               TodoEscapeStep::cancelDraft, TodoEscapeStep::leaveArchive};
    std::vector<TodoEscapeStep> steps;
    // The flags are visited in the order in which Escape should end them. Pointers are used
    // because the loop changes the context itself.
    for (bool* flag : {&context.timerAlertShown, &context.reminderEditorOpen, &context.dragInProgress,
                       &context.confirmationPending, &context.draftOpen, &context.isSorting}) {
        // The step is recorded before its flag is cleared. In the sixth round only the sort flag
        // is still on, and the answer is to leave the archive.
        steps.push_back(escapeStep(context));
        *flag = false;
    }
    // The archive page ignores the sort mode: only the list ends it.
    EXPECT_EQ(steps, expected);
}

TEST(EscapeStep, PagesEndLast) {
    // The same sort flag that the archive ignores comes first on the list; without it, the list
    // has nothing left to end and the panel closes.
    EXPECT_EQ(escapeStep({false, false, false, false, false, true, PopoverPage::list()}), TodoEscapeStep::endSorting);
    EXPECT_EQ(escapeStep({false, false, false, false, false, false, PopoverPage::list()}), TodoEscapeStep::closePanel);
    EXPECT_EQ(escapeStep({false, false, false, false, false, false, PopoverPage::duration(QUuid::createUuid())}),
              TodoEscapeStep::leaveCountdownSetup);
}

TEST(DraftText, LimitCountsUserPerceivedCharactersOfTheEditingText) {
    const QString thirty(30, QLatin1Char('a'));
    const QString thirtyOne(31, QLatin1Char('a'));
    const std::optional<Draft> open = Draft::task();
    // The limit is inclusive: 30 characters pass and 31 do not. Without an open draft there is
    // nothing to limit, whatever the text's length.
    EXPECT_FALSE(TodoDraftText::exceedsLimit(open, thirty));
    EXPECT_TRUE(TodoDraftText::exceedsLimit(open, thirtyOne));
    EXPECT_FALSE(TodoDraftText::exceedsLimit(std::nullopt, thirtyOne));
    // A family emoji of several code points is one character.
    const QString family = QStringLiteral("👨‍👩‍👧");
    // The emoji takes 8 UTF-16 units, so the string's size is 37, yet it counts as 29 + 1 = 30
    // characters. Measuring with QString::size() would reject it.
    EXPECT_FALSE(TodoDraftText::exceedsLimit(open, QString(29, QLatin1Char('a')) + family));
    // The composition, not the committed text, decides.
    EXPECT_EQ(TodoDraftText::editingText(QStringLiteral("ab"), QStringLiteral("abc")), QStringLiteral("abc"));

    EXPECT_FALSE(TodoDraftText::canSave(QStringLiteral(" \n ")));
    EXPECT_TRUE(TodoDraftText::canSave(QStringLiteral(" a ")));
    // Surrounding spaces count towards the limit: 1 + 29 + 1 = 31 characters are refused, although
    // the trimmed text would have only 29.
    EXPECT_FALSE(TodoDraftText::canSave(QLatin1Char(' ') + QString(29, QLatin1Char('a')) + QLatin1Char(' ')));
    EXPECT_EQ(TodoDraftText::limitMessage(), QStringLiteral("最多 30 字，请精简后保存"));
}

TEST(DraftText, EditorFontSizeFollowsTheDraftAndTheDisplayedToDo) {
    TodoSnapshot snapshot;
    const TodoItem shown = todo(QStringLiteral("写周报"));
    const TodoItem other = todo(QStringLiteral("买菜"));
    snapshot.active = {shown, other};
    // Selecting this to-do makes it the displayed one as long as the menu bar does not show the
    // app's own entry, and the displayed to-do has larger text.
    snapshot.selectedID = shown.id;
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::rename(shown.id), snapshot), 22);
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::rename(other.id), snapshot), 16);
    // Subtask editors follow their parent: 17 under the displayed to-do, 15 under another.
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::child(shown.id), snapshot), 17);
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::child(other.id), snapshot), 15);
    // A new to-do is not displayed yet, so its editor uses the ordinary 16.
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::task(), snapshot), 16);
    snapshot.menuBarEntry = true;  // the menu bar shows the app's own entry
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::rename(shown.id), snapshot), 16);
    // The to-do is still selected, but being selected is not enough: with the app's own entry in
    // the menu bar, its subtask editor drops from 17 to 15, just as its title drops from 22 to 16.
    EXPECT_EQ(TodoDraftText::editorFontSize(Draft::renameSubtask(shown.id, QUuid::createUuid()), snapshot), 15);
}

}  // namespace
}  // namespace quillon
