/*
 * Draws a trash glyph that appears only when its row reveals it or it has the keyboard focus.
 * Visibility here is not the widget's own: the button keeps its place and refresh() switches
 * painting and mouse input together, following isShown(). Whatever changes that answer must
 * therefore end in refresh().
 */
#include "todo-panel/card/TodoSubtaskDeleteButton.h"

#include <QEvent>
#include <QPainter>

#include "todo-panel/card/TodoListText.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

TodoSubtaskDeleteButton::TodoSubtaskDeleteButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::TabFocus);
    refresh();
}

void TodoSubtaskDeleteButton::setTitle(const QString& title) {
    title_ = title;
    refresh();
}

void TodoSubtaskDeleteButton::setRevealed(bool revealed) {
    if (revealed_ == revealed) return;
    revealed_ = revealed;
    refresh();
}

// Being disabled wins over hover and focus, so a disabled button is neither drawn nor clickable.
bool TodoSubtaskDeleteButton::isShown() const { return isEnabled() && (revealed_ || hasFocus()); }

void TodoSubtaskDeleteButton::refresh() {
    const bool english = PanelEnvironment::of(this).english;
    setAccessibleName(todoListText(QStringLiteral("删除子任务："), english) + title_);
    setToolTip(todoListText(QStringLiteral("删除子任务"), english));
    // Hidden, it lets the pointer through to the row.
    setAttribute(Qt::WA_TransparentForMouseEvents, !isShown());
    update();
}

bool TodoSubtaskDeleteButton::event(QEvent* event) {
    // Qt updates the focus and enabled state before it sends these events, so isShown() already
    // gives the new answer here.
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        refresh();
        break;
    default:
        if (event->type() == PanelEnvironmentChangeEvent::type()) refresh();
        break;
    }
    return QAbstractButton::event(event);
}

void TodoSubtaskDeleteButton::paintEvent(QPaintEvent*) {
    if (!isShown()) return;
    QPainter painter(this);
    const QColor secondary = PanelEnvironment::of(this).colors().secondary;
    if (auto image = ActionIcons::image(ActionIcon::deleteItem, std::nullopt, 1.5, 12.5)) {
        // Centred in the frame: a 12 × 14 image would start at (9, 7). Without an image nothing is
        // drawn.
        const QSizeF size = image->size();
        image->paint(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                     secondary);
    }
}

}  // namespace quillon
