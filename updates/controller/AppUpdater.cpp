/*
 * Drives the update engine and turns its callbacks into published values: status, progress,
 * version and retry date. A recoverable failure schedules a retry whose date and attempt count are
 * stored, so waiting can continue after a relaunch. Network changes pause and resume that wait,
 * and background checks are refused while one is pending. Each scheduled retry carries a
 * generation number, and cancelling raises the number, so a late callback recognises itself as
 * stale. Without a valid configuration there is no engine, and start and checkForUpdates do
 * nothing.
 */
#include "updates/controller/AppUpdater.h"

#include <QRandomGenerator>
#include <QSettings>
#include <cmath>

#include "core/environment/AppEnvironment.h"
#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "updates/controller/NetworkMonitor.h"
#include "updates/controller/RecoveryState.h"
#include "updates/controller/RetryTimer.h"
#include "updates/controller/UpdateConfiguration.h"
#include "updates/controller/UpdateRecoveryPolicy.h"
#include "updates/controller/UpdateTexts.h"
#include "updates/driver/AppUpdateUserDriver.h"

namespace quillon {

namespace {

const QString kModule = QStringLiteral("update");
constexpr double kDay = 86400;
// How often, in seconds, a due retry asks again while the engine is not free to check.
constexpr double kPollInterval = 0.2;

double uniform(double low, double high) { return low + QRandomGenerator::global()->generateDouble() * (high - low); }

}  // namespace

// Every hook left empty in the options gets a working default, so clocks, delays and jitter can be
// replaced one at a time. The early returns below leave the engine unset.
AppUpdater::AppUpdater(Options options, QObject* parent)
    : QObject(parent),
      retryDelay_(options.retryDelay ? std::move(options.retryDelay) : [](int attempt) { return UpdateRecoveryPolicy::delay(attempt); }),
      jitter_(options.jitter ? std::move(options.jitter) : [] { return uniform(0, 1); }),
      recoveryDelay_(options.recoveryDelay ? std::move(options.recoveryDelay) : [] { return uniform(3, 8); }),
      now_(options.now ? std::move(options.now) : [] { return SystemClock::shared().now(); }),
      log_(options.log ? options.log : &DiagnosticLog::shared()),
      recoveryDefaults_(options.recoveryDefaults),
      monitorNetwork_(options.monitorNetwork) {
    retryTask_ = std::make_unique<RetryTimer>(options.timers ? *options.timers : QtTimerSource::shared(),
                                              options.bootClock ? options.bootClock : bootTimeSeconds);
    // Does nothing when no store was passed in; the store made further down is read by a second
    // call.
    restoreRecovery();
    if (!options.connectToBundle) return;

    const Json& info = options.bundleInfo ? *options.bundleInfo : mainInfoDictionary();
    const bool bundled = options.bundled ? *options.bundled : Bundle::main().has_value();
    if (bundled && UpdateConfiguration::hasSmallOrderKey(info)) {
        record(QStringLiteral("configuration.refused"), logLevel::error,
               {{QStringLiteral("reason"), QStringLiteral("public_key_small_order")}});
    }
    if (!hasValidConfiguration(info, bundled) || !options.makeUpdater) return;

    status_ = Status::idle;
    // The driver comes first because the engine is built around a reference to it. If no engine
    // results, the driver is dropped and the status goes back to unavailable.
    userDriver_ = std::make_unique<AppUpdateUserDriver>(this, std::move(options.makeStandardDriver));
    engine_ = options.makeUpdater(*userDriver_, *this);
    if (!engine_) {
        status_ = Status::unavailable;
        userDriver_.reset();
        return;
    }
    if (!recoveryDefaults_) {
        ownedDefaults_ = std::make_unique<QSettings>();
        recoveryDefaults_ = ownedDefaults_.get();
        restoreRecovery();
    }
    // The fields mirror what the engine reports, and listeners are told only of real differences.
    engine_->setObservers(Updater::Observers{
        [this](bool value) {
            if (canCheckForUpdates_ == value) return;
            canCheckForUpdates_ = value;
            emit changed();
        },
        [this](bool value) {
            if (automaticallyChecks_ == value) return;
            automaticallyChecks_ = value;
            emit changed();
        },
        [this](bool value) {
            if (automaticallyDownloads_ == value) return;
            automaticallyDownloads_ = value;
            emit changed();
        },
    });
    Updater* updater = engine_.get();
    // Returns false when the engine can't check or is in a session, which makes runRetry ask again
    // shortly. The raw pointer is valid as long as the engine lives, so the destructor cancels the
    // retry task before destroying the engine.
    retryOperation_ = [updater] {
        if (!updater->canCheckForUpdates() || updater->sessionInProgress()) return false;
        updater->checkForUpdates();
        return true;
    };
}

AppUpdater::~AppUpdater() {
    // The order matters: the timer and the network monitor stop first, since their callbacks reach
    // into the engine, and the engine goes before the user driver it refers to, which is destroyed
    // with the remaining members.
    retryTask_->cancel();
    monitor_.reset();
    engine_.reset();
}

AppUpdater& AppUpdater::shared() {
    static AppUpdater* updater = [] {
        Options options;
        // Copied on the first call to shared(), so the updater factory must be set before then;
        // the standard driver's factory, in contrast, is looked up when it is called.
        options.makeUpdater = defaultUpdaterFactory();
        // Read when first needed, so the entry point may set it after the controller exists.
        options.makeStandardDriver = []() -> std::unique_ptr<UpdateUserDriver> {
            const auto& factory = defaultStandardDriverFactory();
            return factory ? factory() : nullptr;
        };
        return new AppUpdater(std::move(options));
    }();
    return *updater;
}

UpdaterFactory& AppUpdater::defaultUpdaterFactory() {
    static UpdaterFactory factory;
    return factory;
}

AppUpdater::StandardDriverFactory& AppUpdater::defaultStandardDriverFactory() {
    static StandardDriverFactory factory;
    return factory;
}

QString AppUpdater::deferredErrorDomain() {
    QString maker = AppEnvironment::releaseBundleIdentifier();
    const qsizetype dot = maker.lastIndexOf(QLatin1Char('.'));
    // An identifier such as com.example.app gives com.example.update.deferred. Without a dot after
    // the first character the whole identifier is kept.
    if (dot > 0) maker.truncate(dot);
    return maker + QStringLiteral(".update.deferred");
}

bool AppUpdater::hasValidConfiguration(const Json& info, bool bundled) {
    return UpdateConfiguration::hasValidConfiguration(info, bundled);
}

bool AppUpdater::hasRetryTask() const { return retryTask_->isActive(); }

void AppUpdater::machineDidWake() { retryTask_->recheck(); }

// --- Published values ------------------------------------------------------------

void AppUpdater::setStatus(const Status& status) {
    // This and the setters below ignore an equal value, so changed() is not emitted for nothing.
    if (status_ == status) return;
    status_ = status;
    emit changed();
}

void AppUpdater::setFailureStage(FailureStage stage) {
    if (failureStage_ == stage) return;
    failureStage_ = stage;
    emit changed();
}

void AppUpdater::setDownloadProgress(std::optional<double> progress) {
    if (downloadProgress_ == progress) return;
    downloadProgress_ = progress;
    emit changed();
}

void AppUpdater::setAvailableVersion(std::optional<QString> version) {
    if (availableVersion_ == version) return;
    availableVersion_ = std::move(version);
    emit changed();
}

void AppUpdater::setRetryAt(std::optional<Date> at) {
    if (retryAt_ == at) return;
    retryAt_ = at;
    emit changed();
}

void AppUpdater::setRetryAttempt(int attempt) {
    if (retryAttempt_ == attempt) return;
    retryAttempt_ = attempt;
    emit changed();
}

void AppUpdater::setLastCheckedAt(std::optional<Date> at) {
    if (lastCheckedAt_ == at) return;
    lastCheckedAt_ = at;
    emit changed();
}

void AppUpdater::clearInstallHandler() {
    if (!immediateInstallHandler_) return;
    immediateInstallHandler_ = nullptr;
    emit changed();
}

void AppUpdater::record(const QString& event, const QString& level, const std::map<QString, QString>& fields) {
    log_->record(kModule, event, level, fields);
}

// --- Operations -------------------------------------------------------------------

void AppUpdater::start() {
    if (started_ || !engine_) return;
    // Set before the engine starts, so a failed start is not tried again by a later call.
    started_ = true;
    // A result that tests true is an error here, not a success.
    if (engine_->start()) {
        setStatus(Status::unavailable);
        return;
    }
    recoveryAllowed_ = engine_->automaticallyChecksForUpdates();
    if (recoveryAllowed_) {
        resumeAutomaticChecks();
    } else {
        // With automatic checks off, a retry restored from the last run is erased, in the store as
        // well.
        cancelRetry(true);
    }
    if (monitorNetwork_) {
        // The guarded pointer turns a callback that arrives after destruction into a no-op.
        QPointer<AppUpdater> self(this);
        monitor_ = std::make_unique<NetworkMonitor>([self](bool available) {
            if (self) self->networkChanged(available);
        });
    }
    record(QStringLiteral("started"));
}

void AppUpdater::checkForUpdates() {
    if (!canCheckForUpdates_ || !engine_) return;
    // The attempt count survives a manual check, so if that check fails too, the delays keep
    // growing from where they were.
    cancelRetry(false);
    // A failed manual check is retried later only if automatic checks are on.
    recoveryAllowed_ = automaticallyChecks_;
    // A session already under way keeps its own status, such as downloading.
    if (!engine_->sessionInProgress()) setStatus(Status::checking);
    record(QStringLiteral("check.requested"));
    engine_->checkForUpdates();
}

void AppUpdater::performPrimaryAction() {
    switch (status_.kind) {
        case Status::checking:
        case Status::downloading:
        case Status::downloaded:
        case Status::installing: return;
        case Status::readyToInstall: {
            if (!immediateInstallHandler_) return;
            // A refusal leaves the handler in place, so the action can be tried again.
            if (!prepareForRestart_()) return;
            cancelRetry(false);
            // Taken out and cleared before the call, so a second press or a callback during
            // installation can't run it twice. A moved-from function has no guaranteed state,
            // hence the explicit null.
            auto handler = std::move(immediateInstallHandler_);
            immediateInstallHandler_ = nullptr;
            setStatus(Status::installing);
            record(QStringLiteral("restart.requested"));
            emit changed();
            handler();
            return;
        }
        default:
            if (canCheckForUpdates_) checkForUpdates();
            return;
    }
}

QString AppUpdater::primaryActionTitle(bool english) const {
    return updateTexts::primaryActionTitle(status_, failureStage_, english);
}

void AppUpdater::setAutomaticallyChecksForUpdates(bool on) {
    if (engine_) {
        // With an engine, the published flags follow through its observers; without one they are
        // set directly.
        engine_->setAutomaticallyDownloadsUpdates(on);
        engine_->setAutomaticallyChecksForUpdates(on);
    } else {
        automaticallyDownloads_ = on;
        automaticallyChecks_ = on;
        emit changed();
    }
    recoveryAllowed_ = on;
    if (on) {
        // Before start nothing is scheduled, because start does this itself.
        if (started_) resumeAutomaticChecks();
    } else {
        cancelRetry(true);
        if (isWaitingForRetry()) setStatus(Status::idle);
    }
    record(QStringLiteral("automatic_checks.changed"), QStringLiteral("info"),
           {{QStringLiteral("enabled"), on ? QStringLiteral("true") : QStringLiteral("false")}});
}

void AppUpdater::applicationWillTerminate() {
    // Stores the attempt count without a retry date.
    cancelRetry(false);
    if (engine_) engine_->applicationWillTerminate();
}

// --- From the user driver ----------------------------------------------------------

void AppUpdater::markReady(std::function<void()> install) {
    cancelRetry(true);
    immediateInstallHandler_ = std::move(install);
    setDownloadProgress(std::nullopt);
    setStatus(Status::readyToInstall);
    // The handler may be new while the status was already ready, and setStatus would then stay
    // silent.
    emit changed();
}

void AppUpdater::receivedDownloadProgress(std::optional<double> fraction) {
    if (status_.kind != Status::downloading) return;
    // An absent, infinite or NaN fraction is published as no value; 1.2 becomes 1.0. Reports
    // outside a download were dropped above.
    if (!fraction || !std::isfinite(*fraction)) {
        setDownloadProgress(std::nullopt);
    } else {
        setDownloadProgress(std::clamp(*fraction, 0.0, 1.0));
    }
}

void AppUpdater::userDriverDismissed() {
    clearInstallHandler();
    // Other statuses stay, since dismissing the window does not by itself end a check or a
    // download.
    if (status_.kind == Status::readyToInstall) setStatus(Status::idle);
}

void AppUpdater::handleFailure(const UpdateError& error, std::optional<FailureStage> stage) {
    // This is the refusal produced by mayPerformUpdateCheck coming back as an error; no check
    // failed. The no-update case below is handled by didNotFindUpdate.
    if (error.domain == deferredErrorDomain()) return;
    if (error.domain == kUpdateEngineErrorDomain && error.code == updateError::noUpdate) return;
    if (error.domain == kUpdateEngineErrorDomain && error.code == updateError::installationCancelled) {
        clearInstallHandler();
        cancelRetry(true);
        setStatus(Status::idle);
        return;
    }

    if (stage) {
        setFailureStage(*stage);
    } else {
        // Without a given stage, the status tells how far the update had come. If a failure is
        // already shown or a retry waits, the earlier stage is kept.
        switch (status_.kind) {
            case Status::downloading: setFailureStage(FailureStage::download); break;
            case Status::downloaded: setFailureStage(FailureStage::verification); break;
            case Status::readyToInstall:
            case Status::installing: setFailureStage(FailureStage::installation); break;
            case Status::failed:
            case Status::retryWaiting:
            case Status::offlineWaiting: break;
            default: setFailureStage(FailureStage::check); break;
        }
    }
    clearInstallHandler();
    // A second report of the same failure, such as an abort after a failed download, ends here;
    // otherwise it would count as another attempt and lengthen the delay.
    if (isWaitingForRetry()) return;

    setStatus(Status::failed);
    record(QStringLiteral("failed"), QStringLiteral("error"),
           {{QStringLiteral("error"), error.domain}, {QStringLiteral("code"), QString::number(error.code)}});

    // Failures during installation are left for the user, who sees the failed status.
    if (!recoveryAllowed_ || !isRecoverable(error) || failureStage_ == FailureStage::installation) return;

    setRetryAttempt(retryAttempt_ + 1);
    setStatus(networkAvailable_ ? Status::retryWaiting : Status::offlineWaiting);
    const bool configuration = UpdateRecoveryPolicy::isConfigurationFailure(error);
    double base = retryDelay_(retryAttempt_);
    if (configuration) {
        // Configuration failures wait at least as long as a later table entry: attempts 1 to 4 use
        // entry 3, attempt 6 uses entry 5, and from attempt 8 on it is entry 7.
        base = std::max(base, UpdateRecoveryPolicy::tableEntry(std::min(std::max(retryAttempt_ - 1, 3), 7)));
    }
    const double j = jitter_();
    // Jitter lengthens the delay by up to a tenth: 0.5 turns 600 seconds into 630. Values above 1
    // count as 1 and negative ones add nothing. The cap is applied after the jitter, so it holds
    // for the final delay.
    const double factor = (j >= 0) ? 1 + 0.1 * std::min(j, 1.0) : 1;  // NaN fails the test: factor 1
    const double delay = std::min(base * factor, UpdateRecoveryPolicy::kMaximumDelay);
    scheduleRetry(delay);
    const auto status = UpdateRecoveryPolicy::httpStatus(error);
    record(QStringLiteral("retry.scheduled"), QStringLiteral("info"),
           {{QStringLiteral("attempt"), QString::number(retryAttempt_)},
            {QStringLiteral("delay_seconds"), QString::number(static_cast<long long>(std::trunc(delay)))},
            {QStringLiteral("reason"), configuration ? QStringLiteral("configuration") : QStringLiteral("transient")},
            {QStringLiteral("http_status"), status ? QString::number(*status) : QStringLiteral("unknown")}});
}

// --- Retry and recovery --------------------------------------------------------------

bool AppUpdater::isRecoverable(const UpdateError& error) { return UpdateRecoveryPolicy::isRecoverable(error); }

void AppUpdater::cancelRetry(bool resetAttempt) {
    // Makes callbacks that hold the old number return without acting, even if one is already on
    // its way.
    ++retryGeneration_;
    retryTask_->cancel();
    setRetryAt(std::nullopt);
    if (resetAttempt) setRetryAttempt(0);
    // The store now holds no retry date, so a caller that wants one must set it and save again, as
    // scheduleRetry and networkChanged do.
    saveRecovery();
}

void AppUpdater::scheduleRetry(double delay) {
    cancelRetry(false);
    setRetryAt(now_().addingSeconds(delay));
    saveRecovery();
    // Offline, the date is kept but no timer runs; networkChanged schedules the retry again when
    // the connection returns.
    if (!networkAvailable_) {
        setStatus(Status::offlineWaiting);
        return;
    }
    if (!retryOperation_) return;
    // Read after cancelRetry has raised it, so this retry carries the current number.
    const int generation = retryGeneration_;
    retryTask_->start(delay, [this, generation] { runRetry(generation); });
}

void AppUpdater::runRetry(int generation) {
    const std::optional<bool> outcome = attemptRetry(generation);
    // No value means the retry no longer applies, and true means a check began; only false, an
    // engine not ready, leads to another try.
    if (!outcome || *outcome) return;
    // Listeners called during the attempt may have cancelled or rescheduled, and this chain must
    // then not overwrite the newer timer.
    if (generation != retryGeneration_) return;
    retryTask_->start(kPollInterval, [this, generation] { runRetry(generation); });
}

std::optional<bool> AppUpdater::attemptRetry(int generation) {
    if (generation != retryGeneration_ || !recoveryAllowed_ || !networkAvailable_ || status_.kind != Status::retryWaiting) {
        return std::nullopt;
    }
    // Set before the operation, so a failure reported from inside it is filed under the check
    // stage.
    setStatus(Status::checking);
    const bool began = retryOperation_ ? retryOperation_() : false;
    if (began) {
        // A callback during the operation may have scheduled a new retry already; clearing the
        // date and timer below would wipe it out.
        if (generation != retryGeneration_) return true;
        setRetryAt(std::nullopt);
        retryTask_->cancel();
        saveRecovery();
        record(QStringLiteral("retry.started"), QStringLiteral("info"),
               {{QStringLiteral("attempt"), QString::number(retryAttempt_)}});
        return true;
    }
    // Back to waiting, which the next poll requires, unless a callback has moved the status on.
    if (status_.kind == Status::checking) setStatus(Status::retryWaiting);
    return false;
}

// Picks the wait after a start or after automatic checks are switched on: a stored date first,
// then a bare attempt count, then a last check at least a day old. If none applies, nothing is
// scheduled here.
void AppUpdater::resumeAutomaticChecks() {
    if (!recoveryAllowed_) return;
    const Date now = now_();
    if (retryAt_) {
        setStatus(networkAvailable_ ? Status::retryWaiting : Status::offlineWaiting);
        // A date 40 seconds ahead waits 40 seconds; one 10 minutes past gives -600, so the short
        // recovery delay applies instead of an immediate check.
        scheduleRetry(std::max(recoveryDelay_(), retryAt_->secondsSince(now)));
    } else if (retryAttempt_ >= 1) {
        setStatus(Status::retryWaiting);
        // The date is unknown here, so at least an hour is kept between attempts.
        scheduleRetry(std::max(retryDelay_(retryAttempt_), 3600.0));
    } else if (lastCheckedAt_ && now.secondsSince(*lastCheckedAt_) >= kDay) {
        setStatus(Status::retryWaiting);
        scheduleRetry(recoveryDelay_());
    }
}

void AppUpdater::networkChanged(bool available) {
    const bool previous = networkAvailable_;
    networkAvailable_ = available;
    if (!isWaitingForRetry()) return;
    if (!available) {
        // Cancelling clears the date, so it is held aside, put back and saved again; the time
        // already waited then counts once the network returns.
        const auto keep = retryAt_;
        cancelRetry(false);
        setRetryAt(keep);
        saveRecovery();
        setStatus(Status::offlineWaiting);
        record(QStringLiteral("retry.paused"), QStringLiteral("info"),
               {{QStringLiteral("reason"), QStringLiteral("offline")}, {QStringLiteral("attempt"), QString::number(retryAttempt_)}});
    } else if (!previous) {
        // Negative when the retry fell due while offline, in which case the recovery delay wins.
        const double left = retryAt_ ? retryAt_->secondsSince(now_()) : 0;
        const double delay = std::max(recoveryDelay_(), left);
        setStatus(Status::retryWaiting);
        scheduleRetry(delay);
        record(QStringLiteral("retry.resumed"), QStringLiteral("info"),
               {{QStringLiteral("attempt"), QString::number(retryAttempt_)},
                {QStringLiteral("delay_seconds"), QString::number(static_cast<long long>(std::trunc(delay)))}});
    }
}

void AppUpdater::restoreRecovery() {
    if (!recoveryDefaults_) return;
    const auto stored = RecoveryState::load(*recoveryDefaults_);
    if (!stored) return;
    // Stored values are checked against the current time before use, and a negative attempt count
    // becomes 0.
    const RecoveryState state = stored->sanitised(now_());
    setRetryAttempt(std::max(state.attempt, 0));
    setRetryAt(state.notBefore);
    setLastCheckedAt(state.lastSuccessfulCheck);
}

void AppUpdater::saveRecovery() {
    if (!recoveryDefaults_) return;
    RecoveryState{retryAttempt_, retryAt_, lastCheckedAt_}.save(*recoveryDefaults_);
}

// --- Engine delegate -------------------------------------------------------------------

void AppUpdater::didFindValidUpdate(const AppcastItem& item) {
    // The attempt count is kept, since the download may still fail; it is reset once an update is
    // ready to install.
    cancelRetry(false);
    setLastCheckedAt(now_());
    // cancelRetry saved before the new check time was set, so the state has to be saved again.
    saveRecovery();
    clearInstallHandler();
    setAvailableVersion(item.displayVersionString);
    setStatus(Status::availableVersion(item.displayVersionString));
    setDownloadProgress(std::nullopt);
    record(QStringLiteral("available"), QStringLiteral("info"), {{QStringLiteral("build"), item.versionString}});
}

void AppUpdater::didNotFindUpdate(const UpdateError&) {
    // An answer of no update is a successful check, so the attempt count starts over.
    cancelRetry(true);
    setLastCheckedAt(now_());
    saveRecovery();
    clearInstallHandler();
    setAvailableVersion(std::nullopt);
    setStatus(Status::noUpdate);
    record(QStringLiteral("no_update"));
}

void AppUpdater::willDownloadUpdate(const AppcastItem&) {
    cancelRetry(false);
    setFailureStage(FailureStage::download);
    setDownloadProgress(std::nullopt);
    setStatus(Status::downloading);
}

void AppUpdater::didDownloadUpdate(const AppcastItem& item) {
    setFailureStage(FailureStage::verification);
    setStatus(Status::downloaded);
    record(QStringLiteral("downloaded"), QStringLiteral("info"), {{QStringLiteral("build"), item.versionString}});
}

void AppUpdater::failedToDownloadUpdate(const AppcastItem& item, const UpdateError& error) {
    setAvailableVersion(item.displayVersionString);
    clearInstallHandler();
    handleFailure(error, FailureStage::download);
}

bool AppUpdater::willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow) {
    setAvailableVersion(item.displayVersionString);
    markReady(std::move(installNow));
    record(QStringLiteral("ready"), QStringLiteral("info"), {{QStringLiteral("build"), item.versionString}});
    return true;
}

void AppUpdater::userDidMakeChoice(UpdateChoice choice, const AppcastItem&, const UpdateState& state) {
    switch (choice) {
        case UpdateChoice::install:
            // willInstallUpdate sets the status for this stage.
            if (state.stage == UpdateState::installing) return;
            setStatus(state.stage == UpdateState::notDownloaded ? Status::downloading : Status::downloaded);
            return;
        case UpdateChoice::skip:
            // Skipping a version also forgets its retries, so nothing brings the check back early.
            cancelRetry(true);
            setStatus(Status::idle);
            setAvailableVersion(std::nullopt);
            clearInstallHandler();
            return;
        case UpdateChoice::dismiss: return;
    }
}

void AppUpdater::willInstallUpdate(const AppcastItem& item) {
    setFailureStage(FailureStage::installation);
    setStatus(Status::installing);
    record(QStringLiteral("installing"), QStringLiteral("info"), {{QStringLiteral("build"), item.versionString}});
}

void AppUpdater::didAbortWithError(const UpdateError& error) { handleFailure(error, std::nullopt); }

void AppUpdater::didFinishUpdateCycle(UpdateCheckKind, const std::optional<UpdateError>& error) {
    if (error) return;
    // Only the passing statuses are ended here; results such as no update or ready to install must
    // stay visible after the cycle.
    if (status_.kind == Status::checking || status_.kind == Status::downloading) setStatus(Status::idle);
}

bool AppUpdater::mayPerformUpdateCheck(UpdateCheckKind kind, UpdateError& refusal) {
    // Checks of other kinds are let through; the limits below apply to background ones.
    if (kind != UpdateCheckKind::background) return true;
    bool allowed = false;
    if (networkAvailable_) {
        // A pending retry refuses the check, leaving the work to the retry timer. So does a check
        // less than a day old: 20 hours is 72000 seconds, below 86400.
        allowed = !retryAt_ && (!lastCheckedAt_ || now_().secondsSince(*lastCheckedAt_) >= kDay);
    } else if (!retryAt_ && recoveryAllowed_) {
        setStatus(Status::offlineWaiting);
        // An offline check becomes a waiting retry, which networkChanged starts when the
        // connection returns.
        scheduleRetry(recoveryDelay_());
    }
    // The domain marks this as a deferral, so handleFailure ignores it instead of showing a
    // failure.
    if (!allowed) refusal = UpdateError{deferredErrorDomain(), 1, QString(), std::nullopt, nullptr};
    return allowed;
}

}  // namespace quillon
