#pragma once
// The quick-launch module's failure. Its description is the sentence shown to
// the user (Chinese only). The case number is what the event log records.
#include <QString>
#include <exception>

namespace quillon {

class QuickLaunchFailure : public std::exception {
public:
    enum class Case { invalidData = 0, invalidAddress = 1, missingTarget = 2, wrongKind = 3, readOnly = 4 };

    explicit QuickLaunchFailure(Case kind) : kind_(kind) {}

    Case kind() const { return kind_; }
    int code() const { return static_cast<int>(kind_); }
    QString description() const;
    const char* what() const noexcept override { return "QuickLaunchFailure"; }

    // The name the event log gives this error type as an error domain.
    static QString domain() { return QStringLiteral("QuickLaunchFailure"); }

    friend bool operator==(const QuickLaunchFailure& a, const QuickLaunchFailure& b) { return a.kind_ == b.kind_; }

private:
    Case kind_;
};

}  // namespace quillon
