#include "system-status/store/SystemStatusStore.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <algorithm>

#include "platform/system/BackgroundPriority.h"
#include "platform/system/LinuxSystemReadings.h"
#include "system-status/store/ByteCountText.h"

namespace quillon {

namespace {

void assertMainThread() {
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
}

constexpr double kResetDelaySeconds = 5.0;

}  // namespace

SystemStatusStore::SystemStatusStore(Dependencies dependencies, SystemStatusSnapshot initialSnapshot, QObject* parent)
    : QObject(parent),
      snapshot_(std::move(initialSnapshot)),
      sampler_(std::make_shared<SystemStatusSampler>(std::move(dependencies.readings), *dependencies.clock)),
      cleaner_(std::move(dependencies.cleaner)),
      clock_(*dependencies.clock),
      loopTimer_(dependencies.timers->makeTimer()),
      resetTimer_(dependencies.timers->makeTimer()),
      samplingLane_(std::move(dependencies.samplingLane)),
      cleanupLane_(std::move(dependencies.cleanupLane)) {
    loopTimer_->setCallback([this] { loopTimerFired(); });
    resetTimer_->setCallback([this] { resetAfterClean(); });
}

SystemStatusStore::~SystemStatusStore() {
    // A clean or scan still running stops at its next check; the lanes then wait for it.
    shutdown_->store(true);
    if (scanCancellation_) scanCancellation_->store(true);
    loopTimer_->stop();
    resetTimer_->stop();
}

std::unique_ptr<SystemStatusStore> SystemStatusStore::make(const std::optional<std::string>& cacheRoot,
                                                           SystemStatusSnapshot initialSnapshot) {
    Dependencies dependencies;
    dependencies.readings = std::make_shared<LinuxSystemReadings>();
    dependencies.cleaner = cacheRoot ? SystemCacheCleaner::singleRoot(*cacheRoot, std::make_shared<LinuxProcessInspector>())
                                     : SystemCacheCleaner::production();
    dependencies.clock = &SystemClock::shared();
    dependencies.timers = &QtTimerSource::shared();
    dependencies.samplingLane = std::make_unique<ThreadPoolLane>(1, QThread::NormalPriority);
    dependencies.cleanupLane = makeCleanupLane();
    return std::make_unique<SystemStatusStore>(std::move(dependencies), std::move(initialSnapshot));
}

std::unique_ptr<BackgroundLane> SystemStatusStore::makeCleanupLane() {
    return std::make_unique<ThreadPoolLane>(2, QThread::LowPriority,
                                            [] { threadpriority::lowerCurrentThreadToBackground(); });
}

// MARK: refresh loop

void SystemStatusStore::configure(SystemRefreshInterval interval) {
    assertMainThread();
    if (interval == refreshInterval_) return;
    if (sampling_) {
        stop();
        refreshInterval_ = interval;
        start();
        return;
    }
    refreshInterval_ = interval;
}

void SystemStatusStore::start() {
    assertMainThread();
    if (sampling_) return;
    sampling_ = true;
    // The first sample is shown as soon as it is taken.
    samplingLane_->post([this, sampler = sampler_, generation = ++loopGeneration_]() -> std::function<void()> {
        SystemStatusSnapshot snapshot = sampler->sample();
        return [this, generation, snapshot = std::move(snapshot)] { loopSampleArrived(generation, snapshot, false); };
    });
}

void SystemStatusStore::stop() {
    assertMainThread();
    if (!sampling_) return;
    sampling_ = false;
    ++loopGeneration_;  // a sample in flight is dropped
    loopTimer_->stop();
}

// Every later sample is taken by the worker right after a tick of the shared second tick
// and kept there; the next tick collects and publishes it. The figures are then at most a
// second old, and handing them over costs the main thread no wake-up besides the ticks,
// which it shares with every other timer that keeps time in seconds (a running clock's).
void SystemStatusStore::loopTimerFired() {
    if (!sampling_) return;
    if (loopStep_ == LoopStep::request) {
        requestLoopSample(loopGeneration_);
        return;
    }
    samplingLane_->collectHeld();
    // The worker is not done yet (a slow read): look again at the next second.
    if (sampling_ && loopStep_ == LoopStep::collect && !loopTimer_->isActive()) loopTimer_->startOnSecondTick(1, false);
}

void SystemStatusStore::requestLoopSample(std::uint64_t generation) {
    samplingLane_->postHeld([this, sampler = sampler_, generation]() -> std::function<void()> {
        SystemStatusSnapshot snapshot = sampler->sample();
        return [this, generation, snapshot = std::move(snapshot)] { loopSampleArrived(generation, snapshot, true); };
    });
    loopStep_ = LoopStep::collect;
    loopTimer_->startOnSecondTick(1, false);
}

void SystemStatusStore::loopSampleArrived(std::uint64_t generation, const SystemStatusSnapshot& snapshot, bool onTick) {
    if (!sampling_ || generation != loopGeneration_) return;
    publishSnapshot(snapshot);
    scheduleNextLoopSample(onTick);
}

// The interval runs from this publication to the next one, which falls on the whole second
// nearest to its end; its sample is asked for a second before. With a one-second interval
// the tick that publishes asks for the next sample. After the first sample, shown as soon
// as it was taken at any moment, the next is asked for on the tick nearest to a second
// later, so that the two are at least half a second apart (rates over a few milliseconds
// would be noise).
void SystemStatusStore::scheduleNextLoopSample(bool onTick) {
    const double interval = seconds(refreshInterval_);
    if (onTick && secondTickPeriod(interval) <= 1) {
        requestLoopSample(loopGeneration_);
        return;
    }
    loopStep_ = LoopStep::request;
    loopTimer_->startOnSecondTick(std::max(1.0, interval - 1), false);
}

// MARK: Quick Clean

void SystemStatusStore::scanCleanup() {
    assertMainThread();
    if (scanning_ || cleanup_.phase == SystemCleanupState::Phase::cleaning) return;
    scanning_ = true;
    const std::uint64_t generation = ++scanGeneration_;
    scanCancellation_ = std::make_shared<std::atomic<bool>>(false);
    const Date now = clock_.now();
    cleanupLane_->post([this, cleaner = cleaner_, now, generation,
                        cancellation = CleanupCancellation(scanCancellation_)]() -> std::function<void()> {
        const std::uint64_t total = cleaner.withCurrentFolders().plan(now, cancellation).totalSize();
        return [this, generation, total] {
            if (!scanning_ || generation != scanGeneration_) return;  // cancelled by a clean
            scanning_ = false;
            publishReclaimable(total);
        };
    });
}

void SystemStatusStore::quickClean(bool english) {
    assertMainThread();
    if (cleanup_.phase == SystemCleanupState::Phase::cleaning) return;
    resetTimer_->stop();
    if (scanning_) {
        scanning_ = false;
        ++scanGeneration_;
        scanCancellation_->store(true);
    }
    publishCleanup(SystemCleanupState::cleaning());
    publishMessage(std::nullopt);
    const std::uint64_t generation = ++cleanGeneration_;
    const Date now = clock_.now();
    cleanupLane_->post([this, cleaner = cleaner_, now, generation, english,
                        shutdown = CleanupCancellation(shutdown_)]() -> std::function<void()> {
        // The folders as they are now (a cache first used after the app started counts),
        // and the same moment for the scan and the removal, so nothing planned ages out
        // in between.
        const SystemCacheCleaner current = cleaner.withCurrentFolders();
        const SystemCacheCleaner::Plan plan = current.plan(now, shutdown);
        const SystemCacheCleaner::Result result = current.clean(plan, now, shutdown);
        return [this, generation, result, english] { cleanFinished(generation, result, english); };
    });
}

void SystemStatusStore::cleanFinished(std::uint64_t generation, const SystemCacheCleaner::Result& result,
                                      bool english) {
    const QString notice = cleanupNotice(result, english);
    if (result.bytes == 0 && !notice.isEmpty()) {
        publishCleanup(SystemCleanupState::failed());
        publishMessage(notice);
    } else {
        publishCleanup(SystemCleanupState::completed(result.bytes));
        publishMessage(cleanedMessage(result.bytes, english));
    }
    publishReclaimable(0);
    // One extra sample at once, so the storage figures show the freed space.
    samplingLane_->post([this, sampler = sampler_, generation]() -> std::function<void()> {
        SystemStatusSnapshot snapshot = sampler->sample();
        return [this, generation, snapshot = std::move(snapshot)] {
            publishSnapshot(snapshot);
            // A newer clean started meanwhile owns the state now: no reset for this one.
            if (generation != cleanGeneration_ || cleanup_.phase == SystemCleanupState::Phase::cleaning) return;
            resetTimer_->start(kResetDelaySeconds, false);
        };
    });
}

void SystemStatusStore::resetAfterClean() {
    if (cleanup_.phase == SystemCleanupState::Phase::cleaning) return;
    publishCleanup(SystemCleanupState::idle());
    publishMessage(std::nullopt);
    scanCleanup();
}

QString SystemStatusStore::cleanupNotice(const SystemCacheCleaner::Result& result, bool english) {
    using Issue = SystemCacheCleaner::Issue;
    const QString unchecked = english ? QStringLiteral("Some items could not be checked") : QStringLiteral("部分内容未能检查");
    QStringList parts;
    if (result.issues.count(Issue::inspectionUnavailable)) parts << unchecked;
    if (result.issues.count(Issue::scanLimited)) {
        parts << (english ? QStringLiteral("Scan incomplete") : QStringLiteral("扫描未完成"));
    }
    if (result.failed >= 1) {
        parts << (english ? QStringLiteral("Some files could not be removed") : QStringLiteral("部分文件清理失败"));
    }
    if (result.failed == 0 && parts.isEmpty() && result.incomplete && result.issues.empty()) parts << unchecked;
    return parts.join(english ? QStringLiteral("; ") : QStringLiteral("；"));
}

QString SystemStatusStore::cleanedMessage(std::uint64_t bytes, bool english) {
    const QString amount = bytes == 0 ? QStringLiteral("0 KB") : byteCountText(bytes, english);
    return (english ? QStringLiteral("Cleaned ") : QStringLiteral("已清理 ")) + amount;
}

// MARK: publishing

void SystemStatusStore::publishSnapshot(const SystemStatusSnapshot& snapshot) {
    snapshot_ = snapshot;
    emit snapshotChanged(snapshot_);
}

void SystemStatusStore::publishCleanup(SystemCleanupState state) {
    cleanup_ = state;
    emit cleanupChanged(cleanup_);
}

void SystemStatusStore::publishReclaimable(std::uint64_t bytes) {
    reclaimable_ = bytes;
    emit reclaimableChanged(reclaimable_);
}

void SystemStatusStore::publishMessage(std::optional<QString> message) {
    cleanupMessage_ = std::move(message);
    emit cleanupMessageChanged(cleanupMessage_);
}

}  // namespace quillon
