#include "shell/panel/PanelBackdrop.h"

#include <QPainter>
#include <QPaintEvent>

#include "shell/panel/MenuBarPanelWindow.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/VisualStyle.h"

namespace quillon {

PanelBackdrop::PanelBackdrop(bool translucent, QWidget* parent) : QWidget(parent), translucent_(translucent) {
    setObjectName(QStringLiteral("panel-backdrop"));
    setAttribute(Qt::WA_StaticContents);
    // The material follows the app's appearance, not the desktop palette: a frosted
    // panel in the dark appearance shows its light text on it.
    connect(&StyleSettings::shared(), &StyleSettings::changed, this, qOverload<>(&QWidget::update));
}

void PanelBackdrop::paintEvent(QPaintEvent* event) {
    // The window's mask rounds the corners; a plain fill keeps resizes cheap (only the
    // uncovered part is painted).
    QPainter painter(this);
    QColor colour = PanelMaterialColor::resolved(StyleSettings::shared().colorScheme());
    if (translucent_) colour.setAlphaF(0.92);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(event->rect(), colour);
}

}  // namespace quillon
