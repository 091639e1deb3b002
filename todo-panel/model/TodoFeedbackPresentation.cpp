/*
 * Chooses the toast's message and its button in two separate decisions over the same feedback
 * texts.
 */
#include "todo-panel/model/TodoFeedbackPresentation.h"

namespace quillon {

TodoFeedbackPresentation TodoFeedbackPresentation::of(const QString& title, const QString& detail, bool offersUndo) {
    TodoFeedbackPresentation presentation;
    // Tested before the undo offer, so a detail mentioning "提醒" is shown even when undo is
    // available. For "已恢复到待办提醒" without undo, the detail alone is the message and the button leads
    // to the list.
    if (detail.contains(QStringLiteral("提醒"))) {
        presentation.message = detail;
    } else if (offersUndo) {
        presentation.message = title;
    } else {
        presentation.message = title + QLatin1Char(' ') + detail;
    }

    if (offersUndo) {
        presentation.action = Action::undo;
        if (detail == QStringLiteral("已完成")) {
            presentation.actionTitle = QStringLiteral("撤销完成");
        } else if (detail == QStringLiteral("已删除")) {
            presentation.actionTitle = QStringLiteral("撤销删除");
        } else {
            presentation.actionTitle = QStringLiteral("撤销");
        }
    } else if (detail == QStringLiteral("已恢复到待办提醒")) {
        presentation.action = Action::showList;
        presentation.actionTitle = QStringLiteral("查看待办提醒");
    }
    return presentation;
}

}  // namespace quillon
