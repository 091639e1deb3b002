#pragma once
// One of the two capsule buttons of a panel's confirmation card, 114 by 32: the
// label in 13 points medium, on the control track (cancel), on a light blue (the
// confirming answer of a question that ends nothing) or on a light red (an answer
// that deletes or ends something); a faint shade while pressed, a ring while focused.
#include <QAbstractButton>

namespace quillon {

class ConfirmationButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { cancel, confirm, destructive };

    static constexpr int width = 114;
    static constexpr int height = 32;

    ConfirmationButton(Look look, QWidget* parent = nullptr);
    Look look() const { return look_; }
    bool isDestructive() const { return look_ == Look::destructive; }

    QSize sizeHint() const override { return {width, height}; }

protected:
    // Only the capsule takes clicks.
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

}  // namespace quillon
