#include "todo-panel/drafts/TodoTitleTextView.h"

#include <QPainter>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>

#include "core/todo/UserCharacters.h"
#include "ui-kit/text/CompositionEditorSession.h"

namespace quillon {

TodoTitleTextView::TodoTitleTextView(TodoTitleEditorCallbacks callbacks, const TextAttributes& attributes,
                                     CompositionEditorSession* session, std::optional<QPointF> clickLocation,
                                     QWidget* parent)
    : CompositionTextView(parent) {
    const QString initial = callbacks.text.read ? callbacks.text.read() : QString();
    coordinator_ = new TodoInputCoordinator(std::move(callbacks), attributes, this);
    setUndoRedoEnabled(true);
    // As much as any saved text may hold, so an over-long paste still reaches the draft and
    // the panel warns about it, yet bounded: the editor lays its whole text out on every
    // change, and one long word costs that layout time that grows with the square of its length.
    setPasteLimit(int(kMaximumTextUnits));
    placeholderAttributes_ = attributes;
    placeholderAttributes_.foreground = palette().color(QPalette::PlaceholderText);
    coordinator_->replaceContents(*this, initial);
    coordinator_->attach(this);
    if (session) session->setEditor(this, coordinator_);
    QTimer::singleShot(0, this, [this, clickLocation] { takeFocus(clickLocation); });
}

void TodoTitleTextView::setInputMethod(InputMethod* inputMethod) { coordinator_->setInputMethod(inputMethod); }

void TodoTitleTextView::showBoundText(const QString& text) {
    if (hasMarkedText() || isComposingMutation()) return;
    if (toPlainText() == text) return;
    coordinator_->replaceContents(*this, text);
    moveCursor(QTextCursor::End);
}

void TodoTitleTextView::setPlaceholder(const QString& text, const QRectF& area) {
    placeholder_ = text;
    placeholderArea_ = area;
    viewport()->update();
}

bool TodoTitleTextView::showsPlaceholder() const {
    return !placeholder_.isEmpty() && document()->isEmpty() && !hasMarkedText();
}

void TodoTitleTextView::takeFocus(std::optional<QPointF> clickLocation) {
    if (!isVisible()) return;
    setFocus(Qt::OtherFocusReason);
    int position = int(toPlainText().size());
    if (clickLocation) {
        document()->size();  // lays the text out
        const QPoint point(int(std::max(0.0, clickLocation->x())), int(std::max(0.0, clickLocation->y())));
        position = std::clamp(cursorForPosition(point).position(), 0, int(toPlainText().size()));
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

void TodoTitleTextView::paintEvent(QPaintEvent* event) {
    CompositionTextView::paintEvent(event);
    if (!showsPlaceholder()) return;
    QPainter painter(viewport());
    const QFont font = fontOf(placeholderAttributes_);
    painter.setFont(font);
    painter.setPen(*placeholderAttributes_.foreground);
    const QRectF area = placeholderArea_.isNull() ? QRectF(viewport()->rect()) : placeholderArea_;
    const QFontMetricsF metrics(font);
    // The placeholder stands where the first line of text would.
    const double baseline = fixedBaseline().value_or(metrics.ascent());
    const QString shown = metrics.elidedText(placeholder_, Qt::ElideRight, area.width());
    painter.drawText(QPointF(area.left(), area.top() + baseline), shown);
}

}  // namespace quillon
