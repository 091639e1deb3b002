#pragma once
// One metric of the system-status panel: a sort grip, the metric's readout, a
// hairline under it (all but a section's last row), a fixed height per metric, and
// a context menu that shows or hides the metric and moves it within its section.
#include <QWidget>
#include <functional>
#include <vector>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

class QMenu;

namespace quillon {

class SystemMetricRowContent;

class SystemMetricRow : public QWidget {
    Q_OBJECT

public:
    static constexpr int sideInset = 22;
    static constexpr int gripWidth = 20;
    static constexpr int gripTop = 7;

    // `displayed`: the metric is in the menu bar; `section`: the metrics of its section in order.
    SystemMetricRow(SystemMetric metric, bool displayed, std::vector<SystemMetric> section, bool showsDivider,
                    bool english, QWidget* parent = nullptr);

    SystemMetric metric() const { return metric_; }
    bool showsDivider() const { return showsDivider_; }
    SystemMetricRowContent* content() const { return content_; }
    void showReading(const SystemStatusSnapshot& snapshot, bool english);

    // The menu's entries: show/hide, then Move Up and Move Down.
    void fillMenu(QMenu& menu);
    // The title of the show/hide entry, also the accessible action's name.
    QString toggleTitle() const;

    std::function<void(SystemMetric)> onToggle;
    std::function<void(SystemMetric, const std::vector<SystemMetric>&, int)> onMove;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    SystemMetric metric_;
    bool displayed_;
    std::vector<SystemMetric> section_;
    bool showsDivider_;
    bool english_;
    SystemMetricRowContent* content_;
};

}  // namespace quillon
