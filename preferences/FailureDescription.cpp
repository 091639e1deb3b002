/*
 * Turns a caught exception into a sentence for the user or a code for the log, handling
 * LocalMusicFailure here and handing the rest to the shared functions.
 */
#include "preferences/FailureDescription.h"

#include "core/errors/FailureSentence.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Error.h"
#include "preferences/sound/LocalMusicFailure.h"

namespace quillon {

QString failureDescription(const std::exception_ptr& failure) {
    if (failure) {
        try {
            // Rethrowing reveals the type behind the pointer; other types are swallowed below and,
            // like a null pointer, reach the fallback.
            std::rethrow_exception(failure);
        } catch (const LocalMusicFailure& e) {
            return e.description();
        } catch (...) {
        }
    }
    return failureSentence(failure);
}

QString failureCode(const std::exception_ptr& failure) {
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const LocalMusicFailure&) {
            return DiagnosticLog::errorCode(Error::application(0, {}));
        } catch (...) {
        }
    }
    return DiagnosticLog::errorCode(failure);
}

}  // namespace quillon
