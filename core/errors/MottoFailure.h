#pragma once
// The error of the motto engine and of the motto store's display settings.
// Only the cases and their names live here for now: the event log needs to
// recognise the type ("invalid_motto_operation"); the sentences shown to the
// user arrive together with the motto engine, which owns them.
#include <QString>
#include <exception>

namespace quillon {

class MottoFailure : public std::exception {
public:
    enum class Case { empty, tooLong, missing, invalidMove, invalidInterval };

    explicit MottoFailure(Case kind) : kind_(kind) {}
    Case kind() const { return kind_; }
    QString caseName() const;
    const char* what() const noexcept override;

    friend bool operator==(const MottoFailure& a, const MottoFailure& b) { return a.kind_ == b.kind_; }

private:
    Case kind_;
};

}  // namespace quillon
