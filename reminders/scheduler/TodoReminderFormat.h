#pragma once
// The one format of a to-do reminder notification: its identifier, content,
// user info and trigger, how it is written and how it is read back. Anything the
// reader refuses is a foreign notification, never touched as a to-do reminder.
#include <QString>
#include <QUuid>
#include <optional>

#include "platform/notifications/NotificationTypes.h"
#include "reminders/scheduler/TodoReminderRequest.h"

namespace quillon::todoReminderFormat {

inline const QString kIdentifierPrefix = QStringLiteral("todo-reminder.");
inline const QString kCategory = QStringLiteral("todo-reminder");
inline const QString kThread = QStringLiteral("todo-reminder");
inline const QString kTitle = QStringLiteral("待办提醒");
inline const QString kTodoIDKey = QStringLiteral("todoID");
inline const QString kRevisionKey = QStringLiteral("reminderRevision");
// Seconds since 1970 (unlike the stored files, which count from 2001).
inline const QString kDateKey = QStringLiteral("reminderDate");

// "todo-reminder." followed by the upper-case UUID.
QString identifier(const QUuid& itemID);

// The request for `request`, firing `secondsUntilDue` from now (at least 1 s; a NaN counts as 1).
NotificationRequest encode(const TodoReminderRequest& request, double secondsUntilDue);

// The to-do reminder in `request`, or nullopt when it is not one: the identifier
// must start with the prefix, "todoID" and "reminderRevision" must be texts holding
// UUIDs and "reminderDate" a number.
std::optional<TodoReminderRequest> decode(const NotificationRequest& request);

// A user-info value that is text holding a UUID; nullopt for any other value.
std::optional<QUuid> uuidValue(const QVariantMap& userInfo, const QString& key);

}  // namespace quillon::todoReminderFormat
