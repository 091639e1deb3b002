#include "preferences/FailureDescription.h"

#include <cerrno>
#include <system_error>

#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "core/errors/StorageFailure.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Json.h"
#include "preferences/sound/LocalMusicFailure.h"

namespace quillon {

QString failureDescription(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const PreferencesFailure& e) {
        return e.description();
    } catch (const LocalMusicFailure& e) {
        return e.description();
    } catch (const PlatformFailure& e) {
        return e.description();
    } catch (const StorageFailure& e) {
        return e.description();
    } catch (const Error& e) {
        return e.description;
    } catch (const std::system_error& e) {
        // The bare errno sentence, without the paths std::filesystem adds to what().
        return Error::posix(e.code().value()).description;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return Error::posix(EIO).description;
    }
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
