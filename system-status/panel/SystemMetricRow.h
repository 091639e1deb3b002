#pragma once
// One metric of the system-status panel: a sort grip, the metric's readout, a
// hairline under it (all but a section's last row), a fixed height per metric, and
// a context menu that shows or hides the metric and moves it within its section.
// The whole row is its drag handle: a press with the primary button becomes a drag
// once the pointer has moved 6 points, and stays a plain click otherwise.
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

class QMenu;

namespace quillon {

class SystemMetricRowContent;
class SystemStatusDropIndicator;

class SystemMetricRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int sideInset = 22;
    static constexpr int gripWidth = 20;
    static constexpr int gripTop = 7;
    static constexpr double dragThreshold = 6;

    // `displayed`: the metric is in the menu bar; `section`: the metrics of its section in order.
    SystemMetricRow(SystemMetric metric, bool displayed, std::vector<SystemMetric> section, bool showsDivider,
                    bool english, QWidget* parent = nullptr);

    SystemMetric metric() const { return metric_; }
    bool showsDivider() const { return showsDivider_; }
    SystemMetricRowContent* content() const { return content_; }
    void showReading(const SystemStatusSnapshot& snapshot, bool english);

    // The menu's entries (show/hide, then Move Up and Move Down), in the panel's appearance
    // and the language `englishNow` tells, filled again as either changes while it is open.
    void fillMenu(QMenu& menu);
    // The title of the show/hide entry, also the accessible action's name.
    QString toggleTitle() const { return toggleTitle(displayed_, english_); }
    static QString toggleTitle(bool displayed, bool english);

    std::function<void(SystemMetric)> onToggle;
    std::function<void(SystemMetric, const std::vector<SystemMetric>&, int)> onMove;
    // The panel's language of the moment (the row's own language when unset); the
    // callbacks and this outlive the row, which a new language replaces.
    std::function<bool()> englishNow;

    // The drag gesture: every move once it has begun, with the vertical translation
    // since the press and the pointer's global position, then the release.
    std::function<void(SystemMetric, double translation, QPointF globalPosition)> onDragChange;
    std::function<void(SystemMetric, QPointF globalPosition)> onDragEnd;
    // A press is held and has moved far enough to be a drag.
    bool dragActive() const { return dragActive_; }
    // Forgets the gesture in progress: the rest of it (moves, release) reports nothing.
    void abandonGesture();

    // While its row is dragged: fully transparent and hidden from assistive technology.
    void setFaded(bool faded);
    bool isFaded() const { return faded_; }
    // A copy drawn for show (the drag card) is not announced.
    void setHiddenFromAccessibility(bool hidden) { hiddenFromAccessibility_ = hidden; }
    bool isHiddenFromAccessibility() const { return hiddenFromAccessibility_ || faded_; }
    // The drop indicator across the row's top.
    void setDropIndicator(bool shown);
    bool showsDropIndicator() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SystemMetric metric_;
    bool displayed_;
    std::vector<SystemMetric> section_;
    bool showsDivider_;
    bool english_;
    SystemMetricRowContent* content_;
    SystemStatusDropIndicator* dropIndicator_;
    std::optional<QPointF> pressedAt_;  // global position of the held press
    bool dragActive_ = false;
    bool faded_ = false;
    bool hiddenFromAccessibility_ = false;
};

}  // namespace quillon
