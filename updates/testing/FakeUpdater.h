#pragma once
// A scriptable update engine that replays the engine's call order (Updater.h)
// without a network: the controller, the retry policy, the driver and the views
// are tested over it, and the settings pages can be shown in any update state.
//
// Script the next check with `nextOutcome` (found, not found, failure), or drive
// each step by hand with the replay functions.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "updates/engine/AppcastItem.h"
#include "updates/engine/UpdateUserDriver.h"
#include "updates/engine/Updater.h"

namespace quillon {

class UpdaterDelegate;

class FakeUpdater final : public Updater {
public:
    enum class Outcome { found, notFound, checkFailure, downloadFailure };

    FakeUpdater(UpdateUserDriver& driver, UpdaterDelegate& delegate);

    // --- Script -------------------------------------------------------------------
    std::optional<UpdateError> startError;
    Outcome nextOutcome = Outcome::notFound;
    AppcastItem item = defaultItem();
    UpdateError failure = engineError(updateError::feed, QStringLiteral("The update feed could not be read."));
    std::uint64_t downloadBytes = 1000;
    // Whether a found update's download and preparation run on their own once installing
    // was chosen (false: the test calls replayDownload()).
    bool downloadOnInstall = true;

    static AppcastItem defaultItem();
    void setCanCheckForUpdates(bool value);
    void setSessionInProgress(bool value) { session_ = value; }

    // --- Replays ------------------------------------------------------------------
    // One user-initiated check with the scripted outcome.
    void checkForUpdates() override;
    // A background check of the engine's own schedule; false when the delegate refused it.
    bool backgroundCheck();
    void replayFound(bool userInitiated, int stage = UpdateState::notDownloaded);
    void replayDownload();
    void replayNotFound(UpdateCheckKind kind = UpdateCheckKind::userInitiated);
    void replayFailure(bool duringDownload, UpdateCheckKind kind = UpdateCheckKind::userInitiated);

    // --- What happened ------------------------------------------------------------
    int checkRequests = 0;
    int backgroundChecksRefused = 0;
    std::optional<UpdateError> lastRefusal;
    std::vector<UpdateChoice> choices;   // every reply to a found update
    bool installedAndRelaunched = false;  // installNow ran
    bool installedOnQuit = false;         // a staged update installed at quit
    bool refusedUnsafeInstall = false;    // install was answered for an item that failed its signature
    bool staged() const { return staged_; }

    // --- Updater ------------------------------------------------------------------
    std::optional<UpdateError> start() override;
    void setObservers(Observers observers) override;
    bool canCheckForUpdates() const override { return canCheck_; }
    bool sessionInProgress() const override { return session_; }
    bool automaticallyChecksForUpdates() const override { return autoChecks_; }
    bool automaticallyDownloadsUpdates() const override { return autoDownloads_; }
    void setAutomaticallyDownloadsUpdates(bool on) override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    void applicationWillTerminate() override;

private:
    void answerFound(UpdateChoice choice, UpdateState state, bool userInitiated);
    void installNow();
    void finish(UpdateCheckKind kind, const std::optional<UpdateError>& error);

    UpdateUserDriver& driver_;
    UpdaterDelegate& delegate_;
    Observers observers_;
    bool canCheck_ = true;
    bool session_ = false;
    bool autoChecks_ = true;
    bool autoDownloads_ = true;
    bool staged_ = false;
};

}  // namespace quillon
