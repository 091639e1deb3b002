#pragma once
// The time row's hour-and-minute field of the reminder editor's calendar page, on
// a 24-hour clock. It edits only the time of day: the owner shows the chosen
// moment in it and hears each hour or minute the user picks (typing, the stepper
// or the arrow keys).
#include <QTimeEdit>
#include <QTimeZone>

#include "platform/foundation/Date.h"

namespace quillon {

class ReminderTimePicker final : public QTimeEdit {
    Q_OBJECT

public:
    explicit ReminderTimePicker(QWidget* parent = nullptr);

    // Shows the time of day of `date` in `zone`; an equal time is not written again,
    // so editing in progress is not disturbed.
    void display(Date date, const QTimeZone& zone);

signals:
    void timePicked(int hour, int minute);
};

}  // namespace quillon
