#pragma once
// The application icon as a widget: fitted to its aspect ratio inside a `size`
// square, smoothly scaled. Decoration only.
#include <QWidget>

namespace quillon {

class QuillonBrandIcon : public QWidget {
    Q_OBJECT
public:
    explicit QuillonBrandIcon(double size, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double size_;
};

}  // namespace quillon
