// How often the running app wakes while several things keep time in the tray: the to-do
// stopwatch, a Pomodoro and the system figures, each set going at its own moment, tick
// together once a second.
#include "platform/menubar/tray/FakeTrayBackground.h"
#include "platform/menubar/tray/FakeTrayHost.h"
#include "platform/menubar/tray/TrayStatusBar.h"
#include "platform/system/FakeSystemReadings.h"
#include "pomodoro/store/PomodoroStore.h"
#include "system-status/store/BackgroundLane.h"
#include "system-status/store/SystemStatusStore.h"
#include "tests/shell/AppTestSupport.h"

namespace quillon::testing {
namespace {

class AppWakeUpsTest : public AppTest {
protected:
    void SetUp() override {
        TrayServices trayServices;
        trayServices.clock = &time;
        trayServices.timers = &time;
        trayServices.host = std::make_unique<FakeTrayHost>(true, false);
        trayServices.background = std::make_unique<FakeTrayBackground>(false);
        tray = std::make_unique<TrayStatusBar>(std::move(trayServices));
        adjustServices = [this](AppServices& services) {
            services.statusBar = tray.get();
            services.makeSystemStatusStore = [this] {
                auto samplingLane = std::make_unique<ManualLane>();
                sampling = samplingLane.get();
                SystemCacheCleaner cleaner;
                cleaner.inspectActivity = false;
                SystemStatusStore::Dependencies dependencies{readings, std::move(cleaner), &time, &time,
                                                             std::move(samplingLane), std::make_unique<ManualLane>()};
                return std::make_unique<SystemStatusStore>(std::move(dependencies), SystemStatusSnapshot{});
            };
        };
        launch();
        ASSERT_NE(sampling, nullptr);
    }
    void TearDown() override { app.reset(); }

    // A step of time; the samples asked for meanwhile come back at once, as from a quick worker.
    void step(double seconds) {
        time.advance(seconds);
        sampling->runAll();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<FakeSystemReadings> readings = std::make_shared<FakeSystemReadings>();
    ManualLane* sampling = nullptr;
    std::unique_ptr<TrayStatusBar> tray;
};

TEST_F(AppWakeUpsTest, ClocksSetGoingApartShareOneWakeUpASecond) {
    AppStore& store = app->store();
    store.add(QStringLiteral("Write the quarterly report"));
    step(0.3);
    store.start(store.snapshot().active.last().id, ClockMode::stopwatch, std::nullopt, time.now());
    step(0.25);
    ASSERT_TRUE(app->pomodoro().startFocus(time.now()));
    step(0.2);

    int samples = 0;
    QObject::connect(app->systemStatus(), &SystemStatusStore::snapshotChanged, app.get(), [&] { ++samples; });
    int pomodoroTicks = 0;
    QObject::connect(&app->pomodoro(), &PomodoroStore::nowChanged, app.get(), [&] { ++pomodoroTicks; });
    const int before = time.wakeCount();
    const int deliveredBefore = sampling->deliveredCount();
    const double started = store.clock().now().seconds;
    for (int tenth = 0; tenth < 600; ++tenth) step(0.1);
    // Sixty seconds: sixty wake-ups (one more where a second boundary meets the end),
    // counting the timers' and the samples handed back by the worker as events of their own.
    EXPECT_LE(time.wakeCount() - before + sampling->deliveredCount() - deliveredBefore, 61);
    // And every clock still kept its time through them.
    EXPECT_NEAR(store.clock().now().seconds - started, 60, 1.0);
    EXPECT_GE(pomodoroTicks, 59);
    EXPECT_GE(samples, 29);  // every two seconds
    EXPECT_LE(samples, 31);
}

}  // namespace
}  // namespace quillon::testing
