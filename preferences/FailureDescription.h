#pragma once
// What the preferences store and the sound pickers show and log for a caught
// failure: the user-facing sentence and the event log's short code. Knows the
// failures of this module (the import's own error among them) besides those
// the event log knows.
#include <QString>
#include <exception>

namespace quillon {

// The sentence to show for a failure caught in a catch block (std::current_exception()).
QString failureDescription(const std::exception_ptr& failure);
// The event log's code for it; the import's own error is "application:0".
QString failureCode(const std::exception_ptr& failure);

}  // namespace quillon
