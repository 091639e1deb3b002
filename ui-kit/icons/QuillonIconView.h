#pragma once
// A module or page glyph as a widget: the glyph fitted into a `size` square
// centred in the widget, straight strokes snapped to the device pixels, in the
// widget's foreground colour (palette WindowText) unless a colour is set. It is
// decoration: the control that contains it carries the accessible name.
#include <QWidget>
#include <optional>

#include "ui-kit/icons/QuillonIcon.h"

namespace quillon {

class QuillonIconView : public QWidget {
    Q_OBJECT
public:
    QuillonIconView(QuillonIcon icon, double size, std::optional<double> lineWidth = std::nullopt,
                    QWidget* parent = nullptr);

    QuillonIcon icon() const { return icon_; }
    double iconSize() const { return size_; }
    double strokeWidth() const { return QuillonIcons::viewStrokeWidth(size_, lineWidth_); }
    void setIcon(QuillonIcon icon);
    void setColor(std::optional<QColor> color);

    QSize sizeHint() const override;
    // Paints the glyph into `rect` on any painter (the view's own drawing).
    static void paintGlyph(QPainter& painter, QuillonIcon icon, const QRectF& rect, double strokeWidth,
                           const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuillonIcon icon_;
    double size_;
    std::optional<double> lineWidth_;
    std::optional<QColor> color_;
};

}  // namespace quillon
