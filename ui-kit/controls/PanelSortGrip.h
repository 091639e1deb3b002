#pragma once
// The grip of a row that can be dragged to reorder: two 12 by 2 capsules 3
// points apart, centred in a `width` by 30 frame that is its hit area. Its
// accessible name is "拖拽排序" (English: "Drag to reorder").
#include <QWidget>
#include <array>

namespace quillon {

class PanelSortGrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int frameHeight = 30;

    explicit PanelSortGrip(double width, QWidget* parent = nullptr);

    // The two capsules in a frame of `width`.
    static std::array<QRectF, 2> capsuleRects(double width);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshName();

    double width_;
};

}  // namespace quillon
