#pragma once
// The three clocks the drift check compares, read together. Injected so that
// tests can move each clock on its own.
//   wall:      CLOCK_REALTIME, what the user can set;
//   boot:      CLOCK_BOOTTIME, steady and counting suspend;
//   monotonic: CLOCK_MONOTONIC, steady and stopped during suspend (QTimer's clock).
namespace quillon {

struct ClockReading {
    double wall = 0;       // seconds since the Unix epoch
    double boot = 0;       // seconds
    double monotonic = 0;  // seconds
};

class ClockReadings {
public:
    virtual ~ClockReadings() = default;
    virtual ClockReading read() const = 0;
};

class SystemClockReadings final : public ClockReadings {
public:
    ClockReading read() const override;
    static const SystemClockReadings& shared();
};

}  // namespace quillon
