#pragma once
// A borderless button that is only a drawn glyph (the save, cancel and expand controls
// of the to-do list): the glyph in one colour while enabled and another while disabled,
// centred in the button's frame, which takes the clicks.
#include <QAbstractButton>
#include <QColor>
#include <functional>

namespace quillon {

class TodoIconButton final : public QAbstractButton {
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter& painter, const QRectF& frame, const QColor& color)>;

    TodoIconButton(Painter painter, QWidget* parent = nullptr);

    void setColors(const QColor& enabled, const QColor& disabled);
    void setPainter(Painter painter);
    // The colour the glyph is drawn in now.
    QColor currentColor() const { return isEnabled() ? enabled_ : disabled_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter painter_;
    QColor enabled_;
    QColor disabled_;
};

}  // namespace quillon
