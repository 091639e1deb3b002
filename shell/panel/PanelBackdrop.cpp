#include "shell/panel/PanelBackdrop.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/panel/MenuBarPanelWindow.h"

namespace quillon {

PanelBackdrop::PanelBackdrop(bool translucent, QWidget* parent) : QWidget(parent), translucent_(translucent) {
    setObjectName(QStringLiteral("panel-backdrop"));
}

void PanelBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = palette().color(QPalette::Window);
    if (translucent_) colour.setAlphaF(0.92);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), MenuBarPanelWindow::kCornerRadius, MenuBarPanelWindow::kCornerRadius);
    painter.fillPath(path, colour);
}

}  // namespace quillon
