/*
 * Builds the category that SystemIntegration registers at start; its identifier and action names
 * are the ones didReceive compares answers with.
 */
#include "reminders/system/TodoReminderCategory.h"

#include "reminders/scheduler/TodoReminderFormat.h"

namespace quillon::todoReminderCategory {

NotificationCategory make() {
    NotificationCategory category;
    category.identifier = todoReminderFormat::kCategory;
    // Only the view action asks for the foreground; snoozing carries default options.
    category.actions = {NotificationAction{kViewAction, kViewTitle, NotificationActionOptions{.foreground = true}},
                        NotificationAction{kSnoozeAction, kSnoozeTitle, NotificationActionOptions{}}};
    return category;
}

}  // namespace quillon::todoReminderCategory
