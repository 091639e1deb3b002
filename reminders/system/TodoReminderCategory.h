#pragma once
// The notification category of to-do reminders and its two answers: view the
// to-do (opens the app) and remind again in ten minutes. Titles are Chinese only.
#include "platform/notifications/NotificationTypes.h"

namespace quillon::todoReminderCategory {

inline const QString kViewAction = QStringLiteral("todo-reminder.view");
inline const QString kSnoozeAction = QStringLiteral("todo-reminder.snooze-10");
inline const QString kViewTitle = QStringLiteral("查看待办提醒");
inline const QString kSnoozeTitle = QStringLiteral("10 分钟后提醒");

NotificationCategory make();

}  // namespace quillon::todoReminderCategory
