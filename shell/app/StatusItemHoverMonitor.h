#pragma once
// Hover opening: while the panel trigger is "hover", a 0.1 s poller asks which
// module's status item is under the pointer and opens its panel once the pointer
// has rested on the same item for 0.35 s. It opens once per stay; leaving the item
// or moving to another starts a new stay, and a click on an item marks the stay as
// already opened so a resting pointer does not reopen what the click closed.
//
// Time is the monotonic uptime of the injected clock; the poller comes from the
// injected timer source. GUI thread only.
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "preferences/SettingEnums.h"

namespace quillon {

// The item the pointer rests on.
struct StatusItemHoverDwell {
    std::optional<SettingsModule> target;
    double enteredAt = 0;  // uptime when the pointer arrived on `target`
    bool opened = false;   // the panel was opened (or the item clicked) during this stay

    bool operator==(const StatusItemHoverDwell&) const = default;
};

class StatusItemHoverMonitor {
public:
    static constexpr double kPollInterval = 0.1;
    static constexpr double kDwell = 0.35;

    using TargetAtPointer = std::function<std::optional<SettingsModule>()>;
    using Open = std::function<void(SettingsModule)>;

    StatusItemHoverMonitor(TargetAtPointer targetAtPointer, Open open, const Clock& clock, TimerSource& timers);

    // True starts the poller (once); false stops it and forgets the stay.
    void setEnabled(bool enabled);
    bool isEnabled() const { return timer_ != nullptr; }

    void reset() { dwell_ = {}; }
    // A click on `module`'s item: the stay counts as opened, its start is kept.
    void markOpened(SettingsModule module);
    const StatusItemHoverDwell& dwell() const { return dwell_; }

    // One poll (the timer calls it).
    void tick();

private:
    TargetAtPointer targetAtPointer_;
    Open open_;
    const Clock& clock_;
    TimerSource& timers_;
    std::unique_ptr<Timer> timer_;
    StatusItemHoverDwell dwell_;
};

}  // namespace quillon
