/*
 * Drives the reporting of sleep, clock and time zone changes with clocks, timers and sleep signals
 * that the tests move by hand, then tries the real sources. A wake can be learned from logind's
 * announcement or from a drift check that runs once per period, and the tests pin down that one
 * sleep gives one didWake whichever comes first. Clock readings have to be moved before the fake
 * timers advance, because the advance is what runs the check.
 */
#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "platform/foundation/FakeTime.h"
#include "platform/session/time/LogindSleepSignals.h"
#include "platform/session/time/SystemTimeMonitor.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// The three readings tell the cases apart: running moves them equally, a suspension moves wall and
// boot but leaves monotonic behind, and a set clock moves wall alone.
class ManualClocks final : public ClockReadings {
public:
    ClockReading read() const override { return now; }
    void tick(double seconds) {
        now.wall += seconds;
        now.boot += seconds;
        now.monotonic += seconds;
    }
    void suspend(double seconds) {
        now.wall += seconds;
        now.boot += seconds;
    }
    // Boot and monotonic start 1,000 s apart, so the monitor must go by how the gap grows and not
    // report a sleep from before its start.
    ClockReading now{1'800'000'000.0, 10'000.0, 9'000.0};
};

class ManualSleepSignals final : public SleepSignals {
public:
    bool isConnected() const override { return true; }
    void announce(bool sleeping) { emit prepareForSleep(sleeping); }
};

// Counts each signal of the monitor.
struct Heard {
    explicit Heard(SystemTimeEvents& events)
        : willSleep(&events, &SystemTimeEvents::willSleep),
          didWake(&events, &SystemTimeEvents::didWake),
          clockChanged(&events, &SystemTimeEvents::clockChanged),
          timeZoneChanged(&events, &SystemTimeEvents::timeZoneChanged) {}
    QSignalSpy willSleep, didWake, clockChanged, timeZoneChanged;
};

class SystemTimeMonitorTest : public ::testing::Test {
protected:
    std::unique_ptr<SystemTimeMonitor> makeMonitor(bool withLogind) {
        SystemTimeMonitor::Sources sources;
        sources.clocks = &clocks;
        sources.timers = &time;
        if (withLogind) {
            auto sleepSignals = std::make_unique<ManualSleepSignals>();
            // Ownership passes to the monitor's sources, so the plain pointer has to be taken
            // before the move. It may be used while the monitor lives.
            logind = sleepSignals.get();
            sources.sleep = std::move(sleepSignals);
        }
        // No paths are watched, so a new zone is noticed when the monitor asks for it and not
        // through a file event.
        sources.timeZone = std::make_unique<TimeZoneWatcher>([this] { return zone; }, QStringList{});
        return std::make_unique<SystemTimeMonitor>(std::move(sources));
    }
    // One drift period of ordinary running.
    void runOnePeriod() {
        // The clocks move first: advance runs the drift check, which would otherwise compare
        // readings that have not changed.
        clocks.tick(SystemTimeMonitor::kDriftCheckInterval);
        time.advance(SystemTimeMonitor::kDriftCheckInterval);
    }
    // The machine is suspended, then runs until the next drift check.
    void sleepFor(double seconds) {
        clocks.suspend(seconds);
        runOnePeriod();
    }

    FakeTime time;
    ManualClocks clocks;
    ManualSleepSignals* logind = nullptr;
    QString zone = QStringLiteral("Europe/Berlin");
};

}  // namespace

TEST_F(SystemTimeMonitorTest, WithoutLogindTheDriftCheckFindsWakesAndClockChanges) {
    auto monitor = makeMonitor(false);
    EXPECT_FALSE(monitor->hearsSleepAnnouncements());
    Heard heard(*monitor);

    for (int i = 0; i < 3; ++i) runOnePeriod();
    EXPECT_EQ(heard.didWake.count() + heard.clockChanged.count() + heard.willSleep.count(), 0);

    // Boot gains 1,800 s on monotonic while wall keeps step with boot, so this is a wake and not a
    // clock change.
    sleepFor(1800);
    EXPECT_EQ(heard.didWake.count(), 1);
    EXPECT_EQ(heard.willSleep.count(), 0);  // nobody could announce it
    EXPECT_EQ(heard.clockChanged.count(), 0);

    clocks.now.wall -= 3600;  // the user sets the clock back an hour
    runOnePeriod();
    EXPECT_EQ(heard.clockChanged.count(), 1);
    // The shifted wall clock is now the normal state, so the hour must not be reported a second
    // time.
    runOnePeriod();
    EXPECT_EQ(heard.clockChanged.count(), 1);
    EXPECT_EQ(heard.didWake.count(), 1);
}

TEST_F(SystemTimeMonitorTest, AnnouncedWakeIsReportedOnceWhicheverSourceSeesItFirst) {
    auto monitor = makeMonitor(true);
    EXPECT_TRUE(monitor->hearsSleepAnnouncements());
    Heard heard(*monitor);

    // logind's wake arrives before the drift check notices the gap.
    logind->announce(true);
    EXPECT_EQ(heard.willSleep.count(), 1);
    clocks.suspend(600);
    logind->announce(false);
    EXPECT_EQ(heard.didWake.count(), 1);
    // This check finds the 600 s gap that logind's wake has already accounted for, and must keep
    // quiet.
    runOnePeriod();
    EXPECT_EQ(heard.didWake.count(), 1);

    // The drift check notices first: it leaves the wake to logind for one period.
    logind->announce(true);
    sleepFor(600);
    EXPECT_EQ(heard.didWake.count(), 1);
    logind->announce(false);
    EXPECT_EQ(heard.didWake.count(), 2);
    runOnePeriod();
    logind->announce(false);  // a repeated announcement changes nothing
    EXPECT_EQ(heard.didWake.count(), 2);
    EXPECT_EQ(heard.willSleep.count(), 2);
    EXPECT_EQ(heard.clockChanged.count(), 0);
}

TEST_F(SystemTimeMonitorTest, LostWakeAnnouncementIsMadeUpByTheDriftCheck) {
    auto monitor = makeMonitor(true);
    Heard heard(*monitor);

    logind->announce(true);
    logind->announce(true);
    EXPECT_EQ(heard.willSleep.count(), 1);
    sleepFor(900);
    EXPECT_EQ(heard.didWake.count(), 0);
    // The first check after the gap left the wake to logind. This one, a period later, stops
    // waiting and reports it.
    runOnePeriod();
    EXPECT_EQ(heard.didWake.count(), 1);
    logind->announce(false);  // arriving far too late
    EXPECT_EQ(heard.didWake.count(), 1);
}

TEST_F(SystemTimeMonitorTest, UnannouncedSleepWhileLogindListensIsStillAWake) {
    auto monitor = makeMonitor(true);
    Heard heard(*monitor);
    // No sleep was announced beforehand, so there is no wake announcement to wait for and the
    // first check reports it.
    sleepFor(120);
    EXPECT_EQ(heard.didWake.count(), 1);
}

TEST_F(SystemTimeMonitorTest, TimeZoneIsReadAgainBeforeClockChangeAndWakeAreDelivered) {
    auto monitor = makeMonitor(false);
    Heard heard(*monitor);
    EXPECT_EQ(monitor->timeZoneIdentifier(), QStringLiteral("Europe/Berlin"));

    QStringList zoneAtDelivery;
    // These handlers note what the monitor answers while the signal is being delivered, which
    // shows the order of the steps; a look afterwards could not.
    QObject::connect(monitor.get(), &SystemTimeEvents::clockChanged,
                     [&] { zoneAtDelivery << monitor->timeZoneIdentifier(); });
    QObject::connect(monitor.get(), &SystemTimeEvents::didWake,
                     [&] { zoneAtDelivery << monitor->timeZoneIdentifier(); });

    zone = QStringLiteral("Asia/Shanghai");
    // Wall jumps 25,200 s against boot, so the check sees a clock change. The new zone has to be
    // read before that signal goes out.
    clocks.now.wall += 7 * 3600;
    runOnePeriod();
    EXPECT_EQ(zoneAtDelivery, QStringList{QStringLiteral("Asia/Shanghai")});
    ASSERT_EQ(heard.timeZoneChanged.count(), 1);
    EXPECT_EQ(heard.timeZoneChanged.at(0).at(0).toString(), QStringLiteral("Asia/Shanghai"));
    EXPECT_EQ(monitor->timeZoneIdentifier(), QStringLiteral("Asia/Shanghai"));

    zone = QStringLiteral("America/New_York");
    sleepFor(3600);
    ASSERT_EQ(heard.timeZoneChanged.count(), 2);
    EXPECT_EQ(heard.timeZoneChanged.at(1).at(0).toString(), QStringLiteral("America/New_York"));
    EXPECT_EQ(zoneAtDelivery.value(1), QStringLiteral("America/New_York"));
}

TEST(TimeZoneWatcher, ReportsOnlyARealChangeOfIdentifier) {
    QString zone = QStringLiteral("UTC");
    TimeZoneWatcher watcher([&zone] { return zone; }, {});
    QSignalSpy changed(&watcher, &TimeZoneWatcher::changed);

    EXPECT_FALSE(watcher.check());
    zone = QStringLiteral("Asia/Tokyo");
    EXPECT_TRUE(watcher.check());
    EXPECT_FALSE(watcher.check());
    zone = QString();  // an unreadable zone is not a change
    EXPECT_FALSE(watcher.check());
    // The empty reading left Asia/Tokyo as the current zone, so going back to UTC is the second
    // real change.
    zone = QStringLiteral("UTC");
    EXPECT_TRUE(watcher.check());

    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(changed.at(1).at(0).toString(), QStringLiteral("UTC"));
    EXPECT_EQ(watcher.current(), QStringLiteral("UTC"));
}

TEST(TimeZoneWatcher, SymlinkSwapInAWatchedFolderIsNoticed) {
    test::TempFolder etc;
    const QString localtime = etc.file(QStringLiteral("localtime"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Europe/Berlin"), localtime));
    // Reads the zone the way the link names it, as the system reader does for /etc/localtime.
    auto reader = [localtime] {
        // Keeps what follows the marker: "/usr/share/zoneinfo/Europe/Berlin" gives
        // "Europe/Berlin". Just the link's text is read, so the target need not exist.
        return QFileInfo(localtime).symLinkTarget().section(QStringLiteral("zoneinfo/"), 1);
    };
    // The rename below replaces an entry of the folder, hence the folder is watched along with the
    // link.
    TimeZoneWatcher watcher(reader, {etc.path(), localtime});
    ASSERT_EQ(watcher.current(), QStringLiteral("Europe/Berlin"));
    QSignalSpy changed(&watcher, &TimeZoneWatcher::changed);

    // What timedatectl does: a new link beside the old one, renamed over it.
    const QString fresh = etc.file(QStringLiteral(".localtime.new"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/zoneinfo/Asia/Shanghai"), fresh));
    // rename swaps the link in one step, so a read at any moment finds either the old target or
    // the new one.
    ASSERT_EQ(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(localtime).constData()), 0);

    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Asia/Shanghai"));
}

TEST(TimeZoneWatcher, SystemReaderFollowsTheTzVariable) {
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Asia/Kolkata");
    const QString read = readSystemTimeZone();
    // A null value means that TZ was not set at all, which differs from set but empty. The tzset
    // call then makes the C library take up the restored state.
    if (saved.isNull()) qunsetenv("TZ");
    else qputenv("TZ", saved);
    ::tzset();
    EXPECT_EQ(read, QStringLiteral("Asia/Kolkata"));
}

TEST(SystemTimeMonitor, RealSourcesStartWithoutASystemBus) {
    // Containers and CI have no logind; the monitor must run on its drift check alone.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/quillon-test-bus");
    LogindSleepSignals logind;
    EXPECT_FALSE(logind.isConnected());

    // Built with its default sources instead of those from makeMonitor, so an empty zone would
    // mean that the real reader found none.
    SystemTimeMonitor monitor;
    EXPECT_FALSE(monitor.hearsSleepAnnouncements());
    EXPECT_FALSE(monitor.timeZoneIdentifier().isEmpty());
    qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}
