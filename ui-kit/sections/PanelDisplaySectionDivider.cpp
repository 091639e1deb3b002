/*
 * Paints the line between two sections, taking its measures from PanelSectionGeometry and its
 * colour from the panel environment at each paint.
 */
#include "ui-kit/sections/PanelDisplaySectionDivider.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/sections/PanelSectionGeometry.h"

namespace quillon {

PanelDisplaySectionDivider::PanelDisplaySectionDivider(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    // Mouse events over the divider go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PanelDisplaySectionDivider::sizeHint() const {
    // The width is just the two side paddings, 48, at which the line has shrunk to nothing.
    return {int(2 * PanelSectionGeometry::horizontalPadding), int(std::ceil(PanelSectionGeometry::dividerHeight()))};
}

void PanelDisplaySectionDivider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(PanelSectionGeometry::dividerLine(width()), PanelEnvironment::of(this).colors().line);
}

}  // namespace quillon
