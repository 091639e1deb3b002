/*
 * Reads the system's real-time and monotonic clocks as fractional seconds, shifting the first to
 * the 2001 reference date.
 */
#include "platform/foundation/Clock.h"

#include <time.h>

namespace quillon {

Date SystemClock::now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return Date::fromUnix(static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9);
}

// Changing the system time does not move this clock, so differences between readings stay usable.
double SystemClock::uptime() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

SystemClock& SystemClock::shared() {
    static SystemClock clock;
    return clock;
}

}  // namespace quillon
