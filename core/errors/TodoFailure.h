#pragma once
// The error of every to-do operation. Its description is the sentence the store
// shows (Chinese only); its case name is the event log's error code.
#include <QString>
#include <exception>

namespace quillon {

class TodoFailure : public std::exception {
public:
    enum class Case { emptyTitle, titleTooLong, missingItem, invalidDuration, invalidMove, invalidReminderDate };

    explicit TodoFailure(Case kind) : kind_(kind) {}
    Case kind() const { return kind_; }
    QString description() const;
    QString caseName() const;
    const char* what() const noexcept override;

    friend bool operator==(const TodoFailure& a, const TodoFailure& b) { return a.kind_ == b.kind_; }

private:
    Case kind_;
};

}  // namespace quillon
