/*
 * Turns a caught exception into display text by rethrowing it, so that the catch clauses can tell
 * motto failures from the rest.
 */
#include "mottos/store/MottoFailureSentence.h"

#include "core/errors/FailureSentence.h"
#include "core/errors/MottoFailure.h"

namespace quillon {

QString mottoFailureSentence(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const MottoFailure& e) {
        return e.description();
    } catch (...) {
        return failureSentence(std::current_exception());
    }
}

}  // namespace quillon
