#pragma once
// Where stores read the time. The system clock in the app; FakeTime in tests.
#include "platform/foundation/Date.h"

namespace quillon {

class Clock {
public:
    virtual ~Clock() = default;
    virtual Date now() const = 0;
    // Seconds of monotonic uptime (CLOCK_MONOTONIC: stops during suspend).
    virtual double uptime() const = 0;
};

class SystemClock final : public Clock {
public:
    Date now() const override;
    double uptime() const override;
    static SystemClock& shared();
};

}  // namespace quillon
