/*
 * Wraps a time field so that edits by the user are reported as an hour and a minute, while times
 * set through display() are not. That split lets an owner write its state back after each pick
 * without starting a loop.
 */
#include "reminders/editor/ReminderTimePicker.h"

#include <QSignalBlocker>

#include "ui-kit/style/Typography.h"

namespace quillon {

ReminderTimePicker::ReminderTimePicker(QWidget* parent) : QTimeEdit(parent) {
    setObjectName(QStringLiteral("reminder-time"));
    setAccessibleName(QStringLiteral("提醒时间"));
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setDisplayFormat(QStringLiteral("HH:mm"));
    setFont(MenuBarTypography::font(13));  // tabular digits
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    connect(this, &QTimeEdit::timeChanged, this, [this](QTime time) {
        if (time.isValid()) emit timePicked(time.hour(), time.minute());
    });
}

void ReminderTimePicker::display(Date date, const QTimeZone& zone) {
    const QTime shown = date.toDateTime().toTimeZone(zone).time();
    // Seconds are dropped, so 09:05:40 compares equal to a field already showing 09:05.
    const QTime wanted(shown.hour(), shown.minute());
    if (time() == wanted) return;
    // Blocks timeChanged during setTime, which would otherwise be passed on as a pick by the user;
    // the block ends with this function.
    const QSignalBlocker blocker(this);
    setTime(wanted);
}

}  // namespace quillon
