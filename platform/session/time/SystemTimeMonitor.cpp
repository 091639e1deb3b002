#include "platform/session/time/SystemTimeMonitor.h"

#include "platform/session/time/LogindSleepSignals.h"

namespace quillon {

namespace {

SystemTimeMonitor::Sources systemSources() {
    SystemTimeMonitor::Sources sources;
    sources.clocks = &SystemClockReadings::shared();
    sources.timers = &QtTimerSource::shared();
    sources.sleep = std::make_unique<LogindSleepSignals>();
    sources.timeZone = TimeZoneWatcher::system();
    return sources;
}

}  // namespace

SystemTimeMonitor::SystemTimeMonitor(QObject* parent) : SystemTimeMonitor(systemSources(), parent) {}

SystemTimeMonitor::SystemTimeMonitor(Sources sources, QObject* parent)
    : SystemTimeEvents(parent),
      clocks_(*sources.clocks),
      sleep_(std::move(sources.sleep)),
      timeZone_(std::move(sources.timeZone)),
      driftTimer_(sources.timers->makeTimer()),
      drift_(clocks_.read()) {
    if (sleep_) connect(sleep_.get(), &SleepSignals::prepareForSleep, this, &SystemTimeMonitor::onPrepareForSleep);
    if (timeZone_) connect(timeZone_.get(), &TimeZoneWatcher::changed, this, &SystemTimeEvents::timeZoneChanged);
    driftTimer_->setCallback([this] { checkDrift(); });
    driftTimer_->startOnSecondTick(kDriftCheckInterval, true);
}

SystemTimeMonitor::~SystemTimeMonitor() { driftTimer_->stop(); }

QString SystemTimeMonitor::timeZoneIdentifier() const {
    return timeZone_ ? timeZone_->current() : readSystemTimeZone();
}

void SystemTimeMonitor::onPrepareForSleep(bool sleeping) {
    if (sleeping) {
        if (asleep_) return;
        asleep_ = true;
        wakeOverdue_ = false;
        emit willSleep();
        return;
    }
    // A wake we already reported (or never saw the sleep of, and the drift check covered) is not repeated.
    if (!asleep_) return;
    wakeSinceCheck_ = true;
    reportWake();
}

void SystemTimeMonitor::reportWake() {
    asleep_ = false;
    wakeOverdue_ = false;
    // The zone may have changed while the machine was away; whoever handles the
    // wake (reminders, timers) already sees the new one.
    checkTimeZone();
    emit didWake();
}

void SystemTimeMonitor::checkDrift() {
    const DriftFindings findings = drift_.observe(clocks_.read());
    const bool announcedWake = wakeSinceCheck_;
    wakeSinceCheck_ = false;

    if (findings.clockChanged) {
        // Setting the clock often comes with a new zone; read it first, so the
        // identifier is current when the change is handled.
        checkTimeZone();
        emit clockChanged();
    }

    if (asleep_ && wakeOverdue_) {
        // logind announced the sleep but its wake never came: report it ourselves.
        reportWake();
    } else if (findings.slept && !announcedWake) {
        if (asleep_) {
            wakeOverdue_ = true;  // give logind one period to deliver its own wake
        } else {
            reportWake();  // nobody announced this sleep
        }
    }
}

void SystemTimeMonitor::checkTimeZone() {
    if (timeZone_) timeZone_->check();
}

}  // namespace quillon
