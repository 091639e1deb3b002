#pragma once
// The floating copy of a dragged motto row: the row on a rounded card with a faint
// blue edge and a soft shadow, following the pointer's vertical movement but never
// leaving the list's viewport. It takes no clicks.
#include <QRectF>
#include <QWidget>

namespace quillon {

class MottoPanelController;
class MottoRow;

class MottoDragPreview final : public QWidget {
    Q_OBJECT

public:
    MottoDragPreview(MottoPanelController& controller, QWidget* panelRoot);

    MottoRow* row() const { return row_; }
    // Where the preview stands for the original frame, translation and viewport.
    static QRectF frame(const QRectF& original, double translationY, const QRectF& viewport);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    MottoPanelController& controller_;
    MottoRow* row_ = nullptr;
};

}  // namespace quillon
