#pragma once
// The drawn plus of add controls: two 2-point strokes with round caps on a 12 by
// 12 canvas, centred in a 20 by 30 frame, in the widget's foreground colour.
// Decoration: the add control around it carries the accessible name.
#include <QWidget>

#include "ui-kit/icons/GlyphPath.h"

namespace quillon {

class PanelAddIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr int frameWidth = 20;
    static constexpr int frameHeight = 30;
    static constexpr double canvasSide = 12;
    static constexpr double strokeWidth = 2;

    explicit PanelAddIcon(QWidget* parent = nullptr);

    // The two strokes on the 12 by 12 canvas.
    static GlyphPath path();
    // Where the canvas sits in the frame.
    static QRectF canvasRect();

    QSize sizeHint() const override { return {frameWidth, frameHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
