/*
 * Drives an AppUpdater through a harness whose engine, clock, settings, jitter and log the tests
 * control, then reads back its status, retry plan and log events. Typically a test sets what the
 * engine will answer, calls start(), and then asks for a check or calls the updater's engine
 * callbacks directly. Advancing harness.time moves the clock and fires a retry that has come due.
 * Stored recovery state is read when an updater is made but acted on in start(), so settings must
 * be filled before make(). The plain tests call updateTexts without an updater and compare its
 * wording, dates and button rule with tables.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/updates/UpdaterTestSupport.h"
#include "updates/controller/RecoveryState.h"
#include "updates/controller/RetryTimer.h"
#include "updates/controller/UpdateTexts.h"

namespace quillon {
namespace {

class AppUpdaterTest : public ::testing::Test {
protected:
    // Declared before the updater because make() runs on it during member initialization. Members
    // are destroyed in reverse, so the updater goes first, while the engine, clock and settings it
    // works with still exist.
    test::UpdaterHarness harness;
    std::unique_ptr<AppUpdater> updater = harness.make();
    FakeUpdater& engine() { return *harness.engine; }
    std::vector<std::string> events() { return harness.logs.events(QStringLiteral("update")); }
    LogEntry last(const char* event) { return harness.logs.last(QStringLiteral("update"), QString::fromUtf8(event)); }
};

TEST_F(AppUpdaterTest, AWholeCycleFromCheckToInstall) {
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    updater->start();
    EXPECT_TRUE(updater->canCheckForUpdates());
    EXPECT_TRUE(updater->automaticallyChecksForUpdates());

    // The signal carries no status, so the handler reads it from the updater. Consecutive repeats
    // are folded into one entry, because changed may fire for something other than a new status;
    // without that the exact comparison below would depend on how often it fires.
    std::vector<UpdateStatus> seen;
    QObject::connect(updater.get(), &AppUpdater::changed, [&] {
        if (seen.empty() || !(seen.back() == updater->status())) seen.push_back(updater->status());
    });
    // The outcome has to be set before the check. The fake engine plays the whole cycle inside
    // checkForUpdates(), which is why the expectations can follow without running an event loop.
    engine().nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();

    const std::vector<UpdateStatus> expected = {UpdateStatus::checking,     UpdateStatus::availableVersion("1.1.0"),
                                                UpdateStatus::downloading,  UpdateStatus::downloaded,
                                                UpdateStatus::readyToInstall};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(updater->availableVersion(), QStringLiteral("1.1.0"));
    EXPECT_TRUE(updater->holdsImmediateInstallHandler());
    // Exact equality holds because the test has not advanced the harness clock since the check.
    EXPECT_EQ(updater->lastCheckedAt(), harness.time.now());
    EXPECT_EQ(updater->primaryActionTitle(true), QStringLiteral("Restart & Install"));
    // The test answers no prompt itself, yet the engine has recorded one install choice: a check
    // that finds an update goes on to download it without asking again.
    EXPECT_EQ(engine().choices, std::vector<UpdateChoice>{UpdateChoice::install});

    // At readyToInstall the primary action uses the install handler held since the download
    // finished. The handler is given up in the process, so the same staged update can't be
    // installed twice through it.
    updater->performPrimaryAction();
    EXPECT_TRUE(engine().installedAndRelaunched);
    EXPECT_EQ(updater->status(), UpdateStatus::installing);
    EXPECT_FALSE(updater->holdsImmediateInstallHandler());
    // The whole list is compared, so an additional event fails the test too. The checking and
    // downloading statuses leave no event of their own; the request and the finished download do.
    EXPECT_EQ(events(), (std::vector<std::string>{"started", "check.requested", "available", "downloaded", "ready",
                                                  "restart.requested", "installing"}));
    // The log records the build, here 2, while availableVersion() above gave the display version
    // 1.1.0. The two are separate values of one item.
    EXPECT_EQ(last("available").fields.at(QStringLiteral("build")), QStringLiteral("2"));
}

TEST_F(AppUpdaterTest, AStagedUpdateInstallsAtANormalQuit) {
    updater->start();
    engine().nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();
    ASSERT_EQ(updater->status(), UpdateStatus::readyToInstall);
    // Quitting with an update staged installs it but must not bring the application back: the user
    // asked to quit, not to restart. The two engine flags tell these paths apart.
    updater->applicationWillTerminate();
    EXPECT_TRUE(engine().installedOnQuit);
    EXPECT_FALSE(engine().installedAndRelaunched);
}

TEST_F(AppUpdaterTest, ARefusingRestartGuardLeavesTheUpdateWaiting) {
    updater->start();
    engine().nextOutcome = FakeUpdater::Outcome::found;
    updater->checkForUpdates();
    bool allow = false;
    int asked = 0;
    // The guard captures allow by reference, so changing the variable later changes its answer
    // without setting a new guard.
    updater->setPrepareForRestart([&] {
        ++asked;
        return allow;
    });
    // A refusal must leave the handler in place. If it were released before the guard was asked,
    // the second attempt below would have nothing left to install with.
    updater->performPrimaryAction();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(updater->status(), UpdateStatus::readyToInstall);
    EXPECT_TRUE(updater->holdsImmediateInstallHandler());
    EXPECT_FALSE(engine().installedAndRelaunched);
    allow = true;
    updater->performPrimaryAction();
    EXPECT_TRUE(engine().installedAndRelaunched);
}

TEST_F(AppUpdaterTest, StartOnceAndAFailedStartIsUnavailableWithoutARecord) {
    updater->start();
    // A repeated start is a no-op: one started event in the log, not two.
    updater->start();
    EXPECT_EQ(events(), std::vector<std::string>{"started"});

    test::UpdaterHarness other;
    auto broken = other.make();
    // The error is set between make() and start(): the test reaches the engine after make() has
    // run, and start() is the call that meets the error.
    other.engine->startError = engineError(1, QStringLiteral("no"));
    broken->start();
    EXPECT_EQ(broken->status(), UpdateStatus::unavailable);
    // Trying again after a failed start adds no record either, so the log stays empty rather than
    // gaining a line for every attempt.
    broken->start();
    EXPECT_TRUE(other.logs.events(QStringLiteral("update")).empty());
}

TEST_F(AppUpdaterTest, ACheckDuringASessionKeepsTheStatusButStillAsks) {
    updater->start();
    // With a session already running, the request is still passed to the engine, but the updater
    // must not overwrite the status that session is showing.
    engine().setSessionInProgress(true);
    engine().nextOutcome = FakeUpdater::Outcome::notFound;
    // Found nothing ends as noUpdate; what matters is that "checking" was never set.
    std::vector<UpdateStatus> seen;
    QObject::connect(updater.get(), &AppUpdater::changed, [&] { seen.push_back(updater->status()); });
    updater->checkForUpdates();
    // Here seen keeps repeats, unlike in the whole-cycle test, so even a checking status that was
    // replaced at once would be counted.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), UpdateStatus(UpdateStatus::checking)), 0);
    EXPECT_EQ(engine().checkRequests, 1);
    EXPECT_EQ(events().back(), "no_update");
}

TEST_F(AppUpdaterTest, NothingHappensWhileTheEngineCannotCheck) {
    updater->start();
    engine().setCanCheckForUpdates(false);
    updater->checkForUpdates();
    // In idle the primary action is a check as well, so both calls have to respect the engine's
    // refusal. Neither one reaches it, and the status does not move.
    updater->performPrimaryAction();
    EXPECT_EQ(engine().checkRequests, 0);
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
}

TEST_F(AppUpdaterTest, DownloadProgressIsClampedAndOnlyWhileDownloading) {
    updater->start();
    // Progress that arrives before willDownloadUpdate() is dropped, so a stray report can't show a
    // progress value outside a download.
    updater->receivedDownloadProgress(0.5);
    EXPECT_EQ(updater->downloadProgress(), std::nullopt);
    updater->willDownloadUpdate(FakeUpdater::defaultItem());
    // Out-of-range values go to the nearest end: 1.7 becomes 1.0 and -0.2 becomes 0.0. NaN has no
    // nearest end, so it clears the progress to unknown instead of keeping the previous 0.0.
    updater->receivedDownloadProgress(1.7);
    EXPECT_EQ(updater->downloadProgress(), 1.0);
    updater->receivedDownloadProgress(-0.2);
    EXPECT_EQ(updater->downloadProgress(), 0.0);
    updater->receivedDownloadProgress(std::nan(""));
    EXPECT_EQ(updater->downloadProgress(), std::nullopt);
    // The primary action does nothing during a download; the status stays as it was.
    updater->performPrimaryAction();
    EXPECT_EQ(updater->status(), UpdateStatus::downloading);
}

TEST_F(AppUpdaterTest, ChoicesAndTheEndOfACycle) {
    updater->start();
    const AppcastItem item = FakeUpdater::defaultItem();
    // A timeout first, so that there is a retry count of 1 to clear. Without it the check for 0
    // after the skip would prove nothing.
    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    ASSERT_EQ(updater->retryAttempt(), 1);
    updater->didFindValidUpdate(item);
    // Skipping forgets the version found and ends the retry series as well, returning to idle.
    updater->userDidMakeChoice(UpdateChoice::skip, item, {});
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    EXPECT_EQ(updater->availableVersion(), std::nullopt);
    EXPECT_EQ(updater->retryAttempt(), 0);

    // For an install choice the download state picks the status: an archive already downloaded
    // goes straight to downloaded, one not yet fetched to downloading.
    updater->userDidMakeChoice(UpdateChoice::install, item, {UpdateState::downloaded, true});
    EXPECT_EQ(updater->status(), UpdateStatus::downloaded);
    updater->userDidMakeChoice(UpdateChoice::install, item, {UpdateState::notDownloaded, true});
    EXPECT_EQ(updater->status(), UpdateStatus::downloading);
    // Neither an install choice for an update already installing nor a dismissal moves the status,
    // which is still downloading from the call before.
    updater->userDidMakeChoice(UpdateChoice::install, item, {UpdateState::installing, true});
    updater->userDidMakeChoice(UpdateChoice::dismiss, item, {});
    EXPECT_EQ(updater->status(), UpdateStatus::downloading);
    // A cycle that ends with an error leaves the status alone, since failures are taken in through
    // handleFailure(). A cycle that ends without one returns a leftover downloading status to
    // idle.
    updater->didFinishUpdateCycle(UpdateCheckKind::userInitiated, networkFailure(networkError::timedOut, {}));
    EXPECT_EQ(updater->status(), UpdateStatus::downloading);
    updater->didFinishUpdateCycle(UpdateCheckKind::userInitiated, std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
}

// --- The status and the primary action -----------------------------------------------

struct TitleCase {
    UpdateStatus status;
    // Matters for failed and, in the status titles, for retryWaiting, where the wording depends on
    // the step that failed. In the rows of other statuses it is just a plausible value the call
    // needs.
    UpdateFailureStage stage;
    const char* english;
    const char* chinese;
};

TEST(UpdateTexts, PrimaryActionTitleInBothLanguages) {
    using S = UpdateStatus;
    using F = UpdateFailureStage;
    // The two languages are listed separately because they don't split the cases alike: a failed
    // download and a failed verification share "Retry Download" in English but have different
    // Chinese titles.
    const std::vector<TitleCase> table = {
        {S::unavailable, F::check, "Check for Updates…", "检查更新…"},
        {S::idle, F::check, "Check for Updates…", "检查更新…"},
        {S::checking, F::check, "Check for Updates…", "检查更新…"},
        {S::noUpdate, F::check, "Check for Updates…", "检查更新…"},
        {S::availableVersion("2.0"), F::check, "Continue Update…", "继续更新…"},
        {S::downloading, F::download, "Downloading…", "正在下载…"},
        {S::downloaded, F::verification, "Preparing…", "正在准备…"},
        {S::readyToInstall, F::verification, "Restart & Install", "重启并安装"},
        {S::installing, F::installation, "Installing…", "正在更新…"},
        {S::failed, F::check, "Retry Check", "重试检查"},
        {S::failed, F::download, "Retry Download", "重试下载"},
        {S::failed, F::verification, "Retry Download", "重新下载"},
        {S::failed, F::installation, "Retry Install", "重试安装"},
        {S::retryWaiting, F::check, "Check Now", "立即检查"},
        {S::offlineWaiting, F::download, "Check Now", "立即检查"},
    };
    for (const auto& c : table) {
        // Rows carry no label, so the status name is streamed into the failure message to show
        // which one broke.
        EXPECT_EQ(updateTexts::primaryActionTitle(c.status, c.stage, true), QString::fromUtf8(c.english)) << statusName(c.status).toStdString();
        EXPECT_EQ(updateTexts::primaryActionTitle(c.status, c.stage, false), QString::fromUtf8(c.chinese)) << statusName(c.status).toStdString();
    }
}

TEST(UpdateTexts, StatusTitlesAndDetailsInBothLanguages) {
    using S = UpdateStatus;
    using F = UpdateFailureStage;
    // A waiting retry has two titles: with stage check it says the check couldn't be made, with
    // stage installation it says the download was interrupted.
    const std::vector<TitleCase> titles = {
        {S::availableVersion("2.0"), F::check, "Version 2.0 is available", "发现新版本 2.0"},
        {S::unavailable, F::check, "Updates aren't configured", "更新服务尚未配置"},
        {S::idle, F::check, "Updates haven't been checked", "尚未检查更新"},
        {S::downloaded, F::verification, "Verifying and preparing update…", "正在校验并准备更新…"},
        {S::failed, F::verification, "Update couldn't be verified", "下载包校验未通过"},
        {S::failed, F::installation, "Update installation failed", "更新安装失败"},
        {S::retryWaiting, F::check, "Couldn't check for updates yet", "暂时无法检查更新"},
        {S::retryWaiting, F::installation, "Download interrupted", "下载暂时中断"},
        {S::offlineWaiting, F::check, "Network unavailable", "网络暂时不可用"},
    };
    for (const auto& c : titles) {
        EXPECT_EQ(updateTexts::title(c.status, c.stage, true), QString::fromUtf8(c.english));
        EXPECT_EQ(updateTexts::title(c.status, c.stage, false), QString::fromUtf8(c.chinese));
    }
    EXPECT_EQ(updateTexts::detail(S::readyToInstall, std::nullopt, std::nullopt, true),
              QStringLiteral("V is downloaded. Click to install and restart."));
    EXPECT_EQ(updateTexts::detail(S::readyToInstall, std::nullopt, QStringLiteral("2.0"), false),
              QString::fromUtf8("V2.0 已下载完成，点击后安装并重新启动应用。"));
    // With neither a last check nor a version to report, the detail falls back to one general
    // hint, the same for these two statuses.
    for (auto status : {S::installing, S::noUpdate}) {
        EXPECT_EQ(updateTexts::detail(status, std::nullopt, std::nullopt, true),
                  QStringLiteral("Enable automatic updates to download new versions in the background."));
    }
    // Only the start is compared, because the rest of the line depends on the locale and the time
    // zone of the machine.
    EXPECT_TRUE(updateTexts::detail(S::noUpdate, Date(800000000), std::nullopt, false).startsWith(QString::fromUtf8("上次检查：")));
}

// The last check reads with the month's short name, in the user's locale, then the time.
TEST(UpdateTexts, TheLastCheckShowsTheDateAbbreviatedInTheUsersLocale) {
    // A default-constructed QLocale is a copy of the current default. It is put back at the end,
    // as the default is shared by the whole process and would otherwise leak into later tests; the
    // expectations in between don't return early, so that line is reached.
    const QLocale before;
    // QDateTime takes the date and time as local time, so the lines can expect 10:30 in whatever
    // zone the test runs.
    const Date when = Date::fromDateTime(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
    const struct {
        // The locale and the language flag are independent: the flag picks the words, the locale
        // the order and form of the date. The two English rows share their words but not their
        // dates.
        QLocale locale;
        bool english;
        const char* line;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), true, "Last checked: 17 Dec 2026 10:30"},
        {QLocale(QLocale::English, QLocale::UnitedStates), true, "Last checked: Dec 17, 2026 10:30 AM"},
        {QLocale(QLocale::Chinese, QLocale::China), false, "上次检查：2026年12月17日 10:30"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(updateTexts::lastCheckLine(when, c.english), QString::fromUtf8(c.line)) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

TEST(UpdateTexts, PrimaryButtonEnablingRule) {
    using S = UpdateStatus;
    // Busy statuses keep the button off even with both flags true.
    for (auto status : {S::checking, S::downloading, S::downloaded, S::installing}) {
        EXPECT_FALSE(updateTexts::isPrimaryActionEnabled(status, true, true));
    }
    // For readyToInstall the last flag decides and the first is ignored; for the six statuses
    // below it is the other way round. Each is tried with the flags opposed, so mixing them up
    // fails.
    EXPECT_TRUE(updateTexts::isPrimaryActionEnabled(S::readyToInstall, false, true));
    EXPECT_FALSE(updateTexts::isPrimaryActionEnabled(S::readyToInstall, true, false));
    for (auto status : {S::unavailable, S::idle, S::noUpdate, S::failed, S::retryWaiting, S::offlineWaiting}) {
        EXPECT_TRUE(updateTexts::isPrimaryActionEnabled(status, true, false));
        EXPECT_FALSE(updateTexts::isPrimaryActionEnabled(status, false, true));
    }
}

// --- Failures and retries --------------------------------------------------------------

TEST_F(AppUpdaterTest, FailuresThatChangeNothing) {
    updater->start();
    // Neither "no update" nor the updater's own deferral is a failure: the status stays idle and
    // nothing is logged. The deferral is the error a refused background check carries, so
    // recording it would turn a normal refusal into a failure.
    updater->handleFailure(engineError(updateError::noUpdate, {}), std::nullopt);
    updater->handleFailure(UpdateError{AppUpdater::deferredErrorDomain(), 1, {}, std::nullopt, nullptr}, std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    EXPECT_EQ(events(), std::vector<std::string>{"started"});

    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    // A cancelled installation does more than change nothing when a retry is waiting: it drops the
    // plan and its count and returns to idle.
    updater->handleFailure(engineError(updateError::installationCancelled, {}), std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    EXPECT_EQ(updater->retryAttempt(), 0);
    EXPECT_FALSE(updater->retryAt());
}

TEST_F(AppUpdaterTest, ACancelledRequestFailsWithoutRetry) {
    updater->start();
    // A cancelled request is a network error like the timeouts elsewhere, but it is not taken as
    // transient. It ends in failed at once, logged as an error, with no attempt counted.
    updater->handleFailure(networkFailure(networkError::cancelled, {}), std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::failed);
    EXPECT_EQ(updater->retryAttempt(), 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"started", "failed"}));
    const LogEntry failed = last("failed");
    EXPECT_EQ(failed.level, QStringLiteral("error"));
    EXPECT_EQ(failed.fields.at(QStringLiteral("code")), QStringLiteral("-999"));
}

TEST_F(AppUpdaterTest, RetryDelaysGrowWithJitterAndCapAtADay) {
    // Every retry runs a check that fails again, through the engine's double report.
    updater->start();
    engine().nextOutcome = FakeUpdater::Outcome::checkFailure;
    engine().failure = networkFailure(networkError::timedOut, QStringLiteral("timed out"));
    harness.jitter = 1.0;
    // Jitter 1.0 adds a tenth to each step: 30 becomes 33, 120 becomes 132, 600 becomes 660, 3600
    // becomes 3960, and so on up to 28800, which becomes 31680. The cap applies after the jitter,
    // so from the eighth attempt on the wait is exactly 86400.
    const std::vector<double> delays = {33, 132, 660, 3960, 7920, 15840, 31680, 86400, 86400};
    // The first failure is handed in directly, without a check. That is why the number of requests
    // equals i + 1 only after the time has been advanced.
    updater->handleFailure(engine().failure, std::nullopt);
    for (size_t i = 0; i < delays.size(); ++i) {
        // The engine reports each failed check twice, yet the count may go up by one per round;
        // counting both reports would skip every other delay. These two are assertions because
        // retryAt() is dereferenced just below.
        ASSERT_EQ(updater->retryAttempt(), static_cast<int>(i + 1));
        ASSERT_EQ(updater->status(), UpdateStatus::retryWaiting);
        const double delay = updater->retryAt()->secondsSince(harness.time.now());
        EXPECT_DOUBLE_EQ(delay, delays[i]) << i;
        // Advancing by exactly the delay makes the retry due and runs its check, whose failure
        // plans the next wait before the loop comes round.
        harness.time.advance(delay);
        EXPECT_EQ(engine().checkRequests, static_cast<int>(i + 1));
    }
    const LogEntry scheduled = last("retry.scheduled");
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("delay_seconds")), QStringLiteral("86400"));
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("reason")), QStringLiteral("transient"));
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("http_status")), QStringLiteral("unknown"));

    // Without jitter the low end of the first delay.
    test::UpdaterHarness plain;
    auto other = plain.make();
    other->start();
    other->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    EXPECT_EQ(other->retryAt()->secondsSince(plain.time.now()), 30);
}

TEST_F(AppUpdaterTest, AConfigurationFailureWaitsAtLeastAnHour) {
    updater->start();
    harness.jitter = 0.5;
    // The 404 marks the failure as a configuration problem, not a passing one. In this test the
    // number stands only in the description, and the log still reports it as http_status.
    updater->handleFailure(engineError(updateError::download, QStringLiteral("Download failed (404)")), UpdateFailureStage::download);
    // The first wait is raised from 30 to 3600 seconds before the jitter is added: 0.5 of the
    // tenth is 5 percent, giving 3780.
    EXPECT_EQ(updater->retryAt()->secondsSince(harness.time.now()), 3600 * 1.05);
    const LogEntry scheduled = last("retry.scheduled");
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("reason")), QStringLiteral("configuration"));
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("http_status")), QStringLiteral("404"));
    EXPECT_EQ(updater->failureStage(), UpdateFailureStage::download);
}

TEST_F(AppUpdaterTest, OddJitterCountsAsNone) {
    updater->start();
    // NaN would spread through the whole delay calculation, so it is treated as no jitter and the
    // plain 30 seconds remain.
    harness.jitter = std::nan("");
    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    EXPECT_EQ(updater->retryAt()->secondsSince(harness.time.now()), 30);
}

TEST_F(AppUpdaterTest, ADueRetryRunsAUserCheckAndPollsWhileTheEngineIsBusy) {
    updater->start();
    engine().nextOutcome = FakeUpdater::Outcome::notFound;
    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    ASSERT_TRUE(updater->hasRetryTask());
    // The retry comes due while the engine has a session running. It must neither start a second
    // check nor be lost, so the status stays retryWaiting and the updater keeps looking.
    engine().setSessionInProgress(true);
    harness.time.advance(30);
    EXPECT_EQ(engine().checkRequests, 0);
    EXPECT_EQ(updater->status(), UpdateStatus::retryWaiting);
    harness.time.advance(0.2);
    harness.time.advance(0.2);
    EXPECT_EQ(engine().checkRequests, 0);
    // Once the session is over, the next 0.2 second step is enough for the check to run. Finding
    // no update then clears the count and the task.
    engine().setSessionInProgress(false);
    harness.time.advance(0.2);
    EXPECT_EQ(engine().checkRequests, 1);
    EXPECT_EQ(updater->status(), UpdateStatus::noUpdate);
    EXPECT_EQ(updater->retryAttempt(), 0);
    EXPECT_FALSE(updater->hasRetryTask());
}

TEST_F(AppUpdaterTest, TheRetryWaitCountsTimeAsleep) {
    // The boot clock runs on while the computer sleeps and the timer does not: one
    // re-check after waking finds the retry due.
    double boot = 0;
    test::UpdaterHarness asleep;
    auto options = asleep.options(asleep.settings.get());
    // A fixed delay in place of the usual steps, so the boot clock can be moved by exactly the
    // planned wait.
    options.retryDelay = [](int) { return 7200.0; };
    options.bootClock = [&boot] { return boot; };
    AppUpdater sleeper(std::move(options));
    sleeper.start();
    asleep.engine->nextOutcome = FakeUpdater::Outcome::notFound;
    sleeper.handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    boot += 7200;  // two hours of suspend: Qt's timers did not count them
    // The timer's clock moves by a single longest arm, after which the timer compares the boot
    // clock with the due time. A timer that trusted its own elapsed time would not see the two
    // hours.
    asleep.time.advance(RetryTimer::kLongestArm);
    EXPECT_EQ(asleep.engine->checkRequests, 1);
}

TEST_F(AppUpdaterTest, OfflineFailuresWaitForTheNetwork) {
    updater->start();
    updater->networkChanged(false);
    updater->handleFailure(networkFailure(networkError::notConnectedToInternet, {}), std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::offlineWaiting);
    // Offline, the due time is kept but no task runs towards it, since a check without a network
    // would only fail and use up an attempt.
    EXPECT_TRUE(updater->retryAt());
    EXPECT_FALSE(updater->hasRetryTask());

    // The wait after reconnecting is the longer of the recovery delay and the time left, here 8
    // against 30. Coming back online therefore can't shorten the backoff.
    harness.recoveryDelay = 8;
    updater->networkChanged(true);
    EXPECT_EQ(updater->status(), UpdateStatus::retryWaiting);
    EXPECT_EQ(updater->retryAttempt(), 1);
    EXPECT_EQ(updater->retryAt()->secondsSince(harness.time.now()), 30) << "the time left beats the short recovery wait";
    EXPECT_TRUE(updater->hasRetryTask());
    EXPECT_EQ(last("retry.resumed").fields.at(QStringLiteral("delay_seconds")), QStringLiteral("30"));

    // Losing the network again pauses the wait: the task goes, while the due time and the count
    // stay for the next reconnection.
    updater->networkChanged(false);
    EXPECT_EQ(updater->status(), UpdateStatus::offlineWaiting);
    EXPECT_TRUE(updater->retryAt());
    EXPECT_FALSE(updater->hasRetryTask());
    EXPECT_EQ(updater->retryAttempt(), 1);
    EXPECT_EQ(last("retry.paused").fields.at(QStringLiteral("reason")), QStringLiteral("offline"));
}

TEST_F(AppUpdaterTest, InstallationFailuresAndAutomaticChecksOffAreNotRetried) {
    updater->start();
    // A failure at the installation stage is final even though automatic checks are still on, so
    // no retry is planned for it.
    updater->handleFailure(engineError(updateError::signature, {}), UpdateFailureStage::installation);
    EXPECT_EQ(updater->status(), UpdateStatus::failed);
    EXPECT_FALSE(updater->retryAt());

    // Switching checks off also switches off automatic downloads in the engine. The timeout that
    // follows would normally be retried, but now ends in failed.
    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_FALSE(engine().automaticallyChecksForUpdates());
    EXPECT_FALSE(engine().automaticallyDownloadsUpdates());
    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    EXPECT_EQ(updater->status(), UpdateStatus::failed);
    EXPECT_FALSE(updater->retryAt());
    EXPECT_EQ(last("automatic_checks.changed").fields.at(QStringLiteral("enabled")), QStringLiteral("false"));
}

TEST_F(AppUpdaterTest, SwitchingAutomaticChecksOffEndsAWait) {
    updater->start();
    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    ASSERT_EQ(updater->status(), UpdateStatus::retryWaiting);
    // Automatic retries belong to automatic checks, so switching these off must also end a wait
    // that is already running, not just prevent the next one.
    updater->setAutomaticallyChecksForUpdates(false);
    EXPECT_EQ(updater->status(), UpdateStatus::idle);
    EXPECT_EQ(updater->retryAttempt(), 0);
    EXPECT_FALSE(updater->hasRetryTask());
}

TEST_F(AppUpdaterTest, BackgroundChecksWaitADayAndForAPlannedRetry) {
    updater->start();
    engine().nextOutcome = FakeUpdater::Outcome::notFound;
    updater->checkForUpdates();
    // One second short of a day is refused, a full 86400 seconds is allowed: the limit itself
    // counts as due. The refusal carries the deferral error that handleFailure() ignores.
    harness.time.advance(86399);
    EXPECT_FALSE(engine().backgroundCheck());
    ASSERT_TRUE(engine().lastRefusal);
    EXPECT_EQ(engine().lastRefusal->domain, AppUpdater::deferredErrorDomain());
    EXPECT_EQ(engine().lastRefusal->code, 1);
    harness.time.advance(1);
    EXPECT_TRUE(engine().backgroundCheck());

    updater->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
    harness.time.advance(2 * 86400 - 1);  // keeps the planned retry away: timers of the fake never ran it
    updater->cancelRetry(false);
    updater->scheduleRetry(100);
    EXPECT_FALSE(engine().backgroundCheck()) << "refused while a retry is planned";

    // Offline: refused, and a short recovery wait is planned instead.
    test::UpdaterHarness offline;
    auto other = offline.make();
    other->start();
    other->networkChanged(false);
    EXPECT_FALSE(offline.engine->backgroundCheck());
    EXPECT_EQ(other->status(), UpdateStatus::offlineWaiting);
    EXPECT_EQ(other->retryAt()->secondsSince(offline.time.now()), offline.recoveryDelay);
}

TEST_F(AppUpdaterTest, RecoveryStateSurvivesARestart) {
    test::ScopedXdg home;
    const QString path = home.config() + QStringLiteral("/QuillonTodo/QuillonTodo.conf");
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    Date due;
    {
        // This updater lives in its own block because it works on settings, which are destroyed
        // right after it.
        auto first = harness.make(settings.get());
        first->start();
        first->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);
        first->handleFailure(networkFailure(networkError::timedOut, {}), std::nullopt);  // second report: already planned
        ASSERT_EQ(first->retryAttempt(), 1);
        due = *first->retryAt();
    }
    // Destroying QSettings writes pending changes to the file, so the object opened next stands
    // for a new process reading what the last one left.
    settings.reset();
    harness.time.advance(10);
    settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    auto second = harness.make(settings.get());
    // The count and due time are there as soon as the updater is made, but the status stays idle
    // until start() resumes the wait.
    EXPECT_EQ(second->retryAttempt(), 1);
    EXPECT_EQ(second->retryAt(), due);
    EXPECT_EQ(second->status(), UpdateStatus::idle);
    second->start();
    EXPECT_EQ(second->status(), UpdateStatus::retryWaiting);
    // The larger of the recovery wait (5 s) and the 20 s left.
    EXPECT_EQ(second->retryAt()->secondsSince(harness.time.now()), 20);
}

TEST_F(AppUpdaterTest, RestoredStateFromAClockSetAheadIsBroughtBack) {
    const Date now = harness.time.now();
    // The fields are the failure count, the due time and the last check. A negative count becomes
    // 0, a last check in the future is dropped, and a due time 40 days ahead is pulled in to one
    // day, so a clock set back later can't hold up updates for weeks.
    RecoveryState{-5, now.addingSeconds(40 * 86400), now.addingSeconds(30 * 86400)}.save(*harness.settings);
    auto restored = harness.make();
    EXPECT_EQ(restored->retryAttempt(), 0);
    EXPECT_EQ(restored->lastCheckedAt(), std::nullopt);
    EXPECT_EQ(restored->retryAt(), now.addingSeconds(86400));
}

TEST_F(AppUpdaterTest, StartResumesFromTheStoredState) {
    // A failure count without a due time plans at least an hour; a last check a day old
    // plans a short recovery check; a fresh one leaves it to the engine's schedule.
    RecoveryState{2, std::nullopt, std::nullopt}.save(*harness.settings);
    auto counted = harness.make();
    counted->start();
    EXPECT_EQ(counted->retryAt()->secondsSince(harness.time.now()), 3600);

    // Saved after the previous updater has started, so this state and not that updater's own plan
    // is what the next make() reads.
    RecoveryState{0, std::nullopt, harness.time.now().addingSeconds(-86400)}.save(*harness.settings);
    auto stale = harness.make();
    stale->start();
    EXPECT_EQ(stale->status(), UpdateStatus::retryWaiting);
    EXPECT_EQ(stale->retryAt()->secondsSince(harness.time.now()), harness.recoveryDelay);

    // An hour is well within the day that makes a check stale, so start() plans nothing.
    RecoveryState{0, std::nullopt, harness.time.now().addingSeconds(-3600)}.save(*harness.settings);
    auto fresh = harness.make();
    fresh->start();
    EXPECT_EQ(fresh->status(), UpdateStatus::idle);
    EXPECT_FALSE(fresh->retryAt());
}

}  // namespace
}  // namespace quillon
