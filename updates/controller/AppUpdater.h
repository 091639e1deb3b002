#pragma once
// The application's one update controller. It decides at construction whether
// self-updating is possible (UpdateConfiguration), owns the update engine and the
// silent user driver, turns every engine report into one published status plus a
// failure stage, offers one primary action with a title in both languages, and
// records the update road in the event log (module "update").
//
// Retry and recovery live here too: failures are classified (UpdateRecoveryPolicy)
// and recoverable ones retried after growing delays with up to 10 % jitter; a
// planned retry waits while the network is down; the engine's own background
// checks are held back while a retry is planned and for a day after the last
// answered check; the retry state survives restarts (RecoveryState). Waits count
// time spent asleep (RetryTimer).
//
// Main thread only. `changed()` is emitted after any published value changed.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"
#include "updates/controller/UpdateStatus.h"
#include "updates/engine/Updater.h"
#include "updates/engine/UpdaterDelegate.h"

class QSettings;

namespace quillon {

class AppUpdateUserDriver;
class DiagnosticLog;
class NetworkMonitor;
class RetryTimer;
class TimerSource;
class UpdateUserDriver;

class AppUpdater final : public QObject, public UpdaterDelegate {
    Q_OBJECT

public:
    using Status = UpdateStatus;
    using FailureStage = UpdateFailureStage;
    // Makes the engine's own windows on first need (the standard user driver).
    using StandardDriverFactory = std::function<std::unique_ptr<UpdateUserDriver>()>;

    struct Options {
        bool connectToBundle = true;
        // The bundle's Info dictionary and whether the program runs from its bundle;
        // by default the main bundle's.
        std::optional<Json> bundleInfo;
        std::optional<bool> bundled;
        std::function<double(int)> retryDelay;  // default: UpdateRecoveryPolicy::delay
        std::function<double()> jitter;         // default: uniform 0…1
        std::function<double()> recoveryDelay;  // default: uniform 3…8 s
        std::function<Date()> now;              // default: the system clock
        QSettings* recoveryDefaults = nullptr;  // not owned; default: QSettings() once an engine exists
        DiagnosticLog* log = nullptr;           // default: DiagnosticLog::shared()
        UpdaterFactory makeUpdater;             // default: none (no engine: "unavailable")
        StandardDriverFactory makeStandardDriver;  // default: none (nothing shown)
        TimerSource* timers = nullptr;          // default: QtTimerSource::shared()
        std::function<double()> bootClock;      // default: bootTimeSeconds
        bool monitorNetwork = true;             // start() watches the network
    };

    explicit AppUpdater(Options options, QObject* parent = nullptr);
    ~AppUpdater() override;

    // The process's one controller, made on first use over the main bundle, the
    // shared log, the user settings and defaultUpdaterFactory().
    static AppUpdater& shared();
    // The engine of this platform (the Linux engine once linked); may be empty.
    static UpdaterFactory& defaultUpdaterFactory();
    static StandardDriverFactory& defaultStandardDriverFactory();
    // The refusal domain of deferred background checks ("<maker>.update.deferred").
    static QString deferredErrorDomain();

    static bool hasValidConfiguration(const Json& info, bool bundled);

    // --- Published --------------------------------------------------------------
    const Status& status() const { return status_; }
    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    bool automaticallyChecksForUpdates() const { return automaticallyChecks_; }
    const std::optional<Date>& lastCheckedAt() const { return lastCheckedAt_; }
    const std::optional<QString>& availableVersion() const { return availableVersion_; }
    FailureStage failureStage() const { return failureStage_; }
    bool automaticallyDownloadsUpdates() const { return automaticallyDownloads_; }
    const std::optional<double>& downloadProgress() const { return downloadProgress_; }
    int retryAttempt() const { return retryAttempt_; }
    const std::optional<Date>& retryAt() const { return retryAt_; }
    // Whether a prepared update can install now ("Restart & Install" is enabled only then).
    bool holdsImmediateInstallHandler() const { return static_cast<bool>(immediateInstallHandler_); }

    // --- Operations -------------------------------------------------------------
    void start();
    void checkForUpdates();
    void performPrimaryAction();
    QString primaryActionTitle(bool english) const;
    void setAutomaticallyChecksForUpdates(bool on);
    // Asked before a restart for an update; true lets it happen. Default: always true.
    void setPrepareForRestart(std::function<bool()> check) { prepareForRestart_ = std::move(check); }
    // A normal quit: a staged update installs without relaunch.
    void applicationWillTerminate();
    // The machine woke up: a retry that fell due while it slept runs now.
    void machineDidWake();

    // --- From the user driver ---------------------------------------------------
    void markReady(std::function<void()> install);
    void receivedDownloadProgress(std::optional<double> fraction);
    void userDriverDismissed();
    void handleFailure(const UpdateError& error, std::optional<FailureStage> stage);

    // --- Retry and recovery ------------------------------------------------------
    static bool isRecoverable(const UpdateError& error);
    void cancelRetry(bool resetAttempt);
    void scheduleRetry(double delay);
    std::optional<bool> attemptRetry(int generation);
    void resumeAutomaticChecks();
    void networkChanged(bool available);
    void restoreRecovery();
    void saveRecovery();

    // --- For tests --------------------------------------------------------------
    bool hasEngine() const { return static_cast<bool>(engine_); }
    Updater* engine() const { return engine_.get(); }
    AppUpdateUserDriver* userDriver() const { return userDriver_.get(); }
    bool hasRetryTask() const;
    int retryGeneration() const { return retryGeneration_; }
    bool networkAvailable() const { return networkAvailable_; }
    bool recoveryAllowed() const { return recoveryAllowed_; }

    // --- Engine delegate -----------------------------------------------------------
    void didFindValidUpdate(const AppcastItem& item) override;
    void didNotFindUpdate(const UpdateError& error) override;
    void willDownloadUpdate(const AppcastItem& item) override;
    void didDownloadUpdate(const AppcastItem& item) override;
    void failedToDownloadUpdate(const AppcastItem& item, const UpdateError& error) override;
    bool willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow) override;
    void userDidMakeChoice(UpdateChoice choice, const AppcastItem& item, const UpdateState& state) override;
    void willInstallUpdate(const AppcastItem& item) override;
    void didAbortWithError(const UpdateError& error) override;
    void didFinishUpdateCycle(UpdateCheckKind kind, const std::optional<UpdateError>& error) override;
    bool mayPerformUpdateCheck(UpdateCheckKind kind, UpdateError& refusal) override;

signals:
    void changed();

private:
    friend class AppUpdateUserDriver;

    void setStatus(const Status& status);
    void setFailureStage(FailureStage stage);
    void setDownloadProgress(std::optional<double> progress);
    void setAvailableVersion(std::optional<QString> version);
    void setRetryAt(std::optional<Date> at);
    void setRetryAttempt(int attempt);
    void setLastCheckedAt(std::optional<Date> at);
    void clearInstallHandler();
    void runRetry(int generation);
    void record(const QString& event, const QString& level = QStringLiteral("info"), const std::map<QString, QString>& fields = {});
    bool isWaitingForRetry() const { return status_.kind == Status::retryWaiting || status_.kind == Status::offlineWaiting; }

    Status status_ = Status::unavailable;
    bool canCheckForUpdates_ = false;
    bool automaticallyChecks_ = false;
    std::optional<Date> lastCheckedAt_;
    std::optional<QString> availableVersion_;
    FailureStage failureStage_ = FailureStage::check;
    bool automaticallyDownloads_ = false;
    std::optional<double> downloadProgress_;
    int retryAttempt_ = 0;
    std::optional<Date> retryAt_;

    std::function<void()> immediateInstallHandler_;
    std::function<bool()> prepareForRestart_ = [] { return true; };
    std::unique_ptr<AppUpdateUserDriver> userDriver_;
    std::unique_ptr<Updater> engine_;
    bool started_ = false;

    std::unique_ptr<RetryTimer> retryTask_;
    int retryGeneration_ = 0;
    bool recoveryAllowed_ = true;
    bool networkAvailable_ = true;
    std::unique_ptr<NetworkMonitor> monitor_;
    std::function<double(int)> retryDelay_;
    std::function<double()> jitter_;
    std::function<double()> recoveryDelay_;
    std::function<Date()> now_;
    DiagnosticLog* log_;
    QSettings* recoveryDefaults_ = nullptr;
    std::unique_ptr<QSettings> ownedDefaults_;
    std::function<bool()> retryOperation_;
    bool monitorNetwork_ = true;
};

}  // namespace quillon
