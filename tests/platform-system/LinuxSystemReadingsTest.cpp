/*
 * Runs LinuxSystemReadings against a made-up proc and sys tree, so the expected figures don't
 * depend on the machine. Each test writes kernel-style text files below a FixtureTree, passes its
 * root to the reader and compares what comes back. Several tests rewrite a file and ask the same
 * reader again, so a reader that kept its first answer would fail them. Text that is absent or
 * can't be used has to come back as an empty optional or an empty list, not as zeros. The home
 * volume and the physical memory are the exception: they come from the real system, so their
 * checks are ranges.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "platform/system/LinuxSystemReadings.h"
#include "tests/platform-system/FixtureTree.h"

namespace quillon {
namespace {

using test::FixtureTree;

// The pair is busy ticks, then all ticks. Busy is 100+20+30+6+7+8 = 171, and idle 400 and iowait
// 50 bring the total to 621. The kernel already includes guest time in user and nice, so adding 90
// and 10 would count it twice.
TEST(LinuxSystemReadings, CpuTicksCountIrqAndStealAsBusyAndLeaveGuestOut) {
    FixtureTree tree;
    // user nice system idle iowait irq softirq steal guest guest_nice
    tree.write("proc/stat", "cpu  100 20 30 400 50 6 7 8 90 10\ncpu0 1 1 1 1 1 1 1 1 1 1\nintr 5\n");
    LinuxSystemReadings readings(tree.root());
    EXPECT_EQ(readings.cpuTicks(), (CpuTicks{100 + 20 + 30 + 6 + 7 + 8, 171 + 400 + 50}));

    // Fields that are absent count as zero: busy is 100+20+30 = 150 and the total 150+400 = 550.
    tree.write("proc/stat", "cpu  100 20 30 400\n");  // old kernels: four fields only
    EXPECT_EQ(readings.cpuTicks(), (CpuTicks{150, 550}));

    // In turn: a field that isn't a number, fewer than four fields, no cpu line, and an empty
    // file. None may yield a partial sum.
    for (const char* broken : {"cpu  1 2 x 4\n", "cpu 1 2\n", "intr 5\n", ""}) {
        tree.write("proc/stat", broken);
        EXPECT_FALSE(readings.cpuTicks()) << broken;
    }
}

TEST(LinuxSystemReadings, MemoryFiguresAreReadInBytes) {
    FixtureTree tree;
    // HugePages_Total carries no kB unit, so the parser has to get past a line of another shape.
    tree.write("proc/meminfo",
               "MemTotal:       16000000 kB\nMemFree:         1000000 kB\nMemAvailable:    6000000 kB\n"
               "Buffers:           20000 kB\nCached:          3000000 kB\nSReclaimable:     400000 kB\n"
               "Shmem:            100000 kB\nHugePages_Total:       0\n");
    LinuxSystemReadings readings(tree.root());
    const auto info = readings.memoryInfo();
    ASSERT_TRUE(info);
    // The ull suffix matters: 16000000 * 1024 is over 16 billion, which overflows a 32-bit int.
    EXPECT_EQ(info->total, 16000000ull * 1024);
    EXPECT_EQ(info->available, 6000000ull * 1024);
    EXPECT_EQ(info->free, 1000000ull * 1024);
    EXPECT_EQ(info->buffers, 20000ull * 1024);
    EXPECT_EQ(info->cached, 3000000ull * 1024);
    EXPECT_EQ(info->reclaimableSlab, 400000ull * 1024);
    EXPECT_EQ(info->shared, 100000ull * 1024);
}

TEST(LinuxSystemReadings, PressureStallAveragesAreReadWhenTheKernelHasThem) {
    FixtureTree tree;
    // The reader is made before the pressure file exists and must find it on a later call.
    LinuxSystemReadings readings(tree.root());
    EXPECT_FALSE(readings.memoryStall());  // no PSI
    tree.write("proc/pressure/memory",
               "some avg10=12.50 avg60=3.00 avg300=1.00 total=123\nfull avg10=0.75 avg60=0.00 avg300=0.00 total=4\n");
    const auto stall = readings.memoryStall();
    ASSERT_TRUE(stall);
    // The averages are dereferenced a second time because each can be absent on its own, apart
    // from the stall as a whole.
    EXPECT_DOUBLE_EQ(*stall->someAvg10, 12.5);
    EXPECT_DOUBLE_EQ(*stall->fullAvg10, 0.75);
}

TEST(LinuxSystemReadings, DiskCountersCountWholeDevicesOnlyInSectorsOf512Bytes) {
    FixtureTree tree;
    // After the device name, the third number is sectors read and the seventh sectors written. For
    // sda that is 2000 and 4000, so 1024000 and 2048000 bytes.
    tree.write("proc/diskstats",
               "   8       0 sda 100 0 2000 0 50 0 4000 0 0 0 0\n"
               "   8       1 sda1 90 0 1900 0 40 0 3900 0 0 0 0\n"
               " 259       0 nvme0n1 1 0 10 0 1 0 20 0 0 0 0\n"
               "   7       0 loop0 5 0 50 0 0 0 0 0 0 0 0\n"
               " 253       0 dm-0 5 0 70 0 5 0 80 0 0 0 0\n");
    // A device entry below sys/block marks a disk to count. sda1 has no folder there, and loop0
    // and dm-0 have one without device. Counting them too would add the same traffic twice, as
    // partitions and mapped devices pass theirs on to a disk.
    for (const char* device : {"sda", "nvme0n1"}) tree.folder(std::string("sys/block/") + device + "/device");
    tree.folder("sys/block/loop0");
    tree.folder("sys/block/dm-0");
    LinuxSystemReadings readings(tree.root());
    EXPECT_EQ(readings.diskCounters(),
              (ByteCounters{{"nvme0n1", {10 * 512, 20 * 512}}, {"sda", {2000 * 512, 4000 * 512}}}));

    tree.write("proc/diskstats", "   7       0 loop0 5 0 50 0 0 0 0 0 0 0 0\n");
    EXPECT_FALSE(readings.diskCounters());  // nothing counted is unknown, not zero
}

// Two header lines come first. In each row the first number is bytes received and the ninth bytes
// sent, so eth0 gives 1000 and 2000.
const char* kNetDev =
    "Inter-|   Receive                                                |  Transmit\n"
    " face |bytes    packets errs drop fifo frame compressed multicast|bytes    packets errs drop fifo colls carrier compressed\n"
    "    lo: 900 9 0 0 0 0 0 0 900 9 0 0 0 0 0 0\n"
    "  eth0: 1000 10 0 0 0 0 0 0 2000 20 0 0 0 0 0 0\n"
    " wlan0: 3000 10 0 0 0 0 0 0 4000 20 0 0 0 0 0 0\n"
    "  tun0: 5000 10 0 0 0 0 0 0 6000 20 0 0 0 0 0 0\n"
    "  ppp0: 7000 10 0 0 0 0 0 0 8000 20 0 0 0 0 0 0\n";

// The lowest flag bit means up: 0x1003 has it, 0x1002 doesn't. eth0 counts because it is up and
// has a device entry. ppp0 counts without one, while tun0 doesn't, since tunnel traffic also
// passes through the interface that carries it.
TEST(LinuxSystemReadings, NetworkCountsInterfacesThatAreUpPhysicalOrDialUp) {
    FixtureTree tree;
    tree.write("proc/net/dev", kNetDev);
    tree.write("sys/class/net/lo/flags", "0x9\n");
    tree.write("sys/class/net/eth0/flags", "0x1003\n");
    tree.folder("sys/class/net/eth0/device");
    tree.write("sys/class/net/wlan0/flags", "0x1002\n");  // down
    tree.folder("sys/class/net/wlan0/device");
    tree.write("sys/class/net/tun0/flags", "0x1091\n");  // up, virtual
    tree.write("sys/class/net/ppp0/flags", "0x10d1\n");
    LinuxSystemReadings readings(tree.root());
    EXPECT_EQ(readings.networkCounters(), (ByteCounters{{"eth0", {1000, 2000}}, {"ppp0", {7000, 8000}}}));
}

// No interface here has a device entry, so the routing table decides. A default route has
// destination and mask 00000000, which fits eth0. The tun0 row has a real destination and mask, so
// its 5000 and 6000 bytes stay out.
TEST(LinuxSystemReadings, NetworkFallsBackToTheDefaultRouteInterfacesInContainers) {
    FixtureTree tree;
    tree.write("proc/net/dev", kNetDev);
    tree.write("sys/class/net/lo/flags", "0x9\n");
    tree.write("sys/class/net/eth0/flags", "0x1003\n");  // a veth without a device link
    tree.write("sys/class/net/tun0/flags", "0x1091\n");
    tree.write("proc/net/route",
               "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
               "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"
               "tun0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
    LinuxSystemReadings readings(tree.root());
    EXPECT_EQ(readings.networkCounters(), (ByteCounters{{"eth0", {1000, 2000}}}));

    // With no default route left there is nothing to fall back to, and the answer is unknown
    // instead of the loopback figures.
    tree.write("proc/net/route", "Iface\tDestination\n");
    EXPECT_FALSE(readings.networkCounters());
}

// card0 has no runtime_status and still counts, so an absent status must not be taken for
// suspended.
TEST(LinuxSystemReadings, GpuBusyPercentsSkipConnectorsAndSuspendedCards) {
    FixtureTree tree;
    tree.write("sys/class/drm/card0/device/gpu_busy_percent", "40\n");
    tree.write("sys/class/drm/card1/device/gpu_busy_percent", "90\n");
    tree.write("sys/class/drm/card1/device/power/runtime_status", "suspended\n");
    tree.write("sys/class/drm/card0-HDMI-A-1/device/gpu_busy_percent", "77\n");
    tree.write("sys/class/drm/card2/device/power/runtime_status", "active\n");  // no busy file (i915)
    LinuxSystemReadings readings(tree.root());
    // The braces make a list of one value, 40; parentheses would make forty zeros.
    EXPECT_EQ(readings.gpuBusyPercents(), std::vector<double>{40});
}

// The kernel gives thousandths of a degree, so 38850 becomes 38.85. Folders must be ordered by
// number: as text, hwmon10 would come before hwmon2 and coretemp would land between the two nvme
// chips.
TEST(LinuxSystemReadings, TemperatureSourcesCarryChipLabelsAndOrder) {
    FixtureTree tree;
    tree.write("sys/class/hwmon/hwmon0/name", "nvme\n");
    tree.write("sys/class/hwmon/hwmon0/temp1_input", "38850\n");
    tree.write("sys/class/hwmon/hwmon0/temp1_label", "Composite\n");
    tree.write("sys/class/hwmon/hwmon2/name", "nvme\n");
    tree.write("sys/class/hwmon/hwmon2/temp1_input", "41000\n");
    tree.write("sys/class/hwmon/hwmon10/name", "coretemp\n");
    tree.write("sys/class/hwmon/hwmon10/temp1_input", "52000\n");
    tree.write("sys/class/hwmon/hwmon10/temp1_label", "Package id 0\n");
    tree.write("sys/class/hwmon/hwmon10/temp1_crit", "100000\n");
    tree.write("sys/class/thermal/thermal_zone0/type", "x86_pkg_temp\n");
    tree.write("sys/class/thermal/thermal_zone0/temp", "51000\n");
    LinuxSystemReadings readings(tree.root());
    const auto sources = readings.temperatureSources();
    // Three inputs make three sensors; temp1_crit is a limit and adds none. Stopping here on a
    // wrong size keeps the indexing below in range.
    ASSERT_EQ(sources.sensors.size(), 3u);
    EXPECT_EQ(sources.sensors[0].chip, "nvme");
    EXPECT_EQ(sources.sensors[0].label, "Composite");
    EXPECT_EQ(sources.sensors[0].chipOrder, 0);
    EXPECT_DOUBLE_EQ(sources.sensors[0].celsius, 38.85);
    EXPECT_EQ(sources.sensors[1].chipOrder, 1);  // hwmon2 sorts before hwmon10
    EXPECT_EQ(sources.sensors[2].chip, "coretemp");
    EXPECT_EQ(sources.sensors[2].label, "Package id 0");
    ASSERT_EQ(sources.zones.size(), 1u);
    EXPECT_EQ(sources.zones[0].type, "x86_pkg_temp");
    EXPECT_DOUBLE_EQ(sources.zones[0].celsius, 51.0);
}

// Whether anything opened `file` since the watch began.
class OpenWatch {
public:
    // If inotify_init1 fails, fd_ is -1 and adding the watch fails as well, which valid() reports.
    explicit OpenWatch(const std::string& file)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), watch_(inotify_add_watch(fd_, file.c_str(), IN_OPEN)) {}
    ~OpenWatch() { close(fd_); }
    bool valid() const { return fd_ >= 0 && watch_ >= 0; }
    // The descriptor doesn't block, so with no event waiting read returns -1 and the answer is
    // false. Reading also uses up the events, so a second call reports only later opens.
    bool opened() const {
        alignas(inotify_event) char buffer[4096];
        return read(fd_, buffer, sizeof buffer) > 0;
    }

private:
    // Must stay declared before watch_: members are initialised in this order, and the watch needs
    // the descriptor.
    int fd_;
    int watch_;
};

TEST(LinuxSystemReadings, TemperaturesOfASuspendedCardAreNotReadSoItSleepsOn) {
    FixtureTree tree;
    tree.write("sys/class/hwmon/hwmon0/name", "amdgpu\n");
    tree.write("sys/class/hwmon/hwmon0/temp1_input", "45000\n");
    tree.write("sys/class/hwmon/hwmon0/device/power/runtime_status", "active\n");
    tree.write("sys/class/hwmon/hwmon1/name", "amdgpu\n");
    tree.write("sys/class/hwmon/hwmon1/temp1_input", "39000\n");
    tree.write("sys/class/hwmon/hwmon1/temp1_label", "edge\n");
    tree.write("sys/class/hwmon/hwmon1/device/power/runtime_status", "suspended\n");
    tree.write("sys/class/hwmon/hwmon2/name", "coretemp\n");
    tree.write("sys/class/hwmon/hwmon2/temp1_input", "52000\n");  // no power folder: never suspended
    // The watches start after the files are written, because writing opens them too, and before
    // the reader exists, so that no open of its own goes unseen.
    const OpenWatch sleeping(tree.path("sys/class/hwmon/hwmon1/temp1_input"));
    const OpenWatch awake(tree.path("sys/class/hwmon/hwmon0/temp1_input"));
    ASSERT_TRUE(sleeping.valid() && awake.valid());

    LinuxSystemReadings readings(tree.root());
    const auto sensors = readings.temperatureSources().sensors;
    ASSERT_EQ(sensors.size(), 2u);
    EXPECT_EQ(sensors[0].chip, "amdgpu");
    EXPECT_DOUBLE_EQ(sensors[0].celsius, 45.0);
    EXPECT_EQ(sensors[1].chip, "coretemp");
    EXPECT_FALSE(sleeping.opened());
    // This is the control: it shows that a watch does notice a read, without which the check on
    // the sleeping card would prove nothing.
    EXPECT_TRUE(awake.opened());
}

TEST(LinuxSystemReadings, AnEmptyTreeGivesNothingAndNeverThrows) {
    FixtureTree tree;
    // The second argument is the home folder; a path that doesn't exist makes homeVolume() come
    // back empty too.
    LinuxSystemReadings readings(tree.root(), tree.path("no-home"));
    EXPECT_FALSE(readings.cpuTicks());
    EXPECT_FALSE(readings.memoryInfo());
    EXPECT_FALSE(readings.memoryStall());
    EXPECT_FALSE(readings.homeVolume());
    EXPECT_FALSE(readings.diskCounters());
    EXPECT_FALSE(readings.networkCounters());
    EXPECT_TRUE(readings.gpuBusyPercents().empty());
    EXPECT_TRUE(readings.temperatureSources().sensors.empty());
}

// The fixture root serves as home, so the sizes are those of the real file system beneath it and
// just their relations can be checked. machinePhysicalMemory() is static and takes no root, so it
// can't see the fixture.
TEST(LinuxSystemReadings, HomeVolumeComesFromStatvfs) {
    FixtureTree tree;
    LinuxSystemReadings readings(tree.root(), tree.root());
    const auto volume = readings.homeVolume();
    ASSERT_TRUE(volume);
    EXPECT_GT(volume->total, 0);
    EXPECT_GE(volume->available, 0);
    EXPECT_LE(volume->available, volume->total);
    EXPECT_GT(LinuxSystemReadings::machinePhysicalMemory(), 0u);
}

}  // namespace
}  // namespace quillon
