/*
 * Paints the landing mark of a row drag as a child widget that fills its host. It starts hidden;
 * the owner shows and hides it.
 */
#include "system-status/panel/SystemStatusDropIndicator.h"

#include <QEvent>
#include <QPainter>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

SystemStatusDropIndicator::SystemStatusDropIndicator(Style style, QWidget* host) : QWidget(host), style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(host->rect());
    host->installEventFilter(this);
    hide();
}

bool SystemStatusDropIndicator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // A child added later would stack above this widget, so it raises itself again. The event
    // still reaches the host, since the base filter returns false.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded) raise();
    return QWidget::eventFilter(watched, event);
}

void SystemStatusDropIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor blue = PanelEnvironment::of(this).colors().blue;
    if (style_ == Style::rowTop) {
        constexpr double inset = 22;
        painter.fillRect(QRectF(inset, 0, width() - 2 * inset, 2), blue);
        return;
    }
    blue.setAlphaF(0.12f);
    painter.fillRect(rect(), blue);
}

}  // namespace quillon
