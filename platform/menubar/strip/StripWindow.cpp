#include "platform/menubar/strip/StripWindow.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/menubar/StatusItemWindow.h"
#include "platform/menubar/strip/StripPointer.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripStatusItem.h"

namespace quillon::strip {

StripWindow::StripWindow(StripStatusBar& bar)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      bar_(bar) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The strip never becomes the active window, and Qt asks only the active window
    // for tooltips unless told otherwise.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("menu-bar-strip"));
    setWindowTitle(QStringLiteral("QuillonTodo menu bar"));
    setProperty("level", kStatusWindowLevel);
}

void StripWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), barBackgroundColor(bar_.appearance()));
    bar_.paintItems(painter, event->rect());
}

void StripWindow::mousePressEvent(QMouseEvent* event) {
    bar_.pointer().pressed(event->position(), event->button(), event->modifiers());
}

void StripWindow::mouseMoveEvent(QMouseEvent* event) {
    // The tooltip is bound to its item, not to a place: items move as the strip's widths change.
    if (tipItem_ && bar_.itemAtIndex(bar_.indexAt(event->position())) != tipItem_) {
        tipItem_ = nullptr;
        QToolTip::hideText();
    }
    bar_.pointer().moved(event->position(), event->buttons());
}

void StripWindow::mouseReleaseEvent(QMouseEvent* event) {
    bar_.pointer().released(event->position(), event->button(), event->modifiers());
}

void StripWindow::leaveEvent(QEvent*) {
    tipItem_ = nullptr;
    bar_.pointer().left();
}

void StripWindow::toolTipChanged(StripStatusItem* item) {
    if (!item || item != tipItem_ || !QToolTip::isVisible()) return;
    const QString text = item->button()->toolTip();
    if (text.isEmpty()) {
        tipItem_ = nullptr;
        QToolTip::hideText();
    } else {
        QToolTip::showText(QCursor::pos(), text, this);
    }
}

bool StripWindow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = bar_.indexAt(help->pos());
        StripStatusItem* item = bar_.itemAtIndex(index);
        const QString text = item ? item->button()->toolTip() : QString();
        tipItem_ = text.isEmpty() ? nullptr : item;
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // No area to stay in: the item's slot moves when widths change; leaving the
            // item is seen in mouseMoveEvent.
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

}  // namespace quillon::strip
