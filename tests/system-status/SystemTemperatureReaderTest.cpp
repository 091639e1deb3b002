/*
 * Hands made-up chip sensors and thermal zones to the temperature reader and checks which CPU, GPU
 * and SSD values it picks. Cases mix sources of different rank, so the expected number shows which
 * one won. CPU values of equal rank are averaged, while the SSD value comes from the first drive.
 * Implausible values are dropped before the choice, and a kind with no source left stays empty.
 */
#include <gtest/gtest.h>

#include <limits>

#include "system-status/sampler/SystemTemperatureReader.h"

namespace quillon {
namespace {

using Reading = SystemTemperatureReader::Reading;

// A second package or drive gets a higher order; further sensors of one chip mostly get a higher
// index.
TemperatureSensor sensor(std::string chip, std::string label, double celsius, int index = 1, int order = 0) {
    return TemperatureSensor{std::move(chip), std::move(label), index, order, celsius};
}

Reading read(std::vector<TemperatureSensor> sensors, std::vector<ThermalZone> zones = {}) {
    return SystemTemperatureReader::read(TemperatureSources{std::move(sensors), std::move(zones)});
}

TEST(SystemTemperatureReader, IntelPackagesBeatCoresAndZones) {
    // The packages average (60 + 70) / 2 = 65; counting the core at 40 as well would give about
    // 56.7.
    EXPECT_EQ(read({sensor("coretemp", "Package id 0", 60), sensor("coretemp", "Core 0", 40),
                    sensor("coretemp", "Package id 1", 70, 1, 1)},
                   {{"x86_pkg_temp", 90}})
                  .cpu,
              65.0);
    EXPECT_EQ(read({sensor("coretemp", "Core 0", 40), sensor("coretemp", "Core 1", 50)}).cpu, 45.0);
    EXPECT_EQ(read({}, {{"acpitz", 30}, {"x86_pkg_temp", 52}}).cpu, 52.0);
}

TEST(SystemTemperatureReader, AmdPrefersTdieThenTctlThenTheChipletMean) {
    EXPECT_EQ(read({sensor("k10temp", "Tctl", 70), sensor("k10temp", "Tdie", 60, 2)}).cpu, 60.0);
    EXPECT_EQ(read({sensor("k10temp", "Tctl", 70), sensor("k10temp", "Tccd1", 50, 3)}).cpu, 70.0);
    EXPECT_EQ(read({sensor("zenpower", "Tccd1", 50, 3), sensor("zenpower", "Tccd2", 60, 4)}).cpu, 55.0);
    EXPECT_EQ(read({}, {{"cpu-thermal", 48}}).cpu, 48.0);  // ARM boards
}

TEST(SystemTemperatureReader, GpuAndSsdSensors) {
    // The GPU edge wins over the hotter junction, and the drives are not averaged, which would
    // give 41.
    const Reading reading = read({sensor("amdgpu", "edge", 55), sensor("amdgpu", "junction", 80, 2),
                                  sensor("nvme", "Composite", 38), sensor("nvme", "Sensor 1", 60, 2),
                                  sensor("nvme", "Composite", 44, 1, 1), sensor("drivetemp", "", 30)});
    EXPECT_EQ(reading.gpu, 55.0);
    EXPECT_EQ(reading.ssd, 38.0);  // the first NVMe drive's composite
    EXPECT_EQ(read({sensor("nouveau", "", 47)}).gpu, 47.0);
    EXPECT_EQ(read({sensor("drivetemp", "", 30), sensor("drivetemp", "", 35, 1, 1)}).ssd, 30.0);
}

TEST(SystemTemperatureReader, ImplausibleValuesAreDroppedNotClamped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Raising 4.5 to the lower limit would pull the mean down to 27.5; dropping it leaves 50.
    EXPECT_EQ(read({sensor("coretemp", "Core 0", 4.5), sensor("coretemp", "Core 1", 50)}).cpu, 50.0);
    EXPECT_EQ(read({sensor("coretemp", "Core 0", 126), sensor("coretemp", "Core 1", nan)}).cpu, std::nullopt);
    // Both limits are themselves valid: (5 + 125) / 2 = 65.
    EXPECT_EQ(read({sensor("coretemp", "Core 0", 5), sensor("coretemp", "Core 1", 125)}).cpu, 65.0);
    EXPECT_EQ(read({sensor("acpitz", "", 40)}, {{"acpitz", 40}}), Reading{});  // nothing known
}

}  // namespace
}  // namespace quillon
