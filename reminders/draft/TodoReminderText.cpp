/*
 * Turns a moment into display text by first converting it to the wanted zone, so the clock time
 * and the day are read from the same local date and time. The line for a to-do chooses between a
 * due text and a scheduled one, and both end in the same clock format.
 */
#include "reminders/draft/TodoReminderText.h"

#include <QLocale>

#include "core/store/ReminderDates.h"

namespace quillon::TodoReminderText {

namespace {

const QLocale& chinese() {
    static const QLocale locale(QLocale::Chinese, QLocale::China);
    return locale;
}

QDateTime inZone(Date date, const QTimeZone& zone) { return date.toDateTime().toTimeZone(zone); }

}  // namespace

QString time(Date date, const QTimeZone& zone) {
    return chinese().toString(inZone(date, zone).time(), QStringLiteral("HH:mm"));
}

QString scheduled(Date date, Date now, const QTimeZone& zone) {
    // Calendar days are compared, not elapsed hours: at 23:50 a reminder for 00:10 is already
    // tomorrow's.
    const QDate day = inZone(date, zone).date();
    const QDate today = inZone(now, zone).date();
    QString dayWord;
    if (day == today) {
        dayWord = QStringLiteral("今天");
    } else if (const QDate tomorrow = today.addDays(1); tomorrow.isValid() && day == tomorrow) {
        dayWord = QStringLiteral("明天");
    } else {
        dayWord = chinese().toString(day, QStringLiteral("yyyy/MM/dd"));
    }
    return dayWord + QLatin1Char(' ') + time(date, zone);
}

QString metadata(const TodoReminder& reminder, Date now, const QTimeZone& zone) {
    // The floored time makes a reminder due from the start of its minute: at 09:05:10 one set for
    // 09:05:40 already counts as come.
    if (floorToMinute(reminder.date) <= now) return QStringLiteral("已到时间 ") + time(reminder.date, zone);
    return scheduled(reminder.date, now, zone);
}

}  // namespace quillon::TodoReminderText
