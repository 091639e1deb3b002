#pragma once
// The sentence the motto store shows for a failure it caught: a motto
// failure's own sentence, else the shared sentences of storage, platform and
// system errors.
#include <QString>
#include <exception>

namespace quillon {

QString mottoFailureSentence(const std::exception_ptr& failure);

}  // namespace quillon
