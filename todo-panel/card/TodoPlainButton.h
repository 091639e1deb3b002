#pragma once
// A borderless text button of the to-do list: its text in one colour (at an opacity),
// left or centre aligned in its frame, the whole frame taking clicks. Used by the
// reminder line's buttons.
#include <QAbstractButton>
#include <QColor>
#include <QFont>

namespace quillon {

class TodoPlainButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit TodoPlainButton(QWidget* parent = nullptr);

    void setColor(const QColor& color, double opacity = 1);
    QColor color() const { return color_; }
    // The width of the text in the button's font.
    int idealWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    double opacity_ = 1;
};

}  // namespace quillon
