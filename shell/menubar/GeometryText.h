#pragma once
// Text forms of points, rectangles and flags for diagnostic fields: "{x, y}" and
// "{{x, y}, {w, h}}" with each number in its shortest exact decimal form
// ("24", "20.5", "-0.6"), and "true" / "false".
#include <QPointF>
#include <QRectF>
#include <QString>

namespace quillon {

QString pointText(QPointF point);
QString rectText(const QRectF& rect);
QString flagText(bool flag);

}  // namespace quillon
