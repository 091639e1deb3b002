#pragma once
// The sentence a store shows for a failure it caught: a to-do or storage
// failure's own description, a preferences failure's, a platform error's
// description, or the system's text for an errno.
#include <QString>
#include <exception>

namespace quillon {

QString failureSentence(const std::exception_ptr& failure);

}  // namespace quillon
