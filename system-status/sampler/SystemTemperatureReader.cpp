/*
 * Picks one CPU, one GPU and one SSD temperature out of the sensors and thermal zones. For each,
 * an ordered list of tests goes to firstOf, which averages the accepted sensors that match a test
 * and stops at the first test with a result. Only the CPU goes on to the zones when no sensor
 * yields a value.
 */
#include "system-status/sampler/SystemTemperatureReader.h"

#include <cmath>
#include <functional>
#include <set>

namespace quillon {

namespace {

using SensorTest = std::function<bool(const TemperatureSensor&)>;

std::optional<double> meanOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

std::optional<double> meanOfSensors(const TemperatureSources& sources, const SensorTest& test) {
    std::vector<double> values;
    for (const auto& sensor : sources.sensors) {
        // Rejected values are dropped before averaging, so 40, 50 and 0 give 45, not 30.
        if (test(sensor) && SystemTemperatureReader::accepted(sensor.celsius)) values.push_back(sensor.celsius);
    }
    return meanOf(values);
}

std::optional<double> meanOfZones(const TemperatureSources& sources, const std::set<std::string>& types) {
    std::vector<double> values;
    for (const auto& zone : sources.zones) {
        if (types.count(zone.type) && SystemTemperatureReader::accepted(zone.celsius)) values.push_back(zone.celsius);
    }
    return meanOf(values);
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The chip set and label test are moved into the returned function, which therefore outlives the
// arguments.
SensorTest chipLabel(std::set<std::string> chips, std::function<bool(const std::string&)> label) {
    return [chips = std::move(chips), label = std::move(label)](const TemperatureSensor& sensor) {
        return chips.count(sensor.chip) && label(sensor.label);
    };
}

// The first of the tests that yields a value.
std::optional<double> firstOf(const TemperatureSources& sources, const std::vector<SensorTest>& tests) {
    // Order is preference. A test whose matches all have implausible values counts as no result,
    // and the next is tried.
    for (const auto& test : tests) {
        if (auto value = meanOfSensors(sources, test)) return value;
    }
    return std::nullopt;
}

std::optional<double> cpuTemperature(const TemperatureSources& sources) {
    const std::set<std::string> amd{"k10temp", "zenpower"};
    // Groups are never mixed: a package at 60 wins over cores at 50 and 54. Two packages at 60 and
    // 70 give 65.
    auto value = firstOf(sources, {
        chipLabel({"coretemp"}, [](const std::string& l) { return startsWith(l, "Package id "); }),
        chipLabel({"coretemp"}, [](const std::string& l) { return startsWith(l, "Core "); }),
        chipLabel(amd, [](const std::string& l) { return l == "Tdie"; }),
        chipLabel(amd, [](const std::string& l) { return l == "Tctl"; }),
        chipLabel(amd, [](const std::string& l) { return startsWith(l, "Tccd"); }),
        chipLabel({"cpu_thermal", "soc_thermal"}, [](const std::string&) { return true; }),
    });
    if (value) return value;
    // Asked separately, so that this zone is not averaged with those below.
    if (auto zone = meanOfZones(sources, {"x86_pkg_temp"})) return zone;
    return meanOfZones(sources, {"cpu_thermal", "soc_thermal", "cpu-thermal", "soc-thermal"});
}

std::optional<double> gpuTemperature(const TemperatureSources& sources) {
    // The label is preferred; the sensor index serves amdgpu chips without a usable "edge"
    // reading.
    return firstOf(sources, {
        chipLabel({"amdgpu"}, [](const std::string& l) { return l == "edge"; }),
        [](const TemperatureSensor& s) { return s.chip == "amdgpu" && s.index == 1; },
        [](const TemperatureSensor& s) { return s.chip == "radeon" || s.chip == "nouveau"; },
        [](const TemperatureSensor& s) { return s.chip == "xe" || s.chip == "i915"; },
    });
}

std::optional<double> ssdTemperature(const TemperatureSources& sources) {
    // Only sensors with chip order 0 count, so other drives do not enter the mean. NVMe comes
    // before drivetemp.
    return firstOf(sources, {
        [](const TemperatureSensor& s) { return s.chip == "nvme" && s.chipOrder == 0 && s.label == "Composite"; },
        [](const TemperatureSensor& s) { return s.chip == "nvme" && s.chipOrder == 0 && s.index == 1; },
        [](const TemperatureSensor& s) { return s.chip == "drivetemp" && s.chipOrder == 0; },
    });
}

}  // namespace

// Both limits are accepted, while a sensor reporting 0 is not.
bool SystemTemperatureReader::accepted(double celsius) { return std::isfinite(celsius) && celsius >= 5 && celsius <= 125; }

SystemTemperatureReader::Reading SystemTemperatureReader::read(const TemperatureSources& sources) {
    return Reading{cpuTemperature(sources), gpuTemperature(sources), ssdTemperature(sources)};
}

}  // namespace quillon
