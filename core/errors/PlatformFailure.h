#pragma once
// A platform error (file system, network) raised as an exception, so that a
// store can handle every failure of one operation in a single catch block.
// Its description is the platform's sentence; the event log writes the error's
// domain and code ("POSIX:2").
#include <exception>

#include "platform/foundation/Error.h"

namespace quillon {

class PlatformFailure : public std::exception {
public:
    explicit PlatformFailure(Error error) : error_(std::move(error)) {}

    const Error& error() const { return error_; }
    QString description() const { return error_.description; }
    const char* what() const noexcept override { return "PlatformFailure"; }

private:
    Error error_;
};

// Raises the failure of a system call that set `errnoValue`, naming what it worked on.
[[noreturn]] inline void throwPosix(int errnoValue, const QString& what) {
    throw PlatformFailure(Error::posix(errnoValue, what));
}

}  // namespace quillon
