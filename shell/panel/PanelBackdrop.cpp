#include "shell/panel/PanelBackdrop.h"

#include <QPainter>
#include <QPaintEvent>

#include "shell/panel/MenuBarPanelWindow.h"

namespace quillon {

PanelBackdrop::PanelBackdrop(bool translucent, QWidget* parent) : QWidget(parent), translucent_(translucent) {
    setObjectName(QStringLiteral("panel-backdrop"));
    setAttribute(Qt::WA_StaticContents);
}

void PanelBackdrop::paintEvent(QPaintEvent* event) {
    // The window's mask rounds the corners; a plain fill keeps resizes cheap (only the
    // uncovered part is painted).
    QPainter painter(this);
    QColor colour = palette().color(QPalette::Window);
    if (translucent_) colour.setAlphaF(0.92);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), colour);
}

}  // namespace quillon
