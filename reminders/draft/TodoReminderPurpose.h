#pragma once
// Why the reminder editor was opened.
namespace quillon {

enum class TodoReminderPurpose {
    add,     // the to-do has no reminder
    edit,    // its reminder's minute is still ahead
    snooze,  // its reminder's minute has come or passed
};

}  // namespace quillon
