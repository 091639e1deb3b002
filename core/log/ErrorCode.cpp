// The event log's error codes: a short stable text per failure, written into a
// record's "error" field and used to coalesce repeated failures.
#include <stdexcept>
#include <system_error>

#include "core/errors/MottoFailure.h"
#include "core/errors/PlatformFailure.h"
#include "core/errors/PreferencesFailure.h"
#include "core/errors/StorageFailure.h"
#include "core/errors/TodoFailure.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Json.h"

namespace quillon {

QString DiagnosticLog::errorCode(const StorageFailure& failure) {
    switch (failure.kind()) {
    case StorageFailure::Case::open: return QStringLiteral("storage_open_failed");
    case StorageFailure::Case::query: return QStringLiteral("storage_query_failed");
    // The version becomes part of the code: version 7 gives "unsupported_schema_7", so failures on
    // different versions do not coalesce.
    case StorageFailure::Case::unsupportedVersion: return QStringLiteral("unsupported_schema_%1").arg(failure.version());
    case StorageFailure::Case::corruptData: return QStringLiteral("corrupt_data");
    }
    // Reached only if the kind holds a value outside the listed cases; it then shares the code of
    // corrupt data.
    return QStringLiteral("corrupt_data");
}

QString DiagnosticLog::errorCode(const DecodingError&) { return QStringLiteral("decode_failed"); }

QString DiagnosticLog::errorCode(const PreferencesFailure&) { return QStringLiteral("invalid_preferences_or_timer_state"); }

// The case name is stored as it is, so changing what `caseName` returns also changes the code in
// the log.
QString DiagnosticLog::errorCode(const TodoFailure& failure) { return failure.caseName(); }

QString DiagnosticLog::errorCode(const MottoFailure&) { return QStringLiteral("invalid_motto_operation"); }

QString DiagnosticLog::errorCode(const Error& error) {
    // Platform domains keep their name; every other domain is one of our own.
    const bool platform = error.domain == kPosixDomain || error.domain == kNetworkDomain;
    // Only the domain is replaced, the number is kept: code 7 from one of our own domains gives
    // "application:7", and equal numbers from two such domains give the same text.
    return (platform ? error.domain : kApplicationDomain) + QLatin1Char(':') + QString::number(error.code);
}

QString DiagnosticLog::errorCode(const PlatformFailure& failure) { return errorCode(failure.error()); }

QString DiagnosticLog::errorCode(const std::exception_ptr& failure) {
    // std::rethrow_exception must not be given a null pointer, so an empty one is answered here.
    if (!failure) return errorCode(Error{kApplicationDomain, 0, {}});
    try {
        // Rethrowing recovers the dynamic type. Handlers are tried from top to bottom, so a type
        // derived from another one listed here must stand above its base.
        std::rethrow_exception(failure);
    } catch (const StorageFailure& e) {
        return errorCode(e);
    } catch (const DecodingError& e) {
        return errorCode(e);
    } catch (const PreferencesFailure& e) {
        return errorCode(e);
    } catch (const TodoFailure& e) {
        return errorCode(e);
    } catch (const MottoFailure& e) {
        return errorCode(e);
    } catch (const PlatformFailure& e) {
        return errorCode(e);
    } catch (const Error& e) {
        return errorCode(e);
    } catch (const std::system_error& e) {
        // errno-based errors of the standard library (std::filesystem among them).
        const auto& category = e.code().category();
        // Both categories carry errno values on this platform, so error 2 keeps the POSIX domain
        // and ends in ":2"; other categories number their errors in their own way.
        if (category == std::generic_category() || category == std::system_category()) {
            return errorCode(Error{kPosixDomain, e.code().value(), {}});
        }
        return errorCode(Error{kApplicationDomain, e.code().value(), {}});
    } catch (...) {
        return errorCode(Error{kApplicationDomain, 0, {}});
    }
}

}  // namespace quillon
