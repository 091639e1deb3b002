#pragma once
// An update engine: finds, downloads, verifies and installs updates of the running
// bundle. Made once, only when the bundle's configuration passes, with the user
// driver and the delegate it reports to (neither owned; both outlive it). Every
// call and every report happens on the main thread.
//
// Call order (the controller's status machine relies on it; FakeUpdater replays it):
//  1. User check: driver.showUserInitiatedUpdateCheck, delegate.mayPerformUpdateCheck(user),
//     then the feed is fetched. Background checks (the engine's own 24-hour schedule)
//     ask mayPerformUpdateCheck(background) first; a refusal skips the check silently.
//  2. Found: delegate.didFindValidUpdate, then driver.showUpdateFound(item,
//     {stage 0, userInitiated}, reply).
//  3. Install chosen: delegate.willDownloadUpdate, driver.showDownloadInitiated,
//     ...ExpectedContentLength, ...ReceiveData (repeated), delegate.didDownloadUpdate,
//     driver.showDownloadDidStartExtractingUpdate, ...ExtractionReceivedProgress
//     (repeated), delegate.willInstallUpdateOnQuit(item, installNow),
//     driver.showReadyToInstallAndRelaunch(reply), delegate.didFinishUpdateCycle(no error).
//     Skip or dismiss: delegate.userDidMakeChoice, then didFinishUpdateCycle(no error).
//     An item whose signature failed is never installed, whatever the reply.
//  4. Not found: driver.showUpdateNotFound(1001) and delegate.didNotFindUpdate(1001),
//     optionally delegate.didAbortWithError(1001), then didFinishUpdateCycle.
//  5. Failure: delegate.failedToDownloadUpdate (downloads only) or didAbortWithError,
//     plus driver.showUpdaterError, then didFinishUpdateCycle(error). The failure
//     arrives twice on purpose.
//  6. Install now (installNow, or install replied to the ready prompt):
//     delegate.willInstallUpdate, driver.showInstallingUpdate, then the app quits, the
//     update is installed and the app relaunched. At the next launch the engine
//     calls driver.showUpdateInstalledAndRelaunched.
//  7. Install on quit: at a normal quit the staged update installs without relaunch.
//
// sessionInProgress is true from the start of a check to the end of its cycle,
// download and preparation included.
#include <functional>
#include <memory>
#include <optional>

#include "updates/engine/UpdateError.h"

namespace quillon {

class UpdaterDelegate;
class UpdateUserDriver;

class Updater {
public:
    // Observed values: called with the current value when set, then on every change.
    struct Observers {
        std::function<void(bool)> canCheckForUpdates;
        std::function<void(bool)> automaticallyChecksForUpdates;
        std::function<void(bool)> automaticallyDownloadsUpdates;
    };

    virtual ~Updater() = default;

    // Once; nullopt on success.
    virtual std::optional<UpdateError> start() = 0;
    virtual void setObservers(Observers observers) = 0;

    virtual bool canCheckForUpdates() const = 0;
    virtual bool sessionInProgress() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual bool automaticallyDownloadsUpdates() const = 0;
    // Persisted by the engine. Set downloads first, then checks.
    virtual void setAutomaticallyDownloadsUpdates(bool on) = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;

    // Starts a user-initiated check.
    virtual void checkForUpdates() = 0;
    // The application is quitting normally: a staged update installs without relaunch.
    virtual void applicationWillTerminate() {}
};

// Makes the engine once the configuration passed.
using UpdaterFactory = std::function<std::unique_ptr<Updater>(UpdateUserDriver& driver, UpdaterDelegate& delegate)>;

}  // namespace quillon
