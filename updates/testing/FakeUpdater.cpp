/*
 * Plays an update session by calling the driver and the delegate directly, in a fixed order, with
 * no timers, threads or files. A check asks the delegate for permission and then replays
 * `nextOutcome`; a found update waits for its reply, an install answer leads to the download, and
 * a completed download leaves the update staged. Both installNow and applicationWillTerminate need
 * a staged update and clear that mark, so one update is installed once, now or at quit. The
 * replies capture `this`, so the fake must outlive them.
 */
#include "updates/testing/FakeUpdater.h"

#include "updates/engine/UpdaterDelegate.h"

namespace quillon {

FakeUpdater::FakeUpdater(UpdateUserDriver& driver, UpdaterDelegate& delegate) : driver_(driver), delegate_(delegate) {}

AppcastItem FakeUpdater::defaultItem() {
    AppcastItem item;
    item.displayVersionString = QStringLiteral("1.1.0");
    item.versionString = QStringLiteral("2");
    item.signingValidationStatus = AppcastItem::signingPassed;
    return item;
}

std::optional<UpdateError> FakeUpdater::start() { return startError; }

// Each observer that is set gets the current value at once, so a listener starts in step without
// waiting for a change.
void FakeUpdater::setObservers(Observers observers) {
    observers_ = std::move(observers);
    if (observers_.canCheckForUpdates) observers_.canCheckForUpdates(canCheck_);
    if (observers_.automaticallyChecksForUpdates) observers_.automaticallyChecksForUpdates(autoChecks_);
    if (observers_.automaticallyDownloadsUpdates) observers_.automaticallyDownloadsUpdates(autoDownloads_);
}

void FakeUpdater::setCanCheckForUpdates(bool value) {
    canCheck_ = value;
    if (observers_.canCheckForUpdates) observers_.canCheckForUpdates(value);
}

void FakeUpdater::setAutomaticallyDownloadsUpdates(bool on) {
    autoDownloads_ = on;
    if (observers_.automaticallyDownloadsUpdates) observers_.automaticallyDownloadsUpdates(on);
}

void FakeUpdater::setAutomaticallyChecksForUpdates(bool on) {
    autoChecks_ = on;
    if (observers_.automaticallyChecksForUpdates) observers_.automaticallyChecksForUpdates(on);
}

void FakeUpdater::checkForUpdates() {
    ++checkRequests;
    driver_.showUserInitiatedUpdateCheck(UpdateUserDriver::Cancellation([] {}));
    UpdateError refusal;
    if (!delegate_.mayPerformUpdateCheck(UpdateCheckKind::userInitiated, refusal)) return;
    switch (nextOutcome) {
        case Outcome::found: replayFound(true); break;
        case Outcome::notFound: replayNotFound(); break;
        case Outcome::checkFailure: replayFailure(false); break;
        // A download can only fail after an update was found and accepted, so this starts like
        // `found`. replayDownload reads nextOutcome again and fails there.
        case Outcome::downloadFailure: replayFound(true); break;
    }
}

bool FakeUpdater::backgroundCheck() {
    UpdateError refusal;
    // A refusal is counted and kept for the test; no session begins and the driver hears nothing.
    if (!delegate_.mayPerformUpdateCheck(UpdateCheckKind::background, refusal)) {
        ++backgroundChecksRefused;
        lastRefusal = refusal;
        return false;
    }
    switch (nextOutcome) {
        case Outcome::found:
        case Outcome::downloadFailure: replayFound(false); break;
        case Outcome::notFound: replayNotFound(UpdateCheckKind::background); break;
        case Outcome::checkFailure: replayFailure(false, UpdateCheckKind::background); break;
    }
    return true;
}

void FakeUpdater::replayFound(bool userInitiated, int stage) {
    session_ = true;
    delegate_.didFindValidUpdate(item);
    const UpdateState state{stage, userInitiated};
    // The reply may come after this function has returned, so `state` is copied into it. `item` is
    // read when the answer arrives, so changing it in between changes the outcome.
    driver_.showUpdateFound(item, state, UpdateUserDriver::ChoiceReply([this, state, userInitiated](UpdateChoice choice) {
        answerFound(choice, state, userInitiated);
    }));
}

void FakeUpdater::answerFound(UpdateChoice choice, UpdateState state, bool userInitiated) {
    choices.push_back(choice);
    const auto kind = userInitiated ? UpdateCheckKind::userInitiated : UpdateCheckKind::background;
    // This comes before userDidMakeChoice, so the delegate hears of an abort and not of an
    // accepted install. Any other choice for such an item takes the ordinary path below.
    if (choice == UpdateChoice::install && item.signingValidationStatus == AppcastItem::signingFailed) {
        // Never go on with an item whose signature failed, whatever the answer.
        refusedUnsafeInstall = true;
        const UpdateError error = engineError(updateError::signature, QStringLiteral("The update is improperly signed."));
        delegate_.didAbortWithError(error);
        driver_.showUpdaterError(error, Acknowledgement([] {}));
        finish(kind, error);
        return;
    }
    if (choice != UpdateChoice::install) {
        delegate_.userDidMakeChoice(choice, item, state);
        finish(kind, std::nullopt);
        return;
    }
    delegate_.userDidMakeChoice(choice, item, state);
    // An update already at the installing stage is not downloaded again; installNow does nothing
    // unless an earlier replay staged it.
    if (state.stage == UpdateState::installing) {
        installNow();
        return;
    }
    // With downloadOnInstall false the session stays open until the test calls replayDownload().
    if (downloadOnInstall) replayDownload();
}

void FakeUpdater::replayDownload() {
    session_ = true;
    delegate_.willDownloadUpdate(item);
    driver_.showDownloadInitiated(UpdateUserDriver::Cancellation([] {}));
    driver_.showDownloadDidReceiveExpectedContentLength(downloadBytes);
    if (nextOutcome == Outcome::downloadFailure) {
        driver_.showDownloadDidReceiveData(downloadBytes / 2);
        delegate_.failedToDownloadUpdate(item, failure);
        driver_.showUpdaterError(failure, Acknowledgement([] {}));
        finish(UpdateCheckKind::userInitiated, failure);
        return;
    }
    driver_.showDownloadDidReceiveData(downloadBytes / 2);
    // The remainder, not a second half, so that the reports add up for odd sizes too: 1001 gives
    // 500, then 501.
    driver_.showDownloadDidReceiveData(downloadBytes - downloadBytes / 2);
    delegate_.didDownloadUpdate(item);
    driver_.showDownloadDidStartExtractingUpdate();
    driver_.showExtractionReceivedProgress(1.0);
    // Set before the calls below, since each hands out a way to install and installNow returns
    // without a staged update.
    staged_ = true;
    delegate_.willInstallUpdateOnQuit(item, [this] { installNow(); });
    driver_.showReadyToInstallAndRelaunch(UpdateUserDriver::ChoiceReply([this](UpdateChoice choice) {
        if (choice == UpdateChoice::install) installNow();
    }));
    // The cycle ends while the update may still be waiting. staged_ outlives the session, so a
    // later reply or a quit can still install it.
    finish(UpdateCheckKind::userInitiated, std::nullopt);
}

void FakeUpdater::installNow() {
    // The delegate's handler and the driver's reply both lead here, so a second call must do
    // nothing.
    if (installedAndRelaunched || !staged_) return;
    delegate_.willInstallUpdate(item);
    driver_.showInstallingUpdate(false, UpdateUserDriver::Cancellation([] {}));
    installedAndRelaunched = true;
    staged_ = false;
}

// Finding no update is passed on as an error, yet the cycle finishes without one, unlike in
// replayFailure.
void FakeUpdater::replayNotFound(UpdateCheckKind kind) {
    session_ = true;
    const UpdateError none = engineError(updateError::noUpdate, QStringLiteral("You're up to date!"));
    driver_.showUpdateNotFound(none, Acknowledgement([] {}));
    delegate_.didNotFindUpdate(none);
    delegate_.didAbortWithError(none);
    finish(kind, std::nullopt);
}

void FakeUpdater::replayFailure(bool duringDownload, UpdateCheckKind kind) {
    session_ = true;
    if (duringDownload) {
        delegate_.failedToDownloadUpdate(item, failure);
    } else {
        delegate_.didAbortWithError(failure);
    }
    driver_.showUpdaterError(failure, Acknowledgement([] {}));
    finish(kind, failure);
}

void FakeUpdater::finish(UpdateCheckKind kind, const std::optional<UpdateError>& error) {
    // Cleared first, so a delegate that asks during didFinishUpdateCycle sees no session in
    // progress.
    session_ = false;
    delegate_.didFinishUpdateCycle(kind, error);
}

void FakeUpdater::applicationWillTerminate() {
    if (!staged_) return;
    installedOnQuit = true;
    staged_ = false;
}

}  // namespace quillon
