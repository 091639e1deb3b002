#pragma once
// The engine's own windows, for the few cases the silent driver hands over: the
// permission request, information-only updates (a link only), major upgrades,
// updates whose signature failed (an error with a dismiss button only: such an
// update can never be answered with "install"), errors while they are in charge,
// and the installer's progress. Minimal non-blocking message boxes; release notes
// are shown as plain text, never as HTML.
#include <QMessageBox>
#include <QPointer>
#include <vector>

#include "updates/engine/UpdateUserDriver.h"

class QWidget;

namespace quillon {

class StandardUpdateDriver final : public UpdateUserDriver {
public:
    explicit StandardUpdateDriver(bool english);
    ~StandardUpdateDriver() override;

    // The answers a found update's window offers, in button order.
    static std::vector<UpdateChoice> choicesFor(const AppcastItem& item);
    // The open window, if any (tests).
    QMessageBox* window() const { return window_; }

    void showUpdatePermissionRequest(PermissionReply reply) override;
    void showUserInitiatedUpdateCheck(Cancellation) override {}
    void showUpdateFound(const AppcastItem& item, const UpdateState& state, ChoiceReply reply) override;
    void showUpdateReleaseNotes(const QByteArray& data) override;
    void showUpdateReleaseNotesFailedToDownload(const UpdateError&) override {}
    void showUpdateNotFound(const UpdateError&, Acknowledgement acknowledgement) override { acknowledgement(); }
    void showUpdaterError(const UpdateError& error, Acknowledgement acknowledgement) override;
    void showDownloadInitiated(Cancellation) override {}
    void showDownloadDidReceiveExpectedContentLength(std::uint64_t) override {}
    void showDownloadDidReceiveData(std::uint64_t) override {}
    void showDownloadDidStartExtractingUpdate() override {}
    void showExtractionReceivedProgress(double) override {}
    void showReadyToInstallAndRelaunch(ChoiceReply reply) override;
    void showInstallingUpdate(bool applicationTerminated, Cancellation retryTerminatingApplication) override;
    void showUpdateInstalledAndRelaunched(bool, Acknowledgement acknowledgement) override { acknowledgement(); }
    void dismissUpdateInstallation() override;
    void showUpdateInFocus() override;

private:
    QMessageBox* open(const QString& text, const QString& informative);

    bool english_;
    QPointer<QMessageBox> window_;
};

}  // namespace quillon
