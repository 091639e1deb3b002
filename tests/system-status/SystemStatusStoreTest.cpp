#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "platform/foundation/FakeTime.h"
#include "platform/system/BackgroundPriority.h"
#include "platform/system/FakeSystemReadings.h"
#include "platform/system/LinuxSystemReadings.h"
#include "system-status/store/ByteCountText.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/system-status/CleanupFixture.h"

namespace quillon {
namespace {

using Phase = SystemCleanupState::Phase;
using Issue = SystemCacheCleaner::Issue;

class StoreTest : public ::testing::Test {
protected:
    test::CleanupFixture fixture;
    FakeTime time{fixture.now()};
    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    std::shared_ptr<FakeProcessInspector> inspector = std::make_shared<FakeProcessInspector>();
    ManualLane* sampling = nullptr;
    ManualLane* cleanup = nullptr;
    std::unique_ptr<SystemStatusStore> store;
    std::vector<SystemCleanupState> states;

    void SetUp() override { make(SystemCacheCleaner::singleRoot(fixture.path("icons"), inspector)); }

    void make(SystemCacheCleaner cleaner) {
        fixture.folder("icons");
        auto samplingLane = std::make_unique<ManualLane>();
        auto cleanupLane = std::make_unique<ManualLane>();
        sampling = samplingLane.get();
        cleanup = cleanupLane.get();
        SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time,
                                                     std::move(samplingLane), std::move(cleanupLane)};
        store = std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
        QObject::connect(store.get(), &SystemStatusStore::cleanupChanged,
                         [this](const SystemCleanupState& state) { states.push_back(state); });
    }

    // Marks the next samples so a test can tell which one was published.
    void nextGpu(double percent) { readings->gpus = {percent}; }
    std::optional<double> shownGpu() const { return store->snapshot().gpu; }
};

TEST_F(StoreTest, TheLoopSamplesAtOnceThenAfterEachInterval) {
    nextGpu(10);
    store->start();
    store->start();  // one loop only
    ASSERT_EQ(sampling->pendingCount(), 1u);
    sampling->runAll();
    EXPECT_EQ(shownGpu(), 0.1);
    // The next one is taken a second before it is shown, two seconds after the first.
    time.advance(0.9);
    EXPECT_EQ(sampling->pendingCount(), 0u);
    time.advance(0.1);
    ASSERT_EQ(sampling->pendingCount(), 1u);
    nextGpu(20);
    sampling->runAll();
    time.advance(0.9);
    EXPECT_EQ(shownGpu(), 0.1);
    time.advance(0.1);
    EXPECT_EQ(shownGpu(), 0.2);

    store->stop();
    time.advance(10);
    EXPECT_EQ(sampling->pendingCount(), 0u);
    store->start();  // a new loop samples at once
    EXPECT_EQ(sampling->pendingCount(), 1u);
}

// Beside a clock that ticks each second (a running stopwatch), the figures cost no wake-up
// of their own: the worker samples after one tick and the next tick publishes the result,
// so what is shown is never older than a second, every two seconds.
TEST_F(StoreTest, LoopSamplesArePublishedOnTheSharedTickWithoutAnEventOfTheirOwn) {
    auto stopwatch = time.makeTimer();
    stopwatch->startOnSecondTick(1, true);
    store->start();
    sampling->runAll();  // the first sample is published at once
    const int delivered = sampling->deliveredCount();

    int second = 0;
    std::vector<std::pair<int, int>> published;  // (second published, second sampled)
    QObject::connect(store.get(), &SystemStatusStore::snapshotChanged, [&](const SystemStatusSnapshot& snapshot) {
        published.emplace_back(second, int(std::lround(*snapshot.gpu * 100)));
    });
    const int wakesBefore = time.wakeCount();
    for (second = 1; second <= 20; ++second) {
        time.advance(1);
        nextGpu(second);     // what the machine shows this second
        sampling->runAll();  // a worker that samples at once
    }
    EXPECT_EQ(time.wakeCount() - wakesBefore, 20);
    EXPECT_EQ(sampling->deliveredCount(), delivered) << "a sample came back by an event of its own";
    ASSERT_GE(published.size(), 9u);
    for (size_t i = 0; i < published.size(); ++i) {
        EXPECT_EQ(published[i].second, published[i].first - 1) << "published at " << published[i].first;
        if (i > 0) EXPECT_EQ(published[i].first - published[i - 1].first, 2);
    }
}

TEST_F(StoreTest, AStoppedLoopDropsTheSampleInFlight) {
    nextGpu(10);
    store->start();
    store->stop();
    sampling->runAll();
    EXPECT_FALSE(shownGpu());
    EXPECT_EQ(time.activeTimerCount(), 0);
}

TEST_F(StoreTest, ChangingTheIntervalWhileRunningRestartsTheLoopAtOnce) {
    store->configure(SystemRefreshInterval::twoSeconds);  // the same: nothing happens
    EXPECT_EQ(sampling->pendingCount(), 0u);
    EXPECT_FALSE(store->isSampling());

    store->start();
    sampling->runAll();
    nextGpu(30);
    store->configure(SystemRefreshInterval::fiveSeconds);
    ASSERT_EQ(sampling->pendingCount(), 1u);  // the next snapshot comes at once
    sampling->runAll();
    EXPECT_EQ(shownGpu(), 0.3);
    EXPECT_EQ(time.activeTimerCount(), 1);
    time.advance(3.9);  // taken a second before it is shown
    EXPECT_EQ(sampling->pendingCount(), 0u);
    time.advance(0.1);
    EXPECT_EQ(sampling->pendingCount(), 1u);

    // A sample of the old loop still in flight is not published and arms nothing.
    nextGpu(40);
    store->configure(SystemRefreshInterval::oneSecond);
    EXPECT_EQ(sampling->pendingCount(), 2u);
    EXPECT_TRUE(sampling->runNext());
    EXPECT_EQ(shownGpu(), 0.3);
    sampling->runAll();
    EXPECT_EQ(shownGpu(), 0.4);
    EXPECT_EQ(time.activeTimerCount(), 1);
}

TEST_F(StoreTest, AnIntervalSetWhileStoppedIsUsedByTheNextStart) {
    store->configure(SystemRefreshInterval::oneSecond);
    EXPECT_EQ(sampling->pendingCount(), 0u);
    nextGpu(10);
    store->start();
    sampling->runAll();
    // Each tick then publishes the sample taken at the one before and asks for the next.
    for (double gpu : {20.0, 30.0, 40.0}) {
        time.advance(1);
        ASSERT_EQ(sampling->pendingCount(), 1u);
        nextGpu(gpu);
        sampling->runAll();
    }
    EXPECT_EQ(shownGpu(), 0.3);
    time.advance(1);
    EXPECT_EQ(shownGpu(), 0.4);
}

TEST_F(StoreTest, AScanPublishesTheReclaimableBytesOnce) {
    fixture.file("icons/a.png", 10, 8);
    fixture.file("icons/b.png", 20, 8);
    store->scanCleanup();
    store->scanCleanup();  // one scan at a time
    EXPECT_TRUE(store->isScanning());
    ASSERT_EQ(cleanup->pendingCount(), 1u);
    cleanup->runAll();
    EXPECT_EQ(store->reclaimable(), 30u);
    EXPECT_FALSE(store->isScanning());
}

TEST_F(StoreTest, QuickCleanCancelsTheScanThenReportsAndReturnsToIdle) {
    const auto icon = fixture.file("icons/a.png", 5'000'000, 8);
    store->scanCleanup();
    store->quickClean(true);
    EXPECT_EQ(store->cleanup(), SystemCleanupState::cleaning());
    EXPECT_FALSE(store->cleanupMessage());
    store->scanCleanup();  // ignored while cleaning
    ASSERT_EQ(cleanup->pendingCount(), 2u);
    cleanup->runNext();  // the cancelled scan's late result
    EXPECT_EQ(store->reclaimable(), 0u);
    cleanup->runNext();
    EXPECT_EQ(store->cleanup(), SystemCleanupState::completed(5'000'000));
    EXPECT_EQ(store->cleanupMessage(), QStringLiteral("Cleaned 5 MB"));
    EXPECT_EQ(store->reclaimable(), 0u);
    EXPECT_FALSE(test::CleanupFixture::exists(icon));

    // One extra sample at once shows the freed space; the reset waits for it.
    nextGpu(50);
    ASSERT_EQ(sampling->pendingCount(), 1u);
    time.advance(10);
    EXPECT_EQ(store->cleanup().phase, Phase::completed);
    sampling->runAll();
    EXPECT_EQ(shownGpu(), 0.5);
    time.advance(4.9);
    EXPECT_EQ(store->cleanup().phase, Phase::completed);
    time.advance(0.1);
    EXPECT_EQ(store->cleanup(), SystemCleanupState::idle());
    EXPECT_FALSE(store->cleanupMessage());
    EXPECT_TRUE(store->isScanning());  // a fresh scan after the reset
}

// The built-in rules are looked at as the folders are when each scan and clean runs: a
// download cache first used after the store was made is found and cleaned at once,
// while its base folder is still judged as before.
TEST_F(StoreTest, ACacheFolderMadeAfterTheStoreIsScannedAndCleaned) {
    fixture.folder("home/.cache");
    fixture.folder("home/.config");
    fixture.folder("home/.local/state");
    CleanupPlaces places;
    places.home = fixture.path("home");
    places.cacheHome = places.home + "/.cache";
    places.configHome = places.home + "/.config";
    places.stateHome = places.home + "/.local/state";
    places.temporary = places.home + "/tmp";
    places.library = LibraryFolders{(places.home + "/.local/share").c_str(), places.stateHome.c_str(),
                                    places.cacheHome.c_str()};
    SystemCacheCleaner cleaner = SystemCleanupRules::cleaner(places);
    cleaner.inspector = inspector;
    make(cleaner);

    // pip is used for the first time after the app started.
    const auto wheel = fixture.file("home/.cache/pip/http/old.whl", 3'000'000, 60);
    const auto fresh = fixture.file("home/.cache/pip/http/fresh.whl", 1000, 1);
    store->scanCleanup();
    cleanup->runAll();
    EXPECT_EQ(store->reclaimable(), 3'000'000u);

    store->quickClean(true);
    cleanup->runAll();
    EXPECT_EQ(store->cleanup(), SystemCleanupState::completed(3'000'000));
    EXPECT_EQ(store->cleanupMessage(), QStringLiteral("Cleaned 3 MB"));
    EXPECT_FALSE(test::CleanupFixture::exists(wheel));
    EXPECT_TRUE(test::CleanupFixture::exists(fresh));

    // A cache folder made later as a link to the user's own files is still never followed.
    const auto report = fixture.file("home/Documents/report.txt", 100, 60);
    ASSERT_EQ(::symlink(fixture.path("home/Documents").c_str(), fixture.path("home/.cache/yarn").c_str()), 0);
    sampling->runAll();
    time.advance(10);
    store->quickClean(true);
    cleanup->runAll();
    EXPECT_TRUE(test::CleanupFixture::exists(report));
}

TEST_F(StoreTest, ACleanThatFreedNothingBecauseOfAProblemFails) {
    auto cleaner = SystemCacheCleaner::singleRoot(fixture.path("icons"), inspector);
    cleaner.maximumEntries = 0;
    make(cleaner);
    fixture.file("icons/a.png", 10, 8);
    store->quickClean(true);
    cleanup->runAll();
    EXPECT_EQ(store->cleanup(), SystemCleanupState::failed());
    EXPECT_EQ(store->cleanupMessage(), QStringLiteral("Scan incomplete"));
}

TEST_F(StoreTest, NothingToRemoveCompletesWithZero) {
    store->quickClean(false);
    cleanup->runAll();
    EXPECT_EQ(store->cleanup(), SystemCleanupState::completed(0));
    EXPECT_EQ(store->cleanupMessage(), QStringLiteral("已清理 0 KB"));
}

TEST_F(StoreTest, ASecondCleanWithinFiveSecondsNeverPassesThroughIdle) {
    store->quickClean(true);
    cleanup->runAll();
    sampling->runAll();
    time.advance(3);
    store->quickClean(true);
    time.advance(5);
    EXPECT_EQ(store->cleanup(), SystemCleanupState::cleaning());
    cleanup->runAll();
    EXPECT_EQ(states, (std::vector{SystemCleanupState::cleaning(), SystemCleanupState::completed(0),
                                   SystemCleanupState::cleaning(), SystemCleanupState::completed(0)}));
}

TEST_F(StoreTest, ACleanStartedDuringTheExtraSampleIsNotResetUnderneath) {
    store->quickClean(true);
    cleanup->runAll();
    store->quickClean(true);  // the first clean's extra sample is still pending
    sampling->runAll();
    time.advance(10);
    EXPECT_EQ(store->cleanup(), SystemCleanupState::cleaning());
}

TEST(SystemStatusStoreNotice, ProblemsAreJoinedInTheirFixedOrder) {
    using Result = SystemCacheCleaner::Result;
    const auto result = [](std::set<Issue> issues, int failed, bool incomplete) {
        Result r;
        r.issues = std::move(issues);
        r.failed = failed;
        r.incomplete = incomplete;
        return r;
    };
    EXPECT_EQ(SystemStatusStore::cleanupNotice(result({Issue::inspectionUnavailable, Issue::scanLimited}, 3, true), false),
              "部分内容未能检查；扫描未完成；部分文件清理失败");
    EXPECT_EQ(SystemStatusStore::cleanupNotice(result({Issue::scanLimited}, 1, true), true),
              "Scan incomplete; Some files could not be removed");
    EXPECT_EQ(SystemStatusStore::cleanupNotice(result({}, 0, true), true), "Some items could not be checked");
    EXPECT_EQ(SystemStatusStore::cleanupNotice(result({Issue::accessDenied}, 0, true), true), "");
    EXPECT_EQ(SystemStatusStore::cleanupNotice(result({}, 0, false), false), "");
}

TEST(SystemStatusStoreNotice, CleanedAmountsReadLikeFileSizes) {
    EXPECT_EQ(SystemStatusStore::cleanedMessage(5'000'000, true), "Cleaned 5 MB");
    EXPECT_EQ(SystemStatusStore::cleanedMessage(0, false), "已清理 0 KB");
    EXPECT_EQ(byteCountText(999, true), "999 bytes");
    EXPECT_EQ(byteCountText(999, false), "999 字节");
    EXPECT_EQ(byteCountText(1500, true), "2 KB");
    EXPECT_EQ(byteCountText(1'234'567, true), "1.2 MB");
    EXPECT_EQ(byteCountText(999'999, true), "1 MB");
    EXPECT_EQ(byteCountText(1'230'000'000, true), "1.23 GB");
}

TEST(SystemStatusStoreThreads, SamplesOffTheMainThreadAndSurvivesQuittingMidClean) {
    test::CleanupFixture fixture;
    SystemStatusStore::Dependencies dependencies;
    dependencies.readings = std::make_shared<LinuxSystemReadings>();
    dependencies.cleaner = SystemCacheCleaner::singleRoot(fixture.path("icons"), std::make_shared<LinuxProcessInspector>());
    dependencies.clock = &SystemClock::shared();
    dependencies.timers = &QtTimerSource::shared();
    dependencies.samplingLane = std::make_unique<ThreadPoolLane>(1, QThread::NormalPriority);
    dependencies.cleanupLane = std::make_unique<ThreadPoolLane>(2, QThread::LowPriority);
    auto store = std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot::empty());
    QSignalSpy snapshots(store.get(), &SystemStatusStore::snapshotChanged);
    store->start();
    ASSERT_TRUE(snapshots.wait(10000));
    EXPECT_GT(store->snapshot().memoryTotal, 0u);
    store->quickClean(true);
    store.reset();  // the clean's result must not reach a store that is gone
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// A continuation held by the worker posts nothing to the main thread: it runs only when
// the main thread collects it, there, and a lane that goes first drops what it held.
TEST(SystemStatusStoreThreads, AHeldContinuationWaitsToBeCollectedOnTheMainThread) {
    auto lane = std::make_unique<ThreadPoolLane>(1, QThread::NormalPriority);
    std::promise<void> worked;
    auto done = worked.get_future();
    std::optional<Qt::HANDLE> ranOn;
    lane->postHeld([&worked, &ranOn]() -> std::function<void()> {
        worked.set_value();
        return [&ranOn] { ranOn = QThread::currentThreadId(); };
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The job may still be handing its continuation over: wait for the lane to hold it,
    // with nothing delivered by the event loop meanwhile.
    bool collected = false;
    for (int round = 0; round < 10000 && !collected; ++round) {
        QCoreApplication::processEvents();
        ASSERT_FALSE(ranOn) << "delivered by an event of its own";
        collected = lane->collectHeld();
        if (!collected) std::this_thread::yield();
    }
    ASSERT_TRUE(collected);
    EXPECT_EQ(ranOn, QThread::currentThreadId());
    EXPECT_FALSE(lane->collectHeld());

    bool late = false;
    lane->postHeld([&late]() -> std::function<void()> { return [&late] { late = true; }; });
    lane.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(late);
}

// Scans and cleans run on worker threads at nice 19 and idle I/O priority; the main
// thread keeps its own.
TEST(SystemStatusStoreThreads, CleanupWorkRunsAtBackgroundPriority) {
    const threadpriority::Priority main = threadpriority::ofCurrentThread();
    auto lane = SystemStatusStore::makeCleanupLane();
    std::promise<threadpriority::Priority> seen;
    auto future = seen.get_future();
    lane->post([&seen]() -> std::function<void()> {
        seen.set_value(threadpriority::ofCurrentThread());
        return nullptr;
    });
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const threadpriority::Priority worker = future.get();
    EXPECT_EQ(worker.nice, 19);
    EXPECT_EQ(worker.ioClass, 3);  // idle
    lane.reset();
    const threadpriority::Priority still = threadpriority::ofCurrentThread();
    EXPECT_EQ(still.nice, main.nice);
    EXPECT_EQ(still.ioClass, main.ioClass);
}

}  // namespace
}  // namespace quillon
