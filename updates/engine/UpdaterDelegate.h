#pragma once
// What an update engine tells its delegate (the update controller), always on the
// main thread, in the order documented in Updater.h.
#include <functional>
#include <optional>

#include "updates/engine/AppcastItem.h"
#include "updates/engine/UpdateError.h"

namespace quillon {

class UpdaterDelegate {
public:
    virtual ~UpdaterDelegate() = default;

    virtual void didFindValidUpdate(const AppcastItem& item) = 0;
    virtual void didNotFindUpdate(const UpdateError& error) = 0;
    virtual void willDownloadUpdate(const AppcastItem& item) = 0;
    virtual void didDownloadUpdate(const AppcastItem& item) = 0;
    virtual void failedToDownloadUpdate(const AppcastItem& item, const UpdateError& error) = 0;
    // The update is staged; the delegate keeps `installNow`, whose call installs at
    // once and relaunches. Answers whether the engine should wait for it (true).
    virtual bool willInstallUpdateOnQuit(const AppcastItem& item, std::function<void()> installNow) = 0;
    virtual void userDidMakeChoice(UpdateChoice choice, const AppcastItem& item, const UpdateState& state) = 0;
    virtual void willInstallUpdate(const AppcastItem& item) = 0;
    virtual void didAbortWithError(const UpdateError& error) = 0;
    virtual void didFinishUpdateCycle(UpdateCheckKind kind, const std::optional<UpdateError>& error) = 0;
    // Asked before every check; a refusal fills `refusal` and skips the check.
    virtual bool mayPerformUpdateCheck(UpdateCheckKind kind, UpdateError& refusal) = 0;
};

}  // namespace quillon
