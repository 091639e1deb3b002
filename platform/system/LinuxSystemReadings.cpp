/*
 * Answers each reading by parsing the kernel's text files afresh, keeping nothing between calls
 * but the root and home folder set at construction. Paths under /proc and /sys go through path(),
 * which puts the root in front, while physical memory and the home volume come from system calls.
 * Input that is missing or cannot be parsed gives an empty result or drops that line or device, so
 * that a caller can tell "unknown" from a real zero. Processor, disk and network figures are
 * running totals, so a rate needs two readings.
 */
#include "platform/system/LinuxSystemReadings.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <set>

#include "platform/system/SmallFiles.h"

namespace quillon {

namespace sf = smallfiles;

namespace {

// Dividing first detects an overflow without causing one. With a unit of 4096 the largest count
// that fits is 2251799813685247; anything above it gives the int64 maximum. A zero unit skips the
// division and gives 0.
std::int64_t clampedProduct(std::uint64_t count, std::uint64_t unit) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (unit != 0 && count > kMax / unit) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(count * unit);
}

// Compares against the room left above b, because the sum itself would wrap round before it could
// be tested.
std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// "avg10=1.25" in the words of one pressure line.
std::optional<double> average10(const std::vector<std::string>& words) {
    for (const auto& word : words) {
        if (word.rfind("avg10=", 0) == 0) return sf::decimalNumber(word.substr(6));
    }
    return std::nullopt;
}

// Interfaces that carry the default route (IPv4 and IPv6), for machines whose real
// interfaces have no device link (containers, some virtual machines).
std::set<std::string> defaultRouteInterfaces(const std::string& route, const std::string& route6) {
    std::set<std::string> names;
    if (auto text = sf::read(route)) {
        const auto lines = sf::lines(*text);
        // Starts at 1 because the first line of the IPv4 table holds the column titles.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const auto words = sf::words(lines[i]);
            if (words.size() >= 8 && words[1] == "00000000" && words[7] == "00000000") names.insert(words[0]);
        }
    }
    if (auto text = sf::read(route6)) {
        for (const auto& line : sf::lines(*text)) {
            const auto words = sf::words(line);
            // The IPv6 table has no title line. A default route is an all-zero destination of 32
            // hex digits with prefix length 00, and the interface name is the tenth word.
            if (words.size() >= 10 && words[0] == std::string(32, '0') && words[1] == "00") names.insert(words[9]);
        }
    }
    // The IPv6 table can hold a default route on lo, which carries no outside traffic.
    names.erase("lo");
    return names;
}

// Parses the hexadecimal text by hand, refusing any other character: "0x1003" gives 1 * 4096 + 3 =
// 4099. At least one digit must follow the "0x".
std::optional<std::uint64_t> interfaceFlags(const std::string& file) {
    auto text = sf::readLine(file);
    if (!text || text->size() < 3 || text->rfind("0x", 0) != 0) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 2; i < text->size(); ++i) {
        const char c = (*text)[i];
        int digit = 0;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        // If any of the top four bits is already set, multiplying by 16 would push it out, so the
        // value is refused.
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Whether the kernel has put `device` (a /sys device folder) to sleep. Reading any
// of its sensors would wake it, and a hybrid-graphics laptop's second card then
// stays awake for as long as the readings go on.
bool runtimeSuspended(const std::string& device) {
    // A device without this file compares unequal and so counts as awake.
    return sf::readLine(device + "/power/runtime_status") == std::optional<std::string>("suspended");
}

// The number after `prefix` in a name such as "hwmon3" or "thermal_zone1".
std::optional<std::uint64_t> numberAfter(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return std::nullopt;
    return sf::unsignedNumber(name.substr(prefix.size()));
}

// Sorts by number rather than by text, so "hwmon2" comes before "hwmon10". temperatureSources
// relies on this sequence when it numbers chips of the same name.
std::vector<std::string> numberedEntries(const std::string& folder, const std::string& prefix) {
    std::vector<std::pair<std::uint64_t, std::string>> found;
    for (const auto& name : sf::list(folder)) {
        if (auto number = numberAfter(name, prefix)) found.emplace_back(*number, name);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> names;
    for (auto& [number, name] : found) names.push_back(std::move(name));
    return names;
}

// The kernel gives thousandths of a degree: 45500 becomes 45.5.
std::optional<double> milliCelsius(const std::string& file) {
    auto text = sf::readLine(file);
    if (!text) return std::nullopt;
    auto value = sf::decimalNumber(*text);
    if (!value) return std::nullopt;
    return *value / 1000.0;
}

}  // namespace

// Trailing slashes are trimmed so that path() can add its own: "/tmp/tree/" becomes "/tmp/tree". A
// lone "/" is kept.
LinuxSystemReadings::LinuxSystemReadings(std::string root, std::string home)
    : root_(std::move(root)), home_(std::move(home)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
    // An empty home means the HOME variable, and "/" when that is not set either.
    if (home_.empty()) {
        const char* value = ::getenv("HOME");
        home_ = value ? value : "/";
    }
}

// `relative` must not begin with a slash. The root "/" is a case of its own, because joining it
// like the others would give "//proc/stat".
std::string LinuxSystemReadings::path(const std::string& relative) const {
    return root_ == "/" ? "/" + relative : root_ + "/" + relative;
}

std::uint64_t LinuxSystemReadings::machinePhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || size <= 0) return 0;
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
}

// Does not look at root_: even with a fixture tree this is the memory of the machine running the
// code.
std::uint64_t LinuxSystemReadings::physicalMemory() { return machinePhysicalMemory(); }

std::optional<CpuTicks> LinuxSystemReadings::cpuTicks() {
    auto text = sf::read(path("proc/stat"));
    if (!text) return std::nullopt;
    for (const auto& line : sf::lines(*text)) {
        const auto words = sf::words(line);
        // The exact match picks the line that sums all processors; "cpu0", "cpu1" and so on are
        // passed over.
        if (words.empty() || words[0] != "cpu") continue;
        // user nice system idle iowait irq softirq steal guest guest_nice; guest time is
        // already inside user and nice, so it is left out.
        std::uint64_t field[8] = {};
        // The label and the first four figures, up to idle, are required. Later columns that are
        // absent stay 0 in `field`.
        if (words.size() < 5) return std::nullopt;
        for (std::size_t i = 0; i < 8 && i + 1 < words.size(); ++i) {
            auto number = sf::unsignedNumber(words[i + 1]);
            if (!number) return std::nullopt;
            field[i] = *number;
        }
        std::uint64_t busy = 0;
        // Indexes 3 and 4, idle and iowait, go into the total only. For "cpu 10 0 5 80 5 0 0 0"
        // busy is 15 and the total is 100.
        for (std::size_t i : {0u, 1u, 2u, 5u, 6u, 7u}) busy = saturatingSum(busy, field[i]);
        const std::uint64_t total = saturatingSum(saturatingSum(busy, field[3]), field[4]);
        return CpuTicks{busy, total};
    }
    return std::nullopt;
}

std::optional<MemoryInfo> LinuxSystemReadings::memoryInfo() {
    auto text = sf::read(path("proc/meminfo"));
    if (!text) return std::nullopt;
    MemoryInfo info;
    bool any = false;
    for (const auto& line : sf::lines(*text)) {
        const auto words = sf::words(line);
        if (words.size() < 2) continue;
        auto number = sf::unsignedNumber(words[1]);
        if (!number) continue;
        std::uint64_t bytes = *number;
        if (words.size() >= 3 && words[2] == "kB") {
            // A figure too large to turn into bytes is skipped, leaving its field empty instead of
            // wrapped round.
            if (bytes > std::numeric_limits<std::uint64_t>::max() / 1024) continue;
            bytes *= 1024;
        }
        // Points at the field this line fills and stays null for keys that are not wanted. A key
        // the kernel does not list leaves its field empty, which differs from a reported 0.
        std::optional<std::uint64_t>* slot = nullptr;
        const std::string& key = words[0];
        if (key == "MemTotal:") slot = &info.total;
        else if (key == "MemAvailable:") slot = &info.available;
        else if (key == "MemFree:") slot = &info.free;
        else if (key == "Buffers:") slot = &info.buffers;
        else if (key == "Cached:") slot = &info.cached;
        else if (key == "SReclaimable:") slot = &info.reclaimableSlab;
        else if (key == "Shmem:") slot = &info.shared;
        if (slot) {
            *slot = bytes;
            any = true;
        }
    }
    if (!any) return std::nullopt;
    return info;
}

std::optional<MemoryStall> LinuxSystemReadings::memoryStall() {
    // Missing without CONFIG_PSI; EOPNOTSUPP when booted with psi=0.
    auto text = sf::read(path("proc/pressure/memory"));
    if (!text) return std::nullopt;
    MemoryStall stall;
    for (const auto& line : sf::lines(*text)) {
        const auto words = sf::words(line);
        if (words.empty()) continue;
        if (words[0] == "some") stall.someAvg10 = average10(words);
        if (words[0] == "full") stall.fullAvg10 = average10(words);
    }
    // One of the two lines is enough; the other average then stays empty.
    if (!stall.someAvg10 && !stall.fullAvg10) return std::nullopt;
    return stall;
}

std::optional<VolumeCapacity> LinuxSystemReadings::homeVolume() {
    struct statvfs status {};
    if (::statvfs(home_.c_str(), &status) != 0) return std::nullopt;
    // Block counts are in units of f_frsize, not f_bsize. f_bavail leaves out the blocks reserved
    // for root, so the second figure is what an ordinary user can still fill.
    return VolumeCapacity{clampedProduct(status.f_blocks, status.f_frsize),
                          clampedProduct(status.f_bavail, status.f_frsize)};
}

std::optional<ByteCounters> LinuxSystemReadings::diskCounters() {
    auto text = sf::read(path("proc/diskstats"));
    if (!text) return std::nullopt;
    ByteCounters counters;
    for (const auto& line : sf::lines(*text)) {
        const auto words = sf::words(line);
        // Word 2 is the device name, word 5 the sectors read and word 9 the sectors written, so a
        // line needs at least ten words. With 2048 sectors read, the counter holds 1048576 bytes.
        if (words.size() < 10) continue;
        const std::string& name = words[2];
        // Only whole devices have a device link; partitions, loop, RAM, zram, dm-* and md*
        // would count the same bytes twice or count none at all.
        if (!sf::isPlainName(name) || !sf::exists(path("sys/block/" + name + "/device"))) continue;
        auto sectorsRead = sf::unsignedNumber(words[5]);
        auto sectorsWritten = sf::unsignedNumber(words[9]);
        if (!sectorsRead || !sectorsWritten) continue;
        // diskstats counts in 512-byte sectors whatever the device's sector size.
        counters[name] = ByteCounter{*sectorsRead * 512, *sectorsWritten * 512};
    }
    if (counters.empty()) return std::nullopt;
    return counters;
}

std::optional<ByteCounters> LinuxSystemReadings::networkCounters() {
    auto text = sf::read(path("proc/net/dev"));
    if (!text) return std::nullopt;
    ByteCounters all;
    for (const auto& line : sf::lines(*text)) {
        // The two title lines have no colon and drop out here. Splitting at the colon also copes
        // with a name that touches its first figure, as in "eth0:123".
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto nameWords = sf::words(line.substr(0, colon));
        if (nameWords.size() != 1 || !sf::isPlainName(nameWords[0])) continue;
        const auto numbers = sf::words(line.substr(colon + 1));
        // Eight receive columns come first, so index 0 is bytes received and index 8 bytes sent.
        if (numbers.size() < 9) continue;
        auto received = sf::unsignedNumber(numbers[0]);
        auto sent = sf::unsignedNumber(numbers[8]);
        if (received && sent) all[nameWords[0]] = ByteCounter{*received, *sent};
    }
    // Every parsed interface stays in `all`, because the fallback below may need one that this
    // first choice leaves out.
    ByteCounters counted;
    std::set<std::string> upAndNotLoopback;
    for (const auto& [name, counter] : all) {
        auto flags = interfaceFlags(path("sys/class/net/" + name + "/flags"));
        // Bit 0x1 means the interface is up and 0x8 that it is a loopback. 0x1003 passes, 0x9 is
        // rejected as loopback and 0x1002 as down; unreadable flags reject the interface too.
        if (!flags || (*flags & 0x1) == 0 || (*flags & 0x8) != 0) continue;
        upAndNotLoopback.insert(name);
        const bool physical = sf::exists(path("sys/class/net/" + name + "/device"));
        // Bridges and tunnels have no device link, and their traffic may pass through a physical
        // interface as well, which would count it twice. Names starting with ppp or wwan are
        // accepted even without the link.
        if (physical || name.rfind("ppp", 0) == 0 || name.rfind("wwan", 0) == 0) counted[name] = counter;
    }
    if (counted.empty()) {
        // Containers and some virtual machines have only virtual links: count the
        // interfaces that carry the default route.
        for (const auto& name : defaultRouteInterfaces(path("proc/net/route"), path("proc/net/ipv6_route"))) {
            auto found = all.find(name);
            // A route may name an interface that is down or was not in the counters, so both are
            // checked again.
            if (found != all.end() && upAndNotLoopback.count(name)) counted[name] = found->second;
        }
    }
    if (counted.empty()) return std::nullopt;
    return counted;
}

std::vector<double> LinuxSystemReadings::gpuBusyPercents() {
    std::vector<double> percents;
    const std::string drm = path("sys/class/drm");
    for (const auto& name : numberedEntries(drm, "card")) {
        const std::string device = drm + "/" + name + "/device";
        if (runtimeSuspended(device)) continue;
        auto text = sf::readLine(device + "/gpu_busy_percent");
        // Cards whose driver offers no such file are left out, so a position in the result is not
        // a card number: if only card1 reports 37, the result is just {37}.
        if (!text) continue;
        if (auto value = sf::decimalNumber(*text)) percents.push_back(*value);
    }
    return percents;
}

TemperatureSources LinuxSystemReadings::temperatureSources() {
    TemperatureSources sources;
    const std::string hwmon = path("sys/class/hwmon");
    // Counts chips by name, so that two "nvme" chips get the orders 0 and 1 and can be told apart.
    std::map<std::string, int> chipsSeen;
    for (const auto& name : numberedEntries(hwmon, "hwmon")) {
        const std::string folder = hwmon + "/" + name;
        auto chip = sf::readLine(folder + "/name");
        if (!chip) continue;
        // A sleeping chip still counts in the order, so the others keep their places.
        const int order = chipsSeen[*chip]++;
        if (runtimeSuspended(folder + "/device")) continue;
        for (const auto& file : sf::list(folder)) {
            const auto suffix = std::string("_input");
            // The size test demands at least one character between "temp" and "_input"; it also
            // keeps the subtractions here and below from going under zero.
            if (file.rfind("temp", 0) != 0 || file.size() <= 4 + suffix.size() ||
                file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) {
                continue;
            }
            // For "temp1_input", 11 characters long, this takes 11 - 4 - 6 = 1 character from
            // position 4, which is "1".
            auto index = sf::unsignedNumber(file.substr(4, file.size() - 4 - suffix.size()));
            // The limit also ensures that the index fits the int it is cast to.
            if (!index || *index > 1000) continue;
            auto celsius = milliCelsius(folder + "/" + file);
            if (!celsius) continue;
            // Many chips give no labels; the sensor is then kept with an empty one.
            const std::string label = sf::readLine(folder + "/temp" + std::to_string(*index) + "_label").value_or("");
            sources.sensors.push_back(TemperatureSensor{*chip, label, static_cast<int>(*index), order, *celsius});
        }
    }
    const std::string thermal = path("sys/class/thermal");
    for (const auto& name : numberedEntries(thermal, "thermal_zone")) {
        auto type = sf::readLine(thermal + "/" + name + "/type");
        auto celsius = milliCelsius(thermal + "/" + name + "/temp");
        // A zone needs both its type and a readable temperature; one that fails to read is dropped
        // without affecting the rest.
        if (type && celsius) sources.zones.push_back(ThermalZone{*type, *celsius});
    }
    return sources;
}

}  // namespace quillon
