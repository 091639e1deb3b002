#include "todo-panel/drafts/TodoEditorAccessibility.h"

#include "todo-panel/model/TodoDraftText.h"

namespace quillon::TodoEditorAccessibility {

QString help() {
    return QStringLiteral("回车保存，Esc 取消。最多 ") + QString::number(TodoDraftText::kLimit) +
           QStringLiteral(" 个字符。");
}

}  // namespace quillon::TodoEditorAccessibility
