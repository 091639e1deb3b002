/*
 * Checks the code strings that DiagnosticLog::errorCode gives for failures, both when they arrive
 * type-erased in an exception_ptr and when they are passed as typed values. The first test runs a
 * table of failure and expected code through the exception_ptr form. The second calls the
 * overloads directly, then the null pointer and the catch-block form, so the two routes can't
 * drift apart. The last test covers the descriptions and case names of three failure types.
 */
#include <gtest/gtest.h>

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

using namespace quillon;

namespace {

// An exception_ptr can hold unrelated types, even a plain int, so one array covers them all.
struct Case {
    std::exception_ptr failure;
    QString code;
};

// T is deduced from the argument, so the exception_ptr keeps the concrete type instead of slicing
// it to a base class.
template <typename T>
Case thrown(T failure, const char* code) {
    return {std::make_exception_ptr(std::move(failure)), QString::fromUtf8(code)};
}

}  // namespace

TEST(ErrorCode, EveryKindOfFailureHasItsCode) {
    using T = TodoFailure::Case;
    // Message text never shows up in the expected codes: "disk I/O error" gives just
    // storage_open_failed. Numbers do: version 3 ends up in unsupported_schema_3, and ENOENT
    // becomes POSIX:2. An unknown domain keeps its number but not its name, so SomethingElse with
    // 5 gives application:5.
    const Case cases[] = {
        thrown(StorageFailure::open("disk I/O error"), "storage_open_failed"),
        thrown(StorageFailure::query("database is locked"), "storage_query_failed"),
        thrown(StorageFailure::unsupportedVersion(3), "unsupported_schema_3"),
        thrown(StorageFailure::corruptData(), "corrupt_data"),
        thrown(DecodingError(DecodingError::Kind::keyNotFound, "No value for key language"), "decode_failed"),
        thrown(DecodingError(DecodingError::Kind::dataCorrupted, "Unknown shortcut display mode"), "decode_failed"),
        thrown(PreferencesFailure::invalid(), "invalid_preferences_or_timer_state"),
        thrown(TodoFailure(T::emptyTitle), "emptyTitle"),
        thrown(TodoFailure(T::titleTooLong), "titleTooLong"),
        thrown(TodoFailure(T::missingItem), "missingItem"),
        thrown(TodoFailure(T::invalidDuration), "invalidDuration"),
        thrown(TodoFailure(T::invalidMove), "invalidMove"),
        thrown(TodoFailure(T::invalidReminderDate), "invalidReminderDate"),
        thrown(MottoFailure(MottoFailure::Case::empty), "invalid_motto_operation"),
        thrown(MottoFailure(MottoFailure::Case::invalidInterval), "invalid_motto_operation"),
        thrown(PlatformFailure(Error::posix(ENOENT)), "POSIX:2"),
        thrown(PlatformFailure(Error{kNetworkDomain, -1009, "offline"}), "Network:-1009"),
        thrown(PlatformFailure(Error::application(7, "ours")), "application:7"),
        thrown(PlatformFailure(Error{"SomethingElse", 5, {}}), "application:5"),
        thrown(Error::posix(EACCES), "POSIX:13"),
        thrown(std::system_error(ENOSPC, std::generic_category()), "POSIX:28"),
        thrown(std::runtime_error("unexpected"), "application:0"),
        thrown(42, "application:0"),
    };
    for (const Case& c : cases) EXPECT_EQ(DiagnosticLog::errorCode(c.failure), c.code) << c.code.toStdString();
}

TEST(ErrorCode, TypedOverloadsAgreeWithTheDispatch) {
    EXPECT_EQ(DiagnosticLog::errorCode(StorageFailure::unsupportedVersion(12)), "unsupported_schema_12");
    EXPECT_EQ(DiagnosticLog::errorCode(Error{kNetworkDomain, -1009, {}}), "Network:-1009");
    EXPECT_EQ(DiagnosticLog::errorCode(Error::application(4, "x")), "application:4");
    EXPECT_EQ(DiagnosticLog::errorCode(MottoFailure(MottoFailure::Case::tooLong)), "invalid_motto_operation");
    // A null exception_ptr must not be rethrown, which would be undefined behaviour; it has to
    // give the same fallback code as an unknown type.
    EXPECT_EQ(DiagnosticLog::errorCode(std::exception_ptr()), "application:0");
    // From a catch block, as the stores use it.
    QString code;
    try {
        throw TodoFailure(TodoFailure::Case::invalidMove);
    } catch (...) {
        code = DiagnosticLog::errorCode(std::current_exception());
    }
    EXPECT_EQ(code, "invalidMove");
}

TEST(ErrorCode, NewFailureTypesDescribeThemselves) {
    EXPECT_EQ(PreferencesFailure::invalid().description(), QStringLiteral("设置文件无效。请检查本地设置文件后重试。"));
    EXPECT_EQ(MottoFailure(MottoFailure::Case::invalidInterval).caseName(), "invalidInterval");
    // The wrapped error's own message is passed through as the description.
    EXPECT_EQ(PlatformFailure(Error::posix(ENOENT, "gone")).description(), "gone");
}
