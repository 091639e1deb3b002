/*
 * A fixed-size button that paints its state in layers: a filled disc when complete, then the
 * outline, the check mark and the focus ring. Geometry comes from static helpers that depend on
 * nothing but the sizes passed in.
 */
#include "todo-panel/card/CircleControl.h"

#include <QPainter>
#include <cmath>

#include "ui-kit/icons/SystemSymbols.h"
#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

CircleControl::CircleControl(double diameter, int height, QWidget* parent)
    : QAbstractButton(parent), diameter_(diameter) {
    setFixedSize(kWidth, height);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

void CircleControl::setLabel(const QString& label) { setAccessibleName(label); }

void CircleControl::setComplete(bool complete) {
    if (complete_ == complete) return;
    complete_ = complete;
    update();
}

// Doubling before rounding and halving afterwards gives half-point steps: a diameter of 17 gives
// 9, and 14 gives 7.41, rounded to 7.5.
double CircleControl::checkmarkPointSize(double diameter) { return std::round(diameter * 9 / 17 * 2) / 2; }

QRectF CircleControl::circleRect(double diameter, double height) {
    // A circle of 17 in a column 44 tall starts at x 5.5 and y 13.5.
    return QRectF((kWidth - diameter) / 2, (height - diameter) / 2, diameter, diameter);
}

QSize CircleControl::sizeHint() const { return size(); }

void CircleControl::paintEvent(QPaintEvent*) {
    const VisualPalette& colors = PanelEnvironment::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleRect(diameter_, height());
    if (complete_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.blue);
        painter.drawEllipse(circle);
    }
    // The outline is drawn inside the circle's bounds.
    QPen outline(complete_ ? colors.blue : colors.ink, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on its path, so insetting by half keeps the outer edge at the
    // full diameter.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    if (complete_) {
        const double points = checkmarkPointSize(diameter_);
        // If no symbol image is returned, the blue disc stands without a mark.
        if (auto mark = SystemSymbols::image(QStringLiteral("checkmark"), points, SymbolWeight::semibold, Qt::white)) {
            const double side = SystemSymbols::imageSide(points);
            mark->paint(painter, QRectF(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), Qt::white);
        }
    }
    if (hasFocus()) {
        QPen ring(colors.blue, 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // The 2 px pen covers from 1 to 3 px outside the circle, leaving a gap of 1; around a
        // circle of 17 the ring is 23 wide and fits the 28 px column.
        painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
    }
}

}  // namespace quillon
