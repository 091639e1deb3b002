#pragma once
// The floating card of a dragged metric row: the row as the list draws it, without its
// divider, on a raised drag card, following the pointer vertically. The widget covers
// the list's viewport exactly, so the card never draws over the header or the space
// below the list. It takes no clicks and is hidden from assistive technology.
#include <QRectF>
#include <QWidget>
#include <optional>
#include <vector>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

class SystemMetricRow;

class SystemStatusDragPreview final : public QWidget {
    Q_OBJECT

public:
    // The card inside its rectangle: 16 points in from the sides, 2.5 from top and bottom.
    static constexpr double cardInsetX = 16;
    static constexpr double cardInsetY = 2.5;

    explicit SystemStatusDragPreview(QWidget* panel);

    // Shows `metric`'s row at `card` inside `viewport` (both in the panel's coordinates).
    void present(SystemMetric metric, bool displayed, const std::vector<SystemMetric>& section, bool english,
                 const SystemStatusSnapshot& snapshot, QRectF card, QRectF viewport);
    void dismiss();
    void showReading(const SystemStatusSnapshot& snapshot, bool english);

    SystemMetricRow* row() const { return row_; }
    // The card's rectangle in the panel's coordinates while shown.
    std::optional<QRectF> cardFrame() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SystemMetricRow* row_ = nullptr;
    std::optional<SystemMetric> metric_;
    bool english_ = true;
    QRectF card_;  // in this widget's coordinates
};

}  // namespace quillon
