#pragma once
// The error of a preferences record that breaks a rule (module order, durations,
// alert sounds, metric order). Its description is the sentence the preferences
// store shows; the event log writes it as "invalid_preferences_or_timer_state".
#include <QString>
#include <exception>

namespace quillon {

class PreferencesFailure : public std::exception {
public:
    enum class Case { invalid };

    static PreferencesFailure invalid() { return PreferencesFailure(Case::invalid); }

    Case kind() const { return kind_; }
    QString description() const;
    QString caseName() const;
    const char* what() const noexcept override { return "invalid"; }

    friend bool operator==(const PreferencesFailure& a, const PreferencesFailure& b) { return a.kind_ == b.kind_; }

private:
    explicit PreferencesFailure(Case kind) : kind_(kind) {}
    Case kind_;
};

}  // namespace quillon
