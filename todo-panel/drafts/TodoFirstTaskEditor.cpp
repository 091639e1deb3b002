/*
 * Configures the shared title view as a fixed-size field, with attributes supplying the text style
 * before the base is built. Passing no click location makes the base's queued focus step put the
 * caret at the end.
 */
#include "todo-panel/drafts/TodoFirstTaskEditor.h"

#include "todo-panel/drafts/TodoEditorAccessibility.h"
#include "ui-kit/style/Units.h"

namespace quillon {

TextAttributes TodoFirstTaskEditor::attributes(const QColor& textColor) {
    TextAttributes result;
    result.font = fontOfPixelSize(kFontSize, QFont::Medium);
    result.paragraph = ParagraphStyle{kLineHeight, kLineHeight, 0};
    // An invalid colour leaves the foreground unset.
    if (textColor.isValid()) result.foreground = textColor;
    return result;
}

TodoFirstTaskEditor::TodoFirstTaskEditor(TodoTitleEditorCallbacks callbacks, CompositionEditorSession* session,
                                         const QColor& textColor, QWidget* parent)
    : TodoTitleTextView(std::move(callbacks), attributes(textColor), session, std::nullopt, parent) {
    setCaretColor(palette().color(QPalette::Highlight));
    // The area covers the first of the field's two 26 px lines.
    setPlaceholder(QStringLiteral("输入待办内容"), QRectF(0, 0, kWidth, kLineHeight));
    setFixedSize(int(kWidth), int(kHeight));
    setAccessibleName(QStringLiteral("新增待办内容"));
    setAccessibleDescription(TodoEditorAccessibility::help());
}

}  // namespace quillon
