/*
 * Turns a caught exception into one sentence by rethrowing it and letting the first matching
 * handler answer. No exception gives an empty string, and that check comes first because
 * rethrowing a null pointer is undefined.
 */
#include "core/errors/FailureSentence.h"

#include <system_error>

#include "core/errors/EncodingError.h"
#include "core/errors/MottoFailure.h"
#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "core/errors/StorageFailure.h"
#include "core/errors/TodoFailure.h"
#include "platform/foundation/Error.h"

namespace quillon {

QString failureSentence(const std::exception_ptr& failure) {
    if (!failure) return {};
    // Order matters: std::exception is the base of the failure classes and of the standard errors,
    // so its handler must follow theirs or their own sentences would be lost. The last handler
    // takes thrown values outside that hierarchy.
    try {
        std::rethrow_exception(failure);
    } catch (const TodoFailure& e) {
        return e.description();
    } catch (const StorageFailure& e) {
        return e.description();
    } catch (const PlatformFailure& e) {
        return e.description();
    } catch (const PreferencesFailure& e) {
        return e.description();
    } catch (const MottoFailure& e) {
        return e.description();
    } catch (const Error& e) {
        return e.description;
    } catch (const EncodingError& e) {
        // A value with no stored form: nothing was written.
        return QStringLiteral("无法保存本地数据：") + QString::fromUtf8(e.what());
    } catch (const std::system_error& e) {
        // The bare errno sentence, without the paths std::filesystem adds to what().
        return Error::posix(e.code().value()).description;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

}  // namespace quillon
