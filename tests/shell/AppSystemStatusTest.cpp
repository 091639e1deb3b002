// System status in the app: the item drawn from each sample, hidden with sampling
// stopped while the module is hidden, the panel under its item asking for a scan,
// the item's width held while a panel is open, and the chosen interval reaching the
// store.
#include "platform/system/FakeSystemReadings.h"
#include "system-status/panel/SystemStatusLayout.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class AppSystemStatusTest : public AppTest {
protected:
    void SetUp() override {
        readings->gpus = {10};
        AppServices withStatus = services({QStringLiteral("quillon-todo")});
        withStatus.makeSystemStatusStore = [this] {
            auto samplingLane = std::make_unique<ManualLane>();
            auto cleanupLane = std::make_unique<ManualLane>();
            sampling = samplingLane.get();
            cleanup = cleanupLane.get();
            SystemCacheCleaner cleaner;  // no rules: a scan finds nothing
            cleaner.inspectActivity = false;
            SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time,
                                                         std::move(samplingLane), std::move(cleanupLane)};
            return std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
        };
        app = std::make_unique<QuillonTodoApp>(std::move(withStatus));
        app->startRunning();
        settle();
        ASSERT_NE(app->systemStatus(), nullptr);
        ASSERT_NE(item(SettingsModule::systemStatus), nullptr);
        // The GPU figure alone in the bar.
        changePreferences([](Preferences& value) { value.systemMetrics.displayed = {SystemMetric::gpu}; });
    }

    // Runs the samples asked for so far; their snapshots reach the item.
    void sample(double gpuPercent) {
        readings->gpus = {gpuPercent};
        sampling->runAll();
    }

    SystemStatusStore& store() { return *app->systemStatus(); }
    FakeStatusItem& statusItem() { return *item(SettingsModule::systemStatus); }
    QString itemLabel() { return statusItem().button()->accessibilityLabel(); }
    RecordingPanel& statusPanel() { return *panels.at(SettingsModule::systemStatus); }

    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    ManualLane* sampling = nullptr;
    ManualLane* cleanup = nullptr;
};

TEST_F(AppSystemStatusTest, TheItemShowsEachSampleAndHidingTheModuleStopsSampling) {
    // Launching started the loop: its first sample is waiting.
    EXPECT_TRUE(store().isSampling());
    ASSERT_EQ(sampling->pendingCount(), 1u);
    sample(10);
    EXPECT_TRUE(statusItem().isVisible());
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，10%"));
    EXPECT_FALSE(statusItem().button()->image().isNull());
    EXPECT_EQ(statusItem().button()->imagePosition(), ImagePosition::imageOnly);

    // The next sample is shown one interval (two seconds) after the last, taken a second before.
    time.advance(1);
    sample(70);
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，10%"));
    time.advance(1);
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，70%"));

    changePreferences([](Preferences& value) { value.hiddenModules.insert(SettingsModule::systemStatus); });
    EXPECT_FALSE(statusItem().isVisible());
    EXPECT_FALSE(store().isSampling());
    time.advance(10);
    EXPECT_EQ(sampling->pendingCount(), 0u);

    // Shown again: a sample at once, drawn into the item.
    changePreferences([](Preferences& value) { value.hiddenModules.erase(SettingsModule::systemStatus); });
    EXPECT_TRUE(statusItem().isVisible());
    ASSERT_EQ(sampling->pendingCount(), 1u);
    sample(30);
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，30%"));

    app->applicationWillTerminate();
    EXPECT_FALSE(store().isSampling());
}

TEST_F(AppSystemStatusTest, AClickOpensThePanelUnderItsItemAndAsksForAScan) {
    sample(10);
    EXPECT_EQ(cleanup->pendingCount(), 0u);
    statusItem().fakeButton()->click();
    ASSERT_TRUE(statusPanel().isVisible());
    ASSERT_EQ(statusPanel().shownUnder.size(), 1u);
    EXPECT_EQ(statusPanel().shownUnder[0], statusItem().button());
    ASSERT_NE(statusPanel().content(), nullptr);
    EXPECT_EQ(statusPanel().content()->window(), statusPanel().window());

    // The view reported its natural height, which the test screen has room for.
    const double natural = SystemStatusLayout::height(app->preferences().value().systemMetrics, false);
    EXPECT_EQ(app->systemStatusHeight(), natural);
    EXPECT_EQ(statusPanel().contentSize(), QSizeF(404, natural));

    EXPECT_TRUE(store().isScanning());
    ASSERT_EQ(cleanup->pendingCount(), 1u);
    cleanup->runAll();
    EXPECT_FALSE(store().isScanning());

    const std::vector<LogEntry> opened = entries(QStringLiteral("panel.opened"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].module, QStringLiteral("systemStatus"));

    // A second click closes it.
    statusItem().fakeButton()->click();
    EXPECT_FALSE(statusPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.closed")), QStringList{QStringLiteral("toggle")});
}

TEST_F(AppSystemStatusTest, TheItemKeepsItsWidthWhileAPanelIsOpen) {
    changePreferences([](Preferences& value) { value.systemMetrics.displayed = {SystemMetric::gpu, SystemMetric::memory}; });
    sample(10);
    const double wide = statusItem().length();

    // Hiding a figure from the open panel's row menu keeps the item as wide as it was,
    // so that the panel does not move under the pointer.
    statusItem().fakeButton()->click();
    ASSERT_TRUE(statusPanel().isVisible());
    changePreferences([](Preferences& value) { value.systemMetrics.displayed = {SystemMetric::gpu}; });
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，10%"));
    EXPECT_EQ(statusItem().length(), wide);
    time.advance(1);
    sample(20);
    time.advance(1);
    EXPECT_EQ(itemLabel(), QStringLiteral("GPU，20%"));
    EXPECT_EQ(statusItem().length(), wide);

    // The last panel closed: the item returns to its natural width at once.
    statusItem().fakeButton()->click();
    ASSERT_FALSE(statusPanel().isVisible());
    EXPECT_LT(statusItem().length(), wide);
    const double narrow = statusItem().length();

    // Another module's panel freezes it too.
    changePreferences([](Preferences& value) { value.systemMetrics.displayed = {SystemMetric::gpu, SystemMetric::memory}; });
    ASSERT_EQ(statusItem().length(), wide);
    item(SettingsModule::todo)->fakeButton()->click();
    ASSERT_TRUE(todoPanel().isVisible());
    changePreferences([](Preferences& value) { value.systemMetrics.displayed = {SystemMetric::gpu}; });
    EXPECT_EQ(statusItem().length(), wide);
    app->closePanels(QStringLiteral("dismissed"));
    EXPECT_EQ(statusItem().length(), narrow);
}

TEST_F(AppSystemStatusTest, AChangedIntervalReachesTheRunningStore) {
    sample(10);
    changePreferences([](Preferences& value) { value.systemRefreshInterval = SystemRefreshInterval::fiveSeconds; });
    EXPECT_EQ(store().refreshInterval(), SystemRefreshInterval::fiveSeconds);
    // The loop restarts with a sample at once, then waits the new interval.
    ASSERT_EQ(sampling->pendingCount(), 1u);
    sample(20);
    time.advance(3.9);  // taken a second before it is shown
    EXPECT_EQ(sampling->pendingCount(), 0u);
    time.advance(0.1);
    EXPECT_EQ(sampling->pendingCount(), 1u);
}

}  // namespace
}  // namespace quillon::testing
