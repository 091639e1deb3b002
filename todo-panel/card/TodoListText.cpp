/*
 * Looks up the English for a Chinese text that serves as its own key. Chinese needs no lookup,
 * because the key is already the text to show.
 */
#include "todo-panel/card/TodoListText.h"

#include <QHash>

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

// Keys match character for character, punctuation included: "删除子任务" and "删除子任务：" are separate
// entries. Where a key ends in a full-width colon its English ends in a colon and a space, so a
// caller can append a title directly, giving "Delete subtask: Milk" for "Milk".
QString todoListText(const QString& chineseKey, bool english) {
    if (!english) return chineseKey;
    // Built on the first English request and kept for the life of the program. A changed key must
    // change here and at its callers together, or the lookup misses.
    static const QHash<QString, QString> table{
        {QStringLiteral("当前显示"), QStringLiteral("Shown in the menu bar")},
        {QStringLiteral("菜单栏显示期间保持置顶"), QStringLiteral("Stays on top while shown in the menu bar")},
        {QStringLiteral("拖拽排序；松开后保存，Esc 取消"), QStringLiteral("Drag to reorder; release to save, Esc to cancel")},
        {QStringLiteral("上移"), QStringLiteral("Move up")},
        {QStringLiteral("下移"), QStringLiteral("Move down")},
        {QStringLiteral("收起子任务"), QStringLiteral("Collapse subtasks")},
        {QStringLiteral("展开子任务"), QStringLiteral("Expand subtasks")},
        {QStringLiteral("编辑提醒"), QStringLiteral("Edit reminder")},
        {QStringLiteral("移除提醒"), QStringLiteral("Remove reminder")},
        {QStringLiteral("稍后提醒"), QStringLiteral("Remind later")},
        {QStringLiteral("拖拽排序子任务："), QStringLiteral("Drag to reorder subtask: ")},
        {QStringLiteral("在当前待办内拖拽排序；松开后保存，Esc 取消"),
         QStringLiteral("Drag within this to-do; release to save, Esc to cancel")},
        {QStringLiteral("保存子任务"), QStringLiteral("Save subtask")},
        {QStringLiteral("取消编辑子任务"), QStringLiteral("Cancel editing subtask")},
        {QStringLiteral("删除子任务"), QStringLiteral("Delete subtask")},
        {QStringLiteral("删除子任务："), QStringLiteral("Delete subtask: ")},
        {QStringLiteral("从一件事开始"), QStringLiteral("Start with one thing")},
        {QStringLiteral("添加待办，随时从菜单栏回来继续。"),
         QStringLiteral("Add a to-do and pick it up again from the menu bar any time.")},
        {QStringLiteral("写下第一件待办"), QStringLiteral("Write down your first to-do")},
        {QStringLiteral("它会在菜单栏里，提醒你继续。"), QStringLiteral("It waits in the menu bar to keep you going.")},
        {QStringLiteral("添加待办"), QStringLiteral("Add to-do")},
        {QStringLiteral("例如：整理明天的会议提纲"), QStringLiteral("For example: outline tomorrow's meeting")},
        {QStringLiteral("回车保存 · Esc 取消"), QStringLiteral("Return to save · Esc to cancel")},
        {QStringLiteral("保存待办"), QStringLiteral("Save to-do")},
        {QStringLiteral("取消新增待办"), QStringLiteral("Cancel new to-do")},
        {QStringLiteral("取消新增子任务"), QStringLiteral("Cancel new subtask")},
        {QStringLiteral("保存"), QStringLiteral("Save")},
    };
    // Asking contains() first tells a missing key from one with an empty translation; only a
    // missing key goes on to interfaceText().
    return table.contains(chineseKey) ? table.value(chineseKey) : interfaceText(chineseKey, english);
}

}  // namespace quillon
