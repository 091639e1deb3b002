#pragma once
// The add control at the end of the region where new mottos go: the drawn plus and
// "添加座右铭" in blue, 36 high, drawn at 65 % opacity while pressed.
#include <QAbstractButton>

namespace quillon {

class MottoAddButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHeight = 36;
    static constexpr int kLeading = 24;
    static constexpr int kSpacing = 9;

    explicit MottoAddButton(const QString& title, QWidget* parent = nullptr);

    // The label's opacity in the current pressed state.
    double labelOpacity() const { return isDown() ? 0.65 : 1.0; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillon
