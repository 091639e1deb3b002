/*
 * Breaks a subtask title into lines, using the font and line height of the style that goes with
 * its parent's display state.
 */
#include "todo-panel/card/TodoSubtaskLines.h"

#include "todo-panel/heights/QtTodoTextMeasure.h"
#include "todo-panel/typography/TodoSubtaskTypography.h"
#include "ui-kit/text/TextLayout.h"

namespace quillon::TodoSubtaskLines {

QStringList lines(const QString& title, bool current) {
    const TodoTextStyle style = TodoSubtaskTypography::style(current);
    TextAttributes attributes;
    attributes.font = QtTodoTextMeasure::fontOf(style);
    attributes.paragraph = ParagraphStyle{style.lineHeight, style.lineHeight, 0};
    const QStringList result = TextLayout::fragments(title, kWidth, attributes).lines;
    // An empty title yields one empty line, so callers can count on a first line.
    return result.isEmpty() ? QStringList{QString()} : result;
}

}  // namespace quillon::TodoSubtaskLines
