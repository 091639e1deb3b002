#pragma once
// Starting the app when the user logs in: whether it is set up to, and turning
// that on or off. The desktop's counterpart is an XDG autostart entry
// (XdgAutostartEntry); tests use FakeLoginItem.
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"

namespace quillon {

class LoginItem {
public:
    virtual ~LoginItem() = default;
    // Whether the app starts at login now (read afresh on every call).
    virtual bool isEnabled() const = 0;
    // Registers (true) or unregisters (false) the app; the failure, if any.
    virtual std::optional<Error> setEnabled(bool enabled) = 0;
};

// A login item in memory: records the requests and answers with `failure` when set.
class FakeLoginItem final : public LoginItem {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<Error> setEnabled(bool value) override {
        requests.push_back(value);
        if (failure) return failure;
        enabled = value;
        return std::nullopt;
    }
    bool enabled = false;
    std::optional<Error> failure;
    std::vector<bool> requests;
};

}  // namespace quillon
