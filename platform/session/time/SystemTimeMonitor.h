#pragma once
// The real SystemTimeEvents, from three sources:
//   - logind's PrepareForSleep announces sleep and wake where there is a system bus;
//   - a drift check every few seconds (injected clocks and timers) finds a wall
//     clock that was set, and wakes nobody announced (no logind, or a lost signal);
//   - the time-zone watcher reports a new zone.
// A wake is reported once, whichever source sees it first; a wake after an
// announced sleep waits one drift period for logind before the drift check reports it.
#include <QObject>
#include <memory>

#include "platform/foundation/Timer.h"
#include "platform/session/time/ClockDriftCheck.h"
#include "platform/session/time/SleepSignals.h"
#include "platform/session/time/SystemTimeEvents.h"
#include "platform/session/time/TimeZoneWatcher.h"

namespace quillon {

class SystemTimeMonitor final : public SystemTimeEvents {
    Q_OBJECT
public:
    static constexpr double kDriftCheckInterval = 5.0;  // seconds

    struct Sources {
        const ClockReadings* clocks = nullptr;      // not owned
        TimerSource* timers = nullptr;              // not owned
        std::unique_ptr<SleepSignals> sleep;        // may be null
        std::unique_ptr<TimeZoneWatcher> timeZone;  // may be null
    };

    // The real system: clock_gettime, Qt timers, logind, /etc.
    explicit SystemTimeMonitor(QObject* parent = nullptr);
    // Starts watching at once; the first drift check runs one interval later.
    explicit SystemTimeMonitor(Sources sources, QObject* parent = nullptr);
    ~SystemTimeMonitor() override;

    QString timeZoneIdentifier() const override;
    bool hearsSleepAnnouncements() const { return sleep_ && sleep_->isConnected(); }

private:
    void onPrepareForSleep(bool sleeping);
    void checkDrift();
    void reportWake();
    void checkTimeZone();

    const ClockReadings& clocks_;
    std::unique_ptr<SleepSignals> sleep_;
    std::unique_ptr<TimeZoneWatcher> timeZone_;
    std::unique_ptr<Timer> driftTimer_;
    ClockDriftCheck drift_;

    bool asleep_ = false;           // an announced sleep has not been followed by its wake yet
    bool wakeOverdue_ = false;      // the drift check saw that wake before logind did
    bool wakeSinceCheck_ = false;   // logind reported a wake since the last drift check
};

}  // namespace quillon
