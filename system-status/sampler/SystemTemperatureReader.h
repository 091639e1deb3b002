#pragma once
// CPU, GPU and SSD temperatures from the hardware-monitoring chips, falling back to the
// thermal zones. Which sensors count depends on the chip family (Intel coretemp, AMD
// k10temp/zenpower, ARM thermal zones; amdgpu, radeon, nouveau, xe; nvme, drivetemp).
// Only finite values from 5 to 125 °C are kept; several sensors of a family give their mean.
#include <optional>

#include "platform/system/SystemReadings.h"

namespace quillon {

struct SystemTemperatureReader {
    struct Reading {
        std::optional<double> cpu;
        std::optional<double> gpu;
        std::optional<double> ssd;
        friend bool operator==(const Reading&, const Reading&) = default;
    };

    static Reading read(const TemperatureSources& sources);
    // Whether a value is a plausible temperature.
    static bool accepted(double celsius);
};

}  // namespace quillon
