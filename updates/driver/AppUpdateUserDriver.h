#pragma once
// The silent user driver: answers the engine's user-interface requests without
// any window on the ordinary road. It decides whether a found update downloads,
// feeds download progress and readiness to the controller, and reports errors to
// its failure handling. Only the cases that need the user go to the engine's own
// windows (the standard driver): the permission request, information-only updates,
// major upgrades, updates whose signature failed, and the installer's progress.
// Holds the controller weakly. Main thread only.
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>

#include "updates/engine/UpdateUserDriver.h"

namespace quillon {

class AppUpdater;

class AppUpdateUserDriver final : public UpdateUserDriver {
public:
    using StandardFactory = std::function<std::unique_ptr<UpdateUserDriver>()>;

    AppUpdateUserDriver(AppUpdater* owner, StandardFactory makeStandard);
    ~AppUpdateUserDriver() override;

    bool usingStandard() const { return usingStandard_; }
    std::uint64_t expectedBytes() const { return expectedBytes_; }
    std::uint64_t receivedBytes() const { return receivedBytes_; }
    // Null until first needed (or without a factory).
    UpdateUserDriver* standard() const { return standard_.get(); }

    void showUpdatePermissionRequest(PermissionReply reply) override;
    void showUserInitiatedUpdateCheck(Cancellation cancel) override;
    void showUpdateFound(const AppcastItem& item, const UpdateState& state, ChoiceReply reply) override;
    void showUpdateReleaseNotes(const QByteArray& data) override;
    void showUpdateReleaseNotesFailedToDownload(const UpdateError& error) override;
    void showUpdateNotFound(const UpdateError& error, Acknowledgement acknowledgement) override;
    void showUpdaterError(const UpdateError& error, Acknowledgement acknowledgement) override;
    void showDownloadInitiated(Cancellation cancel) override;
    void showDownloadDidReceiveExpectedContentLength(std::uint64_t length) override;
    void showDownloadDidReceiveData(std::uint64_t length) override;
    void showDownloadDidStartExtractingUpdate() override;
    void showExtractionReceivedProgress(double fraction) override;
    void showReadyToInstallAndRelaunch(ChoiceReply reply) override;
    void showInstallingUpdate(bool applicationTerminated, Cancellation retryTerminatingApplication) override;
    void showUpdateInstalledAndRelaunched(bool relaunched, Acknowledgement acknowledgement) override;
    void dismissUpdateInstallation() override;
    void showUpdateInFocus() override;

private:
    UpdateUserDriver* ensureStandard();
    void reportProgress();

    QPointer<AppUpdater> owner_;
    StandardFactory makeStandard_;
    std::unique_ptr<UpdateUserDriver> standard_;
    bool usingStandard_ = false;
    std::uint64_t expectedBytes_ = 0;
    std::uint64_t receivedBytes_ = 0;
};

}  // namespace quillon
