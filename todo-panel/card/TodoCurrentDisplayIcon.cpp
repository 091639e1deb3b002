/*
 * Paints a small monitor from plain shapes and keeps its accessible name in step with whether it
 * is concealed. The static paint function can draw the same icon on another painter.
 */
#include "todo-panel/card/TodoCurrentDisplayIcon.h"

#include <QPainter>
#include <QPainterPath>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

TodoCurrentDisplayIcon::TodoCurrentDisplayIcon(QWidget* parent) : QWidget(parent) {
    // Clicks on the icon reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(int(kSide), int(kSide));
    setAccessibleName(name_);
}

void TodoCurrentDisplayIcon::setName(const QString& name) {
    name_ = name;
    // While concealed, the new name is just stored; setConcealed applies it when the icon returns.
    if (!concealed_) setAccessibleName(name);
}

void TodoCurrentDisplayIcon::paint(QPainter& painter, const QPointF& origin, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    // The screen: a 1 px outline drawn inside its 14 × 10.5 frame.
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 9.5), 0.5, 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(QRectF(1, 8.5, 12, 1));    // the line across the lower part
    painter.drawRect(QRectF(5.5, 10.5, 3, 2));  // the stand
    // The foot ends at 12.5 + 1.5 = 14, the bottom of the box.
    painter.drawRoundedRect(QRectF(3, 12.5, 8, 1.5), 0.5, 0.5);  // the foot
    painter.restore();
}

void TodoCurrentDisplayIcon::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    update();
}

void TodoCurrentDisplayIcon::setConcealed(bool concealed) {
    if (concealed_ == concealed) return;
    concealed_ = concealed;
    setAccessibleName(concealed ? QString() : name_);
    update();
}

void TodoCurrentDisplayIcon::paintEvent(QPaintEvent*) {
    if (concealed_) return;
    QPainter painter(this);
    // The default blue is looked up at each paint, so it follows the panel's scheme.
    paint(painter, QPointF(0, 0), color_.isValid() ? color_ : PanelEnvironment::of(this).colors().blue);
}

}  // namespace quillon
