/*
 * Configures the shared title text view for one inline draft: the style becomes text attributes,
 * an optional exclusion on the first line and a fixed size, and setEditorSize later follows the
 * panel's measurements.
 */
#include "todo-panel/drafts/InlineTodoTitleEditor.h"

#include <QScrollBar>
#include <cmath>

#include "todo-panel/drafts/TodoEditorAccessibility.h"
#include "todo-panel/drafts/TrailingExclusionLayout.h"
#include "ui-kit/text/ContentTypography.h"

namespace quillon {

namespace {

// Rounds up so that a fractional size never loses its last pixel: 200.2 by 48 becomes 201 by 48.
QSize pixelSize(double width, double height) { return QSize(int(std::ceil(width)), int(std::ceil(height))); }

}  // namespace

TextAttributes InlineTodoTitleEditor::attributes(const InlineTodoTitleEditorStyle& style) {
    TextAttributes result = ContentTypography::attributes(ContentTypography::weight(), style.fontSize, style.lineHeight);
    result.paragraph->lineSpacing = style.lineSpacing;
    // An invalid colour means none was given, so the foreground from ContentTypography stays.
    if (style.textColor.isValid()) result.foreground = style.textColor;
    return result;
}

InlineTodoTitleEditor::InlineTodoTitleEditor(const InlineTodoTitleEditorStyle& style,
                                             TodoTitleEditorCallbacks callbacks, CompositionEditorSession* session,
                                             std::optional<QPointF> clickLocation, QWidget* parent)
    : TodoTitleTextView(std::move(callbacks), attributes(style), session, clickLocation, parent), style_(style) {
    // The exclusion is installed only here, and setEditorSize leaves `selected` alone, so an
    // editor keeps the choice it was built with.
    if (style.selected) {
        TrailingExclusionLayout::install(*this, kTrailingExclusion, style.lineHeight);
    }
    setCaretColor(palette().color(QPalette::Highlight));
    setPlaceholder(style.placeholder, {});
    setFixedSize(pixelSize(style.width, style.height));
    setAccessibleName(QStringLiteral("编辑待办标题"));
    setAccessibleDescription(TodoEditorAccessibility::help());
}

void InlineTodoTitleEditor::setEditorSize(double width, double height) {
    style_.width = width;
    style_.height = height;
    const QSize size = pixelSize(width, height);
    if (this->size() != size) setFixedSize(size);
    // Typing can scroll the view before the new height arrives; going back to 0 keeps the first
    // line at the top of the editor.
    if (verticalScrollBar()->value() != 0) verticalScrollBar()->setValue(0);
}

}  // namespace quillon
