#pragma once
// The engine's user-interface requests, always on the main thread. Every reply,
// acknowledgement and cancellation is a OnceReply: calling it twice does nothing.
#include <QByteArray>
#include <cstdint>

#include "updates/engine/AppcastItem.h"
#include "updates/engine/OnceReply.h"
#include "updates/engine/UpdateError.h"

namespace quillon {

// Answers to the permission request: check automatically, download automatically.
struct UpdatePermission {
    bool automaticallyCheck = false;
    bool automaticallyDownload = false;
};

class UpdateUserDriver {
public:
    using ChoiceReply = OnceReply<UpdateChoice>;
    using PermissionReply = OnceReply<UpdatePermission>;
    using Cancellation = OnceReply<>;

    virtual ~UpdateUserDriver() = default;

    virtual void showUpdatePermissionRequest(PermissionReply reply) = 0;
    virtual void showUserInitiatedUpdateCheck(Cancellation cancel) = 0;
    virtual void showUpdateFound(const AppcastItem& item, const UpdateState& state, ChoiceReply reply) = 0;
    virtual void showUpdateReleaseNotes(const QByteArray& data) = 0;
    virtual void showUpdateReleaseNotesFailedToDownload(const UpdateError& error) = 0;
    virtual void showUpdateNotFound(const UpdateError& error, Acknowledgement acknowledgement) = 0;
    virtual void showUpdaterError(const UpdateError& error, Acknowledgement acknowledgement) = 0;
    virtual void showDownloadInitiated(Cancellation cancel) = 0;
    virtual void showDownloadDidReceiveExpectedContentLength(std::uint64_t length) = 0;
    virtual void showDownloadDidReceiveData(std::uint64_t length) = 0;
    virtual void showDownloadDidStartExtractingUpdate() = 0;
    virtual void showExtractionReceivedProgress(double fraction) = 0;
    // `reply` with install installs now and relaunches; dismiss keeps it for the quit.
    virtual void showReadyToInstallAndRelaunch(ChoiceReply reply) = 0;
    virtual void showInstallingUpdate(bool applicationTerminated, Cancellation retryTerminatingApplication) = 0;
    virtual void showUpdateInstalledAndRelaunched(bool relaunched, Acknowledgement acknowledgement) = 0;
    virtual void dismissUpdateInstallation() = 0;
    virtual void showUpdateInFocus() = 0;
};

}  // namespace quillon
