#pragma once
// One of the two capsule buttons of the deletion confirmation, 114 by 32: the
// label in 13 points medium, on the control track (cancel) or on a light red
// (delete, whose label is red); a faint shade while pressed, a ring while focused.
#include <QAbstractButton>

namespace quillon {

class DeletionConfirmationButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int width = 114;
    static constexpr int height = 32;

    DeletionConfirmationButton(bool destructive, QWidget* parent = nullptr);
    bool isDestructive() const { return destructive_; }

    QSize sizeHint() const override { return {width, height}; }

protected:
    // Only the capsule takes clicks.
    bool hitButton(const QPoint& position) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool destructive_;
};

}  // namespace quillon
