/*
 * Narrows the application's events to left presses in the widget's own window and tests each point
 * against the widget's rectangle, widened to the right. The cheap tests on event and window come
 * first, since the filter sees every event of the application's main thread. Each path returns
 * false, so the press goes on to its target.
 */
#include "todo-panel/drafts/DraftOutsideClickMonitor.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

namespace quillon {

DraftOutsideClickMonitor::DraftOutsideClickMonitor(QObject* actionContext, QWidget* parent)
    : QWidget(parent), actionContext_(actionContext) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    qApp->installEventFilter(this);
}

DraftOutsideClickMonitor::~DraftOutsideClickMonitor() { qApp->removeEventFilter(this); }

QRectF DraftOutsideClickMonitor::insideArea() const {
    // Only the right edge moves: a widget 200 wide with 60 of trailing controls counts x from 0 to
    // 260 as inside.
    return QRectF(rect()).adjusted(0, 0, trailingControls_, 0);
}

bool DraftOutsideClickMonitor::eventFilter(QObject* watched, QEvent* event) {
    // One press reaches the window first and then every widget on its way; the window's
    // copy is the one to look at.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWindowType()) return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    const QWidget* top = window();
    if (!top || !isVisible() || static_cast<QWindow*>(watched) != top->windowHandle()) return false;
    if (isComposing_ && isComposing_()) return false;
    // The press is in window coordinates and must be mapped before it is compared with insideArea.
    const QPointF local = mapFrom(top, press->position());
    if (insideArea().contains(local)) return false;
    if (onOutsideClick_ && actionContext_) {
        QMetaObject::invokeMethod(actionContext_, onOutsideClick_, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace quillon
