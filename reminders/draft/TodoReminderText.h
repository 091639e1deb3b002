#pragma once
// The texts that describe a reminder time, for the reminder editor's preview and
// the reminder line under a to-do: "09:05", "今天 09:05", "明天 21:30",
// "2026/03/05 07:00", "已到时间 09:05". Chinese with a 24-hour clock in both
// interface languages. Days are those of `zone` (the system's time zone by default).
#include <QString>
#include <QTimeZone>

#include "core/todo/TodoReminder.h"
#include "platform/foundation/Date.h"

namespace quillon::TodoReminderText {

// Hours and minutes, two digits each: "09:05".
QString time(Date date, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "今天", "明天" or the date ("2026/03/05"), a space, then time().
QString scheduled(Date date, Date now, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "已到时间 " and the time once the reminder's minute has come; otherwise scheduled().
QString metadata(const TodoReminder& reminder, Date now, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace quillon::TodoReminderText
