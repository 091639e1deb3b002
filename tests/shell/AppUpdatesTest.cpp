// The updater in the application delegate: started at launch with the restart guard
// installed, refused restarts while something is being edited (with the alert in
// the interface language), the "Check for Updates…" entry of the main menu, and a
// retry that fell due while the machine slept running as it wakes.
#include <QSettings>

#include "mottos/store/MottoStore.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "shell/app/MainMenu.h"
#include "tests/shell/AppTestSupport.h"
#include "updates/controller/AppUpdater.h"
#include "updates/testing/FakeUpdater.h"

namespace quillon::testing {
namespace {

// One refused restart as the app reported it. The fields keep the order of the callback's
// arguments, because launchWithUpdater fills them by position as {m, i, b}.
struct Alert {
    QString message;
    QString informative;
    QString button;
};

class AppUpdatesTest : public AppTest {
protected:
    // The updater is built before any app exists and is given pointers to the fixture's settings,
    // log and clock, so these have to outlive it. Its callbacks read the fixture when they are
    // called, not here.
    AppUpdatesTest() {
        AppUpdater::Options options;
        options.bundleInfo = Json{{"CFBundleIdentifier", "app.quillon.todo"},
                                  {"SUFeedURL", "https://updates.example.com/appcast.xml"},
                                  {"SUPublicEDKey", QByteArray(32, 'k').toBase64().toStdString()}};
        options.bundled = true;
        options.now = [this] { return time.now(); };
        options.recoveryDefaults = &settings;
        options.log = log.get();
        options.timers = &time;
        // Time asleep counts on the boot clock but not on the timers.
        options.bootClock = [this] { return time.uptime() + asleep; };
        options.monitorNetwork = false;
        // Ownership goes to the updater; engine keeps a plain pointer taken before the return
        // moves the fake out. It is null until this factory runs and usable only while the updater
        // holds the fake.
        options.makeUpdater = [this](UpdateUserDriver& driver, UpdaterDelegate& delegate) {
            auto fake = std::make_unique<FakeUpdater>(driver, delegate);
            engine = fake.get();
            return fake;
        };
        updater = std::make_unique<AppUpdater>(std::move(options));
    }
    // The base fixture owns the app and is torn down after this class's members. Without the reset
    // the app would outlive the updater it was given and the alerts and editing flag its callbacks
    // use.
    ~AppUpdatesTest() override { app.reset(); }

    // Takes the place of launch(), because the updater, the alert callback and the panel factory
    // have to be in the services before these are moved into the app.
    void launchWithUpdater() {
        AppServices s = services({QStringLiteral("quillon-todo")});
        s.updater = updater.get();
        s.showRestartBlockedAlert = [this](const QString& m, const QString& i, const QString& b) { alerts.push_back({m, i, b}); };
        s.makeTodoPanelView = [this](QuillonTodoApp&) {
            TodoPanelView view;
            view.view = new QWidget;
            view.isEditing = [this] { return todoEditing; };
            return view;
        };
        app = std::make_unique<QuillonTodoApp>(std::move(s));
        app->startRunning();
        settle();
    }

    // Needs engine to be set. A failed ASSERT leaves only this helper; the calling test carries
    // on.
    void getReady() {
        engine->nextOutcome = FakeUpdater::Outcome::found;
        updater->checkForUpdates();
        ASSERT_EQ(updater->status(), UpdateStatus::readyToInstall);
    }

    test::TempFolder settingsFolder;
    // Declared after the folder whose path it uses and before the updater that is given its
    // address: destruction runs in reverse, so the updater goes first and the folder last.
    QSettings settings{settingsFolder.file(QStringLiteral("settings.conf")), QSettings::IniFormat};
    FakeUpdater* engine = nullptr;
    std::unique_ptr<AppUpdater> updater;
    std::vector<Alert> alerts;
    bool todoEditing = false;
    // Seconds added to the boot clock alone; raising it fires no timer.
    double asleep = 0;
};

TEST_F(AppUpdatesTest, LaunchStartsTheUpdaterAndTheMenuChecks) {
    launchWithUpdater();
    const auto started = entries(QStringLiteral("started"));
    // The event name is not the updater's alone, so entries are filtered by module.
    EXPECT_EQ(std::count_if(started.begin(), started.end(), [](const LogEntry& e) { return e.module == QStringLiteral("update"); }), 1);
    QAction* check = app->mainMenu()->checkForUpdatesAction();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QString::fromUtf8("检查更新…"));
    EXPECT_TRUE(check->isEnabled());
    check->trigger();
    // One in total, so the launch itself had requested no check.
    EXPECT_EQ(engine->checkRequests, 1);

    engine->setCanCheckForUpdates(false);
    app->mainMenu()->validateCheckForUpdates();
    EXPECT_FALSE(check->isEnabled());
}

TEST_F(AppUpdatesTest, ARetryThatFellDueDuringSleepRunsAsTheMachineWakes) {
    launchWithUpdater();
    updater->handleFailure(networkFailure(networkError::timedOut, QStringLiteral("timed out")), std::nullopt);
    ASSERT_EQ(updater->status(), UpdateStatus::retryWaiting);
    const int checks = engine->checkRequests;
    // An hour asleep, far past the retry's half minute; no timer has run since.
    asleep = 3600;
    // The fake time was never advanced, so only the wake event, with the boot clock 3600 seconds
    // further on, can have led to the extra check.
    timeEvents.wake();
    EXPECT_EQ(engine->checkRequests, checks + 1);

    // Waking before a retry is due changes nothing.
    updater->handleFailure(networkFailure(networkError::timedOut, QStringLiteral("timed out")), std::nullopt);
    ASSERT_EQ(updater->status(), UpdateStatus::retryWaiting);
    asleep += 10;
    timeEvents.wake();
    EXPECT_EQ(engine->checkRequests, checks + 1);
    EXPECT_EQ(updater->status(), UpdateStatus::retryWaiting);
}

TEST_F(AppUpdatesTest, AnOpenMottoDraftRefusesTheRestart) {
    launchWithUpdater();
    getReady();
    app->mottos().beginEditing(std::nullopt);
    app->mottos().updateDraft(QStringLiteral("Stay curious"));
    updater->performPrimaryAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, QString::fromUtf8("请先完成正在编辑的内容"));
    EXPECT_EQ(alerts[0].informative, QString::fromUtf8("请先保存或取消正在编辑的内容，再点击「重启更新」。"));
    EXPECT_EQ(alerts[0].button, QString::fromUtf8("好"));
    EXPECT_EQ(updater->status(), UpdateStatus::readyToInstall);
    // The refusal must leave the staged update usable: the second performPrimaryAction below
    // installs it without another check.
    EXPECT_TRUE(updater->holdsImmediateInstallHandler());
    EXPECT_FALSE(engine->installedAndRelaunched);

    // A draft of white space only loses nothing.
    app->mottos().updateDraft(QStringLiteral("  \n "));
    EXPECT_EQ(app->editInProgress(), QString());
    updater->performPrimaryAction();
    // Still the one alert from the refusal above.
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(engine->installedAndRelaunched);
}

TEST_F(AppUpdatesTest, QuickLaunchAndToDoEditsAlsoBlockTheRestart) {
    launchWithUpdater();
    ASSERT_NE(app->quickLaunch(), nullptr);
    // Each flag is cleared before the next is set, so every reason is seen on its own.
    app->quickLaunch()->hasDraft = true;
    EXPECT_EQ(app->editInProgress(), QStringLiteral("quick_launch_draft"));
    app->quickLaunch()->hasDraft = false;
    app->quickLaunch()->choosingTarget = true;
    EXPECT_EQ(app->editInProgress(), QStringLiteral("quick_launch_chooser"));
    app->quickLaunch()->choosingTarget = false;

    // An open to-do draft or reminder editor, as the to-do panel reports it.
    todoEditing = true;
    EXPECT_EQ(app->editInProgress(), QStringLiteral("todo_edit"));
    // Changed after launch, so the alert must take its language when the restart is refused.
    changePreferences([](Preferences& p) { p.language = AppLanguage::english; });
    getReady();
    updater->performPrimaryAction();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message, QStringLiteral("Finish editing before updating"));
    EXPECT_EQ(alerts[0].informative, QStringLiteral("Save or cancel your edit, then restart to update."));
    EXPECT_FALSE(engine->installedAndRelaunched);
}

TEST_F(AppUpdatesTest, QuitInstallsAStagedUpdateWithoutRelaunch) {
    launchWithUpdater();
    getReady();
    // Quitting alone installs here; performPrimaryAction is never called.
    app->applicationWillTerminate();
    EXPECT_TRUE(engine->installedOnQuit);
    EXPECT_FALSE(engine->installedAndRelaunched);
}

}  // namespace
}  // namespace quillon::testing
