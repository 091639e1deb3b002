#pragma once
// The main-thread owner of the system-status module's live state. It runs the refresh
// loop (one sample at once, then one published every 1, 2 or 5 s on the shared second
// tick, taken by the worker a second before and collected without a wake-up of its own) and Quick
// Clean: a background scan that tells how many bytes could be freed, the clean itself, the
// message shown after it and the return to idle 5 s later. Reports nothing to the event
// log and throws nothing.
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/system/SystemReadings.h"
#include "preferences/SystemRefreshInterval.h"
#include "system-status/cleanup/SystemCacheCleaner.h"
#include "system-status/model/SystemStatusSnapshot.h"
#include "system-status/sampler/SystemStatusSampler.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemCleanupState.h"

namespace quillon {

class SystemStatusStore final : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<SystemReadings> readings;
        SystemCacheCleaner cleaner;
        const Clock* clock = nullptr;
        TimerSource* timers = nullptr;
        std::unique_ptr<BackgroundLane> samplingLane;  // one sample at a time
        std::unique_ptr<BackgroundLane> cleanupLane;   // scans and cleans, at low priority
    };

    SystemStatusStore(Dependencies dependencies, SystemStatusSnapshot initialSnapshot, QObject* parent = nullptr);
    ~SystemStatusStore() override;

    // The app's store: the machine's readings, the production cleaner (or, with a cache
    // root, old website icons in that folder only), the system clock and Qt timers.
    static std::unique_ptr<SystemStatusStore> make(const std::optional<std::string>& cacheRoot,
                                                   SystemStatusSnapshot initialSnapshot);

    // The app's lane for scans and cleans: worker threads at nice 19 and idle I/O priority.
    static std::unique_ptr<BackgroundLane> makeCleanupLane();

    const SystemStatusSnapshot& snapshot() const { return snapshot_; }
    const SystemCleanupState& cleanup() const { return cleanup_; }
    std::uint64_t reclaimable() const { return reclaimable_; }
    const std::optional<QString>& cleanupMessage() const { return cleanupMessage_; }
    SystemRefreshInterval refreshInterval() const { return refreshInterval_; }
    bool isSampling() const { return sampling_; }
    bool isScanning() const { return scanning_; }

    // Sets the interval; a running loop restarts at once with the new one.
    void configure(SystemRefreshInterval interval);
    void start();
    void stop();
    // Recomputes `reclaimable` in the background unless a scan or a clean runs.
    void scanCleanup();
    // Runs Quick Clean unless one runs; `english` picks the language of the message.
    void quickClean(bool english);

    // The problems of a clean, joined for the user; empty when there is none worth telling.
    static QString cleanupNotice(const SystemCacheCleaner::Result& result, bool english);
    // "Cleaned 5 MB" / "已清理 5 MB".
    static QString cleanedMessage(std::uint64_t bytes, bool english);

signals:
    void snapshotChanged(const SystemStatusSnapshot& snapshot);
    void cleanupChanged(const SystemCleanupState& state);
    void reclaimableChanged(const std::uint64_t& bytes);
    void cleanupMessageChanged(const std::optional<QString>& message);

private:
    void loopTimerFired();
    void requestLoopSample(std::uint64_t generation);
    void loopSampleArrived(std::uint64_t generation, const SystemStatusSnapshot& snapshot, bool onTick);
    void scheduleNextLoopSample(bool onTick);
    void cleanFinished(std::uint64_t generation, const SystemCacheCleaner::Result& result, bool english);
    void resetAfterClean();

    void publishSnapshot(const SystemStatusSnapshot& snapshot);
    void publishCleanup(SystemCleanupState state);
    void publishReclaimable(std::uint64_t bytes);
    void publishMessage(std::optional<QString> message);

    SystemStatusSnapshot snapshot_;
    SystemCleanupState cleanup_;
    std::uint64_t reclaimable_ = 0;
    std::optional<QString> cleanupMessage_;
    SystemRefreshInterval refreshInterval_ = SystemRefreshInterval::twoSeconds;

    std::shared_ptr<SystemStatusSampler> sampler_;
    SystemCacheCleaner cleaner_;
    const Clock& clock_;
    std::unique_ptr<Timer> loopTimer_;
    std::unique_ptr<Timer> resetTimer_;

    // What the loop timer does when it fires: ask the worker for a sample, or collect the
    // sample it has taken since the tick before.
    enum class LoopStep { request, collect };

    bool sampling_ = false;
    LoopStep loopStep_ = LoopStep::request;
    std::uint64_t loopGeneration_ = 0;
    bool scanning_ = false;
    std::uint64_t scanGeneration_ = 0;
    std::shared_ptr<std::atomic<bool>> scanCancellation_;
    std::uint64_t cleanGeneration_ = 0;
    std::shared_ptr<std::atomic<bool>> shutdown_ = std::make_shared<std::atomic<bool>>(false);

    // Declared last so that they go first: their destructors wait for running work and
    // drop continuations that still point at this store.
    std::unique_ptr<BackgroundLane> samplingLane_;
    std::unique_ptr<BackgroundLane> cleanupLane_;
};

}  // namespace quillon
