/*
 * Turns a parked action and the current snapshot into the words and card style of its
 * confirmation. Only the deletion of a to-do reads the snapshot, because its detail depends on
 * subtasks and session; the other texts are fixed.
 */
#include "todo-panel/model/PendingActionQuestion.h"

#include <QStringList>

namespace quillon {

namespace {

const QString kUndoLine = QStringLiteral("删除后可在提示中撤销。");

// The lines of a to-do deletion: its subtasks go too, its timer ends, and it can be undone.
QString deletionDetail(const QUuid& itemID, const TodoSnapshot& snapshot) {
    QStringList lines;
    const qsizetype index = snapshot.activeIndex(itemID);
    // A negative index means the to-do is not among the active ones, so it must be ruled out
    // before indexing. A timed to-do with subtasks gets three lines, a plain one only the undo
    // line.
    if (index >= 0 && !snapshot.active[index].subtasks.isEmpty()) lines << QStringLiteral("其子任务也会删除。");
    if (snapshot.session && snapshot.session->itemID == itemID) lines << QStringLiteral("当前计时将结束。");
    lines << kUndoLine;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

PendingActionQuestion PendingActionQuestion::of(const PendingAction& action, const TodoSnapshot& snapshot) {
    switch (action.kind) {
    case PendingAction::Kind::deleteItem:
        return {Style::deletion, QStringLiteral("删除这条待办？"), deletionDetail(action.itemID, snapshot),
                QStringLiteral("todo"), {}};
    case PendingAction::Kind::deleteSubtask:
        return {Style::deletion, QStringLiteral("删除这条子任务？"), kUndoLine, QStringLiteral("subtask"), {}};
    case PendingAction::Kind::complete:
        return {Style::session, QStringLiteral("完成这条待办？"), QStringLiteral("当前计时会结束，待办将移入已完成归档。"),
                {}, QStringLiteral("完成并结束计时")};
    case PendingAction::Kind::select:
        return {Style::session, QStringLiteral("切换菜单栏待办？"), QStringLiteral("先结束当前计时会话，再切换显示的待办。"),
                {}, QStringLiteral("结束计时并切换")};
    }
    return {};
}

}  // namespace quillon
