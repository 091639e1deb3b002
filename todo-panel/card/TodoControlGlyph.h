#pragma once
// The stroked line glyphs of the to-do rows' controls: add (a plus sized by `addSize`),
// expand (a chevron down), collapse (a chevron right), confirm (a check mark) and cancel
// (a cross). Drawn 1.5 px wide with round caps and joins, centred in a 17 × 17 box (add)
// or 20 × 20 box (every other kind). Decoration only: the button around it carries the
// accessible name.
#include <QColor>
#include <QPainterPath>
#include <QWidget>

class QPainter;

namespace quillon {

class TodoControlGlyph final : public QWidget {
    Q_OBJECT

public:
    enum class Kind { add, expand, collapse, confirm, cancel };

    static constexpr double kLineWidth = 1.5;

    TodoControlGlyph(Kind kind, double addSize, QWidget* parent = nullptr);

    // The glyph's path in its own box (origin top-left, y down).
    static QPainterPath path(Kind kind, double addSize);
    // The side of the glyph's box: 17 for add, else 20.
    static double boxSide(Kind kind);
    // Strokes the glyph centred in `frame`.
    static void paint(QPainter& painter, const QRectF& frame, Kind kind, double addSize, const QColor& color);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    void setColor(const QColor& color);
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    double addSize_;
    QColor color_;
};

}  // namespace quillon
