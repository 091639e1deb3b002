#pragma once
// What a metric row of the panel shows, redrawn from each snapshot: the usage
// readout of cpu, memory, gpu and storage (title, headline, bar, detail and, for
// storage, a temperature line) and the activity readout of disk and network (title
// and two labelled rates side by side).
#include <QWidget>

#include "preferences/SystemMetric.h"
#include "system-status/model/SystemStatusSnapshot.h"

namespace quillon {

class SystemStatusText;
class SystemUsageTrack;

class SystemMetricRowContent : public QWidget {
    Q_OBJECT

public:
    explicit SystemMetricRowContent(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual void showReading(const SystemStatusSnapshot& snapshot, bool english) = 0;
    // The usage readout for cpu, memory, gpu and storage, the activity readout otherwise.
    static SystemMetricRowContent* make(SystemMetric metric, QWidget* parent = nullptr);
};

class SystemUsageRow final : public SystemMetricRowContent {
    Q_OBJECT

public:
    static constexpr int topPadding = 13;
    static constexpr int lineSpacing = 8;

    explicit SystemUsageRow(SystemMetric metric, QWidget* parent = nullptr);
    void showReading(const SystemStatusSnapshot& snapshot, bool english) override;

    SystemStatusText* title() const { return title_; }
    SystemStatusText* headline() const { return headline_; }
    SystemUsageTrack* track() const { return track_; }
    SystemStatusText* percentage() const { return percentage_; }  // null for cpu and gpu
    SystemStatusText* detail() const { return detail_; }
    SystemStatusText* fourthLine() const { return fourth_; }  // null but for storage

private:
    SystemMetric metric_;
    SystemStatusText* title_;
    SystemStatusText* headline_;
    SystemUsageTrack* track_;
    SystemStatusText* percentage_ = nullptr;
    SystemStatusText* detail_;
    SystemStatusText* fourth_ = nullptr;
};

class SystemActivityRow final : public SystemMetricRowContent {
    Q_OBJECT

public:
    static constexpr int topPadding = 14;
    static constexpr double titleWidth = 126;
    static constexpr double firstValueWidth = 102;
    static constexpr double dividerHeight = 32;
    static constexpr double dividerBaseline = 12;
    static constexpr double spaceAfterDivider = 22.5;

    explicit SystemActivityRow(SystemMetric metric, QWidget* parent = nullptr);
    void showReading(const SystemStatusSnapshot& snapshot, bool english) override;

    SystemStatusText* title() const { return title_; }
    SystemStatusText* firstLabel() const { return labels_[0]; }
    SystemStatusText* firstValue() const { return values_[0]; }
    SystemStatusText* secondLabel() const { return labels_[1]; }
    SystemStatusText* secondValue() const { return values_[1]; }
    // The divider's rectangle in the row.
    QRectF dividerRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    double commonBaseline() const;

    SystemMetric metric_;
    SystemStatusText* title_;
    SystemStatusText* labels_[2];
    SystemStatusText* values_[2];
};

}  // namespace quillon
