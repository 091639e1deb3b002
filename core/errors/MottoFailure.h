#pragma once
// The error of the motto engine and of the motto store's display settings.
// Its description is the sentence the store shows (Chinese only); the event log
// writes every case under one code ("invalid_motto_operation").
#include <QString>
#include <exception>

namespace quillon {

class MottoFailure : public std::exception {
public:
    enum class Case { empty, tooLong, missing, invalidMove, invalidInterval };

    explicit MottoFailure(Case kind) : kind_(kind) {}
    Case kind() const { return kind_; }
    QString description() const;
    QString caseName() const;
    const char* what() const noexcept override;

    friend bool operator==(const MottoFailure& a, const MottoFailure& b) { return a.kind_ == b.kind_; }

private:
    Case kind_;
};

}  // namespace quillon
