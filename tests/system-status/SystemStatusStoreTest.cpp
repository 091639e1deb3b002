#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>
#include <future>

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
    nextGpu(20);
    time.advance(1.9);
    EXPECT_EQ(sampling->pendingCount(), 0u);
    time.advance(0.1);
    ASSERT_EQ(sampling->pendingCount(), 1u);
    sampling->runAll();
    EXPECT_EQ(shownGpu(), 0.2);

    store->stop();
    time.advance(10);
    EXPECT_EQ(sampling->pendingCount(), 0u);
    store->start();  // a new loop samples at once
    EXPECT_EQ(sampling->pendingCount(), 1u);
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
    time.advance(4.9);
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
    store->start();
    sampling->runAll();
    time.advance(1);
    EXPECT_EQ(sampling->pendingCount(), 1u);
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
