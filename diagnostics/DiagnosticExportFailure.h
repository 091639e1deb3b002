#pragma once
// Why an export failed after the archive's content was gathered. Other failures
// (a folder or file that cannot be made, written, copied or given its mode) are
// thrown as the PlatformFailure the file system reported. The controller words
// the message; this carries none.
#include <exception>

namespace quillon {

class DiagnosticExportFailure : public std::exception {
public:
    enum class Kind {
        archiveFailed,      // the zip could not be finished
        destinationFailed,  // the finished archive could not be put in the destination's place
    };

    explicit DiagnosticExportFailure(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override {
        return kind_ == Kind::archiveFailed ? "archiveFailed" : "destinationFailed";
    }

private:
    Kind kind_;
};

}  // namespace quillon
