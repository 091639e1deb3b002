#pragma once
// The reminder editor's quick page: the title by purpose, the chosen duration in
// words, when it will fire ("今天 09:15 提醒", following the clock), the duration
// slider with its scale labels, and the row that opens the calendar page.
#include <QWidget>
#include <functional>

#include "platform/foundation/Date.h"

class QLabel;

namespace quillon {

class ReminderCustomDateRow;
class TodoReminderDurationSlider;
class TodoReminderEditorModel;

class TodoReminderQuickPage final : public QWidget {
    Q_OBJECT

public:
    // `changed` is called after every change of the editor's state made here; the
    // custom-date row calls `openCalendar`.
    TodoReminderQuickPage(TodoReminderEditorModel& model, std::function<void()> changed,
                          std::function<void()> openCalendar, QWidget* parent = nullptr);

    void refresh(Date now);

    QLabel* titleLabel() const { return title_; }
    QLabel* durationLabel() const { return duration_; }
    QLabel* previewLabel() const { return preview_; }
    TodoReminderDurationSlider* slider() const { return slider_; }
    QWidget* scaleLabels() const { return scale_; }
    ReminderCustomDateRow* customDateRow() const { return customDate_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TodoReminderEditorModel& model_;
    std::function<void()> changed_;
    QLabel* title_;
    QLabel* duration_;
    QLabel* preview_;
    TodoReminderDurationSlider* slider_;
    QWidget* scale_;
    ReminderCustomDateRow* customDate_;
};

// Where the scale labels of a strip `width` wide sit: the x of the centres of the
// "15 分钟", "1 小时" and "6 小时" labels (the first and last hug the edges).
struct TodoReminderScalePositions {
    double quarter;
    double half;
    double threeQuarters;
    static TodoReminderScalePositions forWidth(double width);
};

}  // namespace quillon
