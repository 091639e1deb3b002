/*
 * Turns the status enumerations into decimal text through their integer values, so renumbering an
 * enumerator changes what logs show.
 */
#include "platform/notifications/NotificationTypes.h"

namespace quillon {

QString rawValueText(AuthorizationStatus status) { return QString::number(static_cast<int>(status)); }
QString rawValueText(NotificationSetting setting) { return QString::number(static_cast<int>(setting)); }
QString rawValueText(AlertStyle style) { return QString::number(static_cast<int>(style)); }

}  // namespace quillon
