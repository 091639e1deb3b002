#pragma once
// The colours and the one-line text drawing of the quick-launch panel's own
// views, resolved for the colour scheme of the panel a widget sits in.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace quillon {

struct QuickLaunchPanelColors {
    QColor label;
    QColor secondaryLabel;
    QColor tertiaryLabel;
    QColor separator;
    QColor blue;
    QColor red;
    QColor disabledText;
    QColor surface;

    static QuickLaunchPanelColors of(const QWidget* widget);
};

// The system font at `size` points and `weight`.
QFont quickLaunchFont(double size, QFont::Weight weight = QFont::Normal);

// One line of text in `rect`, aligned horizontally as asked (vertically at the top),
// cut at its tail with an ellipsis when it does not fit.
void drawPanelText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font, const QColor& color,
                   Qt::Alignment alignment);

// Strokes one polyline through `points` with round caps and joins; nothing for no points.
void strokePolyline(QPainter& painter, std::initializer_list<QPointF> points, const QColor& color, double width);

// The keyboard focus ring around a rounded rectangle.
void drawFocusRing(QPainter& painter, const QRectF& rect, double radius, const QColor& blue);

}  // namespace quillon
