/*
 * Writes a reminder into a notification request and reads it back. The to-do's title travels as
 * the body, while ids and due date travel in the user info, so decode never needs the trigger.
 * Both directions share the header's keys and prefix; changing one makes requests written earlier
 * unreadable.
 */
#include "reminders/scheduler/TodoReminderFormat.h"

#include <cmath>

#include "platform/foundation/Uuid.h"

namespace quillon::todoReminderFormat {

namespace {

// Checks the stored type because QVariant would also convert a numeric text or a bool to a double;
// those are refused here.
bool isNumber(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Built from the to-do alone, without the revision, so requests for successive reminders of one
// to-do share an identifier.
QString identifier(const QUuid& itemID) { return kIdentifierPrefix + uuidString(itemID); }

NotificationRequest encode(const TodoReminderRequest& request, double secondsUntilDue) {
    NotificationContent content;
    content.title = kTitle;
    content.body = request.title;
    content.hasSound = false;
    content.categoryIdentifier = kCategory;
    content.threadIdentifier = kThread;
    content.userInfo.insert(kTodoIDKey, uuidString(request.itemID));
    content.userInfo.insert(kRevisionKey, uuidString(request.reminder.revision));
    // The absolute due date is kept because the trigger holds just a relative interval, possibly
    // raised to 1 s.
    content.userInfo.insert(kDateKey, request.reminder.date.toUnix());
    // 0.4 and -30 both become 1, while 90 stays 90. NaN fails the comparison and so takes the 1 as
    // well; the reversed test `< 1` would let it through.
    const double interval = secondsUntilDue >= 1 ? secondsUntilDue : 1;
    return NotificationRequest{identifier(request.itemID), content, TimeIntervalTrigger{interval, false}};
}

std::optional<QUuid> uuidValue(const QVariantMap& userInfo, const QString& key) {
    const auto found = userInfo.constFind(key);
    if (found == userInfo.constEnd() || found->metaType().id() != QMetaType::QString) return std::nullopt;
    return parseUuid(found->toString());
}

std::optional<TodoReminderRequest> decode(const NotificationRequest& request) {
    if (!request.identifier.startsWith(kIdentifierPrefix)) return std::nullopt;
    const QVariantMap& info = request.content.userInfo;
    const std::optional<QUuid> itemID = uuidValue(info, kTodoIDKey);
    if (!itemID) return std::nullopt;
    const std::optional<QUuid> revision = uuidValue(info, kRevisionKey);
    if (!revision) return std::nullopt;
    const auto date = info.constFind(kDateKey);
    if (date == info.constEnd() || !isNumber(*date)) return std::nullopt;
    const double unix = date->toDouble();
    // A double can pass the type check and still be NaN or infinite, which is no usable date.
    if (!std::isfinite(unix)) return std::nullopt;
    return TodoReminderRequest{*itemID, request.content.body, TodoReminder{*revision, Date::fromUnix(unix)},
                               request.content.hasSound};
}

}  // namespace quillon::todoReminderFormat
