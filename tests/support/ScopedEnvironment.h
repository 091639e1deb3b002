/*
 * Records each variable's prior state on its first set() and replays those records when the object
 * is destroyed.
 */
#pragma once
// Sets environment variables for one test and puts the old values back.
#include <QByteArray>
#include <map>
#include <optional>

namespace quillon::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const QByteArray& value) {
        // A second set() of one name must not save again, or the test's own first value would be
        // restored.
        if (!saved_.count(name)) saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        qputenv(name, value);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                qputenv(name.constData(), *value);
            } else {
                qunsetenv(name.constData());
            }
        }
    }

private:
    // nullopt marks a variable that was unset, which is removed again, not left empty.
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

}  // namespace quillon::test
