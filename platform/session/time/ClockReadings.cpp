/*
 * Reads the three system clocks one after another as fractional seconds, through a shared reader
 * without state.
 */
#include "platform/session/time/ClockReadings.h"

#include <time.h>

namespace quillon {

namespace {

double seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    // 2 s and 500000000 ns become 2.5.
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

}  // namespace

ClockReading SystemClockReadings::read() const {
    return ClockReading{seconds(CLOCK_REALTIME), seconds(CLOCK_BOOTTIME), seconds(CLOCK_MONOTONIC)};
}

const SystemClockReadings& SystemClockReadings::shared() {
    static const SystemClockReadings readings;
    return readings;
}

}  // namespace quillon
