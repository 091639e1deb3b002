/*
 * Stands between the update engine's callbacks and two receivers: the owner, which gets status,
 * progress and failures, and a standard driver, which has windows. `showUpdateFound` chooses the
 * route and `usingStandard_` remembers it; the download and extraction callbacks that follow reach
 * the windows only while it is set. Updates that need no window are answered here directly. Both
 * the owner and the standard driver may be null, so each use tests for them.
 */
#include "updates/driver/AppUpdateUserDriver.h"

#include <limits>

#include "updates/controller/AppUpdater.h"

namespace quillon {

AppUpdateUserDriver::AppUpdateUserDriver(AppUpdater* owner, StandardFactory makeStandard)
    : owner_(owner), makeStandard_(std::move(makeStandard)) {}

AppUpdateUserDriver::~AppUpdateUserDriver() = default;

// Made on first need and then kept. The result is null without a factory or when the factory gives
// nothing, and in the latter case the next call asks it again.
UpdateUserDriver* AppUpdateUserDriver::ensureStandard() {
    if (!standard_ && makeStandard_) standard_ = makeStandard_();
    return standard_.get();
}

void AppUpdateUserDriver::showUpdatePermissionRequest(PermissionReply reply) {
    usingStandard_ = true;
    if (auto* standard = ensureStandard()) standard->showUpdatePermissionRequest(reply);
}

// Drops a route left over from an earlier update; `showUpdateFound` chooses anew.
void AppUpdateUserDriver::showUserInitiatedUpdateCheck(Cancellation) { usingStandard_ = false; }

void AppUpdateUserDriver::showUpdateFound(const AppcastItem& item, const UpdateState& state, ChoiceReply reply) {
    // Updates that need the user's word, and updates whose signature failed, go to the
    // engine's windows; a failed signature is shown there with a dismiss button only.
    const bool signatureFailed = item.signingValidationStatus == AppcastItem::signingFailed;
    if (item.isInformationOnlyUpdate || item.isMajorUpgrade || signatureFailed) {
        usingStandard_ = true;
        if (auto* standard = ensureStandard()) {
            standard->showUpdateFound(item, state, reply);
        } else if (signatureFailed) {
            // With no window to show the failed signature, the update is turned down here, so the
            // engine still gets an answer and nothing is installed.
            reply(UpdateChoice::dismiss);
        }
        return;
    }
    usingStandard_ = false;
    if (state.stage == UpdateState::installing) {
        // The reply is copied into the handler because it outlives this call: installation starts
        // when the handler is run, not now.
        if (owner_) owner_->markReady([reply] { reply(UpdateChoice::install); });
        return;
    }
    // The user asked for this check, so the settings for automatic updates are not consulted.
    if (state.userInitiated) {
        reply(UpdateChoice::install);
        return;
    }
    // Both settings must be on: with downloads on but checks off, the update is dismissed.
    const bool automatic = owner_ && owner_->automaticallyDownloadsUpdates() && owner_->automaticallyChecksForUpdates();
    reply(automatic ? UpdateChoice::install : UpdateChoice::dismiss);
}

void AppUpdateUserDriver::showUpdateReleaseNotes(const QByteArray& data) {
    if (usingStandard_ && ensureStandard()) standard_->showUpdateReleaseNotes(data);
}

void AppUpdateUserDriver::showUpdateReleaseNotesFailedToDownload(const UpdateError& error) {
    if (usingStandard_ && ensureStandard()) standard_->showUpdateReleaseNotesFailedToDownload(error);
}

void AppUpdateUserDriver::showUpdateNotFound(const UpdateError&, Acknowledgement acknowledgement) { acknowledgement(); }

void AppUpdateUserDriver::showUpdaterError(const UpdateError& error, Acknowledgement acknowledgement) {
    // The owner hears of the failure on either route and before the acknowledgement, which is then
    // handed to the window or called here, not both.
    if (owner_) owner_->handleFailure(error, std::nullopt);
    if (usingStandard_ && ensureStandard()) {
        standard_->showUpdaterError(error, acknowledgement);
    } else {
        acknowledgement();
    }
}

void AppUpdateUserDriver::showDownloadInitiated(Cancellation cancel) {
    // Counted afresh for each download, or a second one would start with the bytes of the first.
    expectedBytes_ = 0;
    receivedBytes_ = 0;
    if (owner_ && owner_->status().kind == UpdateStatus::downloading) owner_->setDownloadProgress(std::nullopt);
    if (usingStandard_ && ensureStandard()) standard_->showDownloadInitiated(cancel);
}

void AppUpdateUserDriver::showDownloadDidReceiveExpectedContentLength(std::uint64_t length) {
    expectedBytes_ = length;
    reportProgress();
    if (usingStandard_ && ensureStandard()) standard_->showDownloadDidReceiveExpectedContentLength(length);
}

void AppUpdateUserDriver::showDownloadDidReceiveData(std::uint64_t length) {
    constexpr auto kMost = std::numeric_limits<std::uint64_t>::max();
    // Tested by subtraction, since the sum itself could wrap: with 5 left below the maximum and 10
    // more arriving, the count stays at the maximum.
    receivedBytes_ = (kMost - receivedBytes_ < length) ? kMost : receivedBytes_ + length;
    reportProgress();
    if (usingStandard_ && ensureStandard()) standard_->showDownloadDidReceiveData(length);
}

void AppUpdateUserDriver::reportProgress() {
    if (!owner_) return;
    // 50 of 200 bytes reports 0.25. With no announced length, or with 250 of 200 received, there
    // is no meaningful fraction, so none is reported.
    if (expectedBytes_ > 0 && expectedBytes_ >= receivedBytes_) {
        owner_->receivedDownloadProgress(static_cast<double>(receivedBytes_) / static_cast<double>(expectedBytes_));
    } else {
        owner_->receivedDownloadProgress(std::nullopt);
    }
}

void AppUpdateUserDriver::showDownloadDidStartExtractingUpdate() {
    if (owner_) {
        // Set before the status, so the stage already fits when the status changes to
        // `downloaded`.
        owner_->setFailureStage(UpdateFailureStage::verification);
        owner_->setStatus(UpdateStatus::downloaded);
    }
    if (usingStandard_ && ensureStandard()) standard_->showDownloadDidStartExtractingUpdate();
}

void AppUpdateUserDriver::showExtractionReceivedProgress(double fraction) {
    if (usingStandard_ && ensureStandard()) standard_->showExtractionReceivedProgress(fraction);
}

void AppUpdateUserDriver::showReadyToInstallAndRelaunch(ChoiceReply reply) {
    if (owner_) owner_->markReady([reply] { reply(UpdateChoice::install); });
    if (usingStandard_) {
        // The decision to install now rests with the owner's handler, so the windows are closed
        // and forwarding ends.
        if (ensureStandard()) standard_->dismissUpdateInstallation();
        usingStandard_ = false;
    }
}

void AppUpdateUserDriver::showInstallingUpdate(bool applicationTerminated, Cancellation retryTerminatingApplication) {
    // This step goes to the standard driver whichever route the update took before.
    usingStandard_ = true;
    if (ensureStandard()) standard_->showInstallingUpdate(applicationTerminated, retryTerminatingApplication);
}

void AppUpdateUserDriver::showUpdateInstalledAndRelaunched(bool, Acknowledgement acknowledgement) { acknowledgement(); }

void AppUpdateUserDriver::dismissUpdateInstallation() {
    if (usingStandard_ && ensureStandard()) standard_->dismissUpdateInstallation();
    // Cleared only after the windows were dismissed, because the flag decides whether that call is
    // forwarded; the owner is told last.
    usingStandard_ = false;
    if (owner_) owner_->userDriverDismissed();
}

void AppUpdateUserDriver::showUpdateInFocus() {
    if (usingStandard_ && ensureStandard()) standard_->showUpdateInFocus();
}

}  // namespace quillon
