#pragma once
// The card under a dragged row: a rounded rectangle (radius 8) of the surface
// colour, raised by `feedbackOpacity` (0 to 1) with a black shadow (opacity 0.12
// times it, radius 4, 2 points down) and a 0.5-point blue outline inside the
// shape (opacity 0.22 times it). At 0 it is a plain surface tile. The widget
// keeps `shadowMargins` around the card for the shadow; the card is its rectangle
// less those margins.
#include <QMargins>
#include <QWidget>

#include "ui-kit/style/ColorScheme.h"

namespace quillon {

class PanelDragCardBackground : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 8;
    static constexpr double shadowRadius = 4;
    static constexpr double shadowOffsetY = 2;

    explicit PanelDragCardBackground(double feedbackOpacity = 0, QWidget* parent = nullptr);

    double feedbackOpacity() const { return opacity_; }
    void setFeedbackOpacity(double opacity);

    static QMargins shadowMargins();
    QRectF cardRect() const;
    // Draws the card into `card` (the shadow falls outside it).
    static void paintCard(QPainter& painter, const QRectF& card, double feedbackOpacity, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
};

}  // namespace quillon
