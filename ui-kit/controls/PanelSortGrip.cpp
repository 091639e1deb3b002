/*
 * Paints the two bars of a drag grip and names it for assistive technology in the panel's
 * language. Colours are looked up at each paint, while the name is stored on the widget and so has
 * to be refreshed when the environment or the parent changes. Dragging itself is not handled here.
 */
#include "ui-kit/controls/PanelSortGrip.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/InterfaceText.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

PanelSortGrip::PanelSortGrip(double width, QWidget* parent) : QWidget(parent), width_(width) {
    // sizeHint() reads width_, which the initialiser list has already set. A fractional width is
    // rounded up: 15.5 gives a 16-point frame.
    setFixedSize(sizeHint());
    refreshName();
}

QSize PanelSortGrip::sizeHint() const { return {int(std::ceil(width_)), frameHeight}; }

std::array<QRectF, 2> PanelSortGrip::capsuleRects(double width) {
    const QSizeF capsule(12, 2);
    const double spacing = 3;
    // Two capsules of 2 and a gap of 3 make 7, so in the 30-point frame they start at y = 11.5 and
    // 16.5.
    const double stack = capsule.height() * 2 + spacing;
    const double x = (width - capsule.width()) / 2;
    const double top = (frameHeight - stack) / 2;
    return {QRectF(QPointF(x, top), capsule), QRectF(QPointF(x, top + capsule.height() + spacing), capsule)};
}

void PanelSortGrip::refreshName() {
    setAccessibleName(interfaceText(QStringLiteral("拖拽排序"), PanelEnvironment::of(this).english));
}

bool PanelSortGrip::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type() || event->type() == QEvent::ParentChange) refreshName();
    return QWidget::event(event);
}

void PanelSortGrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    // The desktop's faint grey reads at 2:1 or less on the panel: the grip is a control,
    // and is deepened (Light) or brightened (Dark) just enough to stand out as one.
    const ColorScheme scheme = PanelEnvironment::of(this).scheme;
    painter.setBrush(legibleInk(SystemColors::of(scheme).tertiaryLabel, VisualStyle::palette(scheme).surface, kGlyphRatio));
    // Radius 1 is half the capsule's height, which makes the ends fully round.
    for (const QRectF& capsule : capsuleRects(width_)) painter.drawRoundedRect(capsule, 1, 1);
}

}  // namespace quillon
