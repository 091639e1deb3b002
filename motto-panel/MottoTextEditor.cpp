/*
 * Joins a text view to a coordinator that checks each candidate text against the length limit
 * while leaving an over-long draft in the field. The first text is read through the callbacks, and
 * later ones come through showBoundText; both enter by way of the coordinator. Focus and caret are
 * set one turn of the event loop after construction.
 */
#include "motto-panel/MottoTextEditor.h"

#include <QPainter>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/todo/UserCharacters.h"
#include "ui-kit/text/CompositionEditorSession.h"
#include "ui-kit/text/ContentTypography.h"

namespace quillon {

MottoInputCoordinator::MottoInputCoordinator(MottoTextEditorCallbacks callbacks, TextAttributes attributes,
                                             QObject* parent)
    : CompositionInputCoordinator(std::move(callbacks.text), std::move(attributes), std::move(callbacks.composition),
                                  std::move(callbacks.submit), std::move(callbacks.cancel), nullptr, parent) {
    setInvalidInputPolicy(InvalidInputPolicy::preserveDraft);
    setSyncOnReturn(true);
    setScrollAfterRollback(false);
    // Each callback is moved separately, so this one is still intact after the base class has
    // taken the others.
    setOnReject(std::move(callbacks.reject));
}

// The previous value plays no part, so with a limit of 30, shortening 35 characters to 32 is still
// not acceptable.
bool MottoInputCoordinator::acceptsValue(const QString& candidate, const QString&) const {
    return !exceedsCharacterLimit(candidate, kLimit);
}

TextAttributes MottoTextEditor::attributes(const MottoTextEditorStyle& style) {
    TextAttributes result = ContentTypography::attributes(style.weight, style.fontSize, style.lineHeight);
    // Without a valid colour the typography's own foreground stands.
    if (style.textColor.isValid()) result.foreground = style.textColor;
    return result;
}

MottoTextEditor::MottoTextEditor(const MottoTextEditorStyle& style, MottoTextEditorCallbacks callbacks,
                                 CompositionEditorSession* session, std::optional<QPointF> clickLocation,
                                 QWidget* parent)
    : CompositionTextView(parent), style_(style), composition_(callbacks.composition) {
    // Read before the callbacks are moved into the coordinator, which leaves them unusable here;
    // composition_ is copied earlier for the same reason.
    const QString initial = callbacks.text.read ? callbacks.text.read() : QString();
    coordinator_ = new MottoInputCoordinator(std::move(callbacks), attributes(style), this);
    setUndoRedoEnabled(true);
    // No motto may be longer than this, so nothing beyond it is worth laying out.
    setPasteLimit(int(kMaximumTextUnits));
    setCaretColor(palette().color(QPalette::Highlight));
    setFixedSize(int(kWidth), int(std::ceil(style.viewportHeight)));
    coordinator_->replaceContents(*this, initial);
    coordinator_->attach(this);
    if (session) session->setEditor(this, coordinator_);
    setAccessibleName(QStringLiteral("座右铭内容，最多三十个字符"));
    setAccessibleDescription(QStringLiteral("回车保存，Esc 取消。超限内容会完整保留，请缩短后保存。"));
    // The editor is usually not visible yet while it is being built, and takeFocus needs it to be.
    // With this as context, the call is dropped if the editor is destroyed first.
    QTimer::singleShot(0, this, [this, clickLocation] { takeFocus(clickLocation); });
}

void MottoTextEditor::setViewportHeight(double height) {
    if (style_.viewportHeight == height) return;
    style_.viewportHeight = height;
    setFixedSize(int(kWidth), int(std::ceil(height)));
    // A lower viewport could leave the caret outside it.
    ensureCursorVisible();
}

void MottoTextEditor::showBoundText(const QString& text) {
    // Replacing the text would break off an input method's composition. The new text is not kept
    // for later, so it takes another call to show it.
    if (hasMarkedText() || isComposingMutation()) return;
    // Typing that comes back as the same bound text must not send the caret to the end.
    if (toPlainText() == text) return;
    coordinator_->replaceContents(*this, text);
    moveCursor(QTextCursor::End);
}

bool MottoTextEditor::showsPlaceholder() const {
    // Marked text is not part of the document, which can be empty while a composition shows.
    return !style_.placeholder.isEmpty() && document()->isEmpty() && !hasMarkedText();
}

void MottoTextEditor::takeFocus(std::optional<QPointF> clickLocation) {
    // A new editor starts outside any composition.
    if (composition_) composition_(std::nullopt);
    if (!isVisible()) return;
    setFocus(Qt::OtherFocusReason);
    const int length = int(toPlainText().size());
    int position = length;
    if (clickLocation) {
        document()->size();  // lays the text out
        // Clicks left of or above the text count as its edge, so (-3, 8) becomes (0, 8).
        const QPoint point(int(std::max(0.0, clickLocation->x())), int(std::max(0.0, clickLocation->y())));
        position = std::clamp(cursorForPosition(point).position(), 0, length);
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void MottoTextEditor::paintEvent(QPaintEvent* event) {
    CompositionTextView::paintEvent(event);
    if (!showsPlaceholder()) return;
    QPainter painter(viewport());
    QFont font = *attributes(style_).font;
    font.setWeight(style_.placeholderWeight);
    painter.setFont(font);
    painter.setPen(style_.placeholderColor.isValid() ? style_.placeholderColor
                                                     : palette().color(QPalette::PlaceholderText));
    const QFontMetricsF metrics(font);
    // Where the first line of text would stand: no inset, no padding.
    const double baseline = fixedBaseline().value_or(metrics.ascent());
    // Kept to one line and shortened with an ellipsis where it exceeds the editor's width.
    painter.drawText(QPointF(0, baseline), metrics.elidedText(style_.placeholder, Qt::ElideRight, kWidth));
}

}  // namespace quillon
