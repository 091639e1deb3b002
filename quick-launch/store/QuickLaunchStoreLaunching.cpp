// Opening shortcuts: local targets and web pages with the default opener, web
// pages in the browser the user chose.
#include <QPointer>
#include <memory>

#include "platform/foundation/Uuid.h"
#include "quick-launch/store/QuickLaunchStore.h"

namespace quillon {

bool QuickLaunchStore::launch(const QuickLaunchItem& item) {
    const QUuid request = makeUuid();
    launchRequest_ = request;

    QString target;
    try {
        target = resolvedURL(item);
    } catch (...) {
        return failLaunch(item);
    }

    if (item.kind == QuickLaunchKind::web) {
        const auto browserID = browserID_ ? browserID_() : std::nullopt;
        if (browserID && !browserID->isEmpty()) {
            openInBrowser_(target, *browserID,
                           [store = QPointer<QuickLaunchStore>(this), request, id = item.id](std::optional<QuickLaunchBrowserFailure> failure) {
                               if (store) store->completeBrowserLaunch(request, id, failure);
                           });
            return true;
        }
    }

    if (!openURL_) return failLaunch(item);
    // The opener may answer inside the call (a refused address, a missing file) or only once
    // it has exited or outlived its grace period; both end in completeLaunch.
    struct Answer {
        bool pending = true;  // still inside this call
        std::optional<bool> opened;
    };
    auto answer = std::make_shared<Answer>();
    openURL_(target, [store = QPointer<QuickLaunchStore>(this), request, item, answer](bool opened) {
        if (answer->pending) {
            answer->opened = opened;
            return;
        }
        if (store) store->completeLaunch(request, item, opened, true);
    });
    answer->pending = false;
    if (!answer->opened) return true;  // handed over; the answer comes later
    completeLaunch(request, item, *answer->opened, false);
    return *answer->opened;
}

void QuickLaunchStore::completeLaunch(const QUuid& request, const QuickLaunchItem& item, bool opened, bool answeredLater) {
    // Only the latest launch's answer counts.
    if (launchRequest_ != request) return;
    if (!opened) {
        // The shortcut as it is now: it may have been renamed while the opener ran.
        failLaunch(state_.find(item.id).value_or(item));
        // Callers react to an immediate failure themselves; a late one needs the hook.
        if (answeredLater && onLaunchFailure_) onLaunchFailure_();
        return;
    }
    saved();
    markValid(item.id);
    if (onLaunch_) onLaunch_();
}

bool QuickLaunchStore::failLaunch(const QuickLaunchItem& item) {
    selectionRecovery_.reset();
    retryOperation_ = nullptr;
    setRecoveryID(item.id);
    QSet<QUuid> ids = invalidIDs_;
    ids.insert(item.id);
    setInvalidIDs(std::move(ids));
    setError(item.kind == QuickLaunchKind::web ? QStringLiteral("无法打开网页，请检查网址后重试。")
                                               : QStringLiteral("找不到「") + item.name + QStringLiteral("」，请重新选择目标。"));
    return false;
}

void QuickLaunchStore::completeBrowserLaunch(const QUuid& request, const QUuid& itemID, std::optional<QuickLaunchBrowserFailure> failure) {
    // Only the latest launch's answer counts.
    if (launchRequest_ != request) return;
    saved();
    if (failure) {
        retryOperation_ = [store = QPointer<QuickLaunchStore>(this), itemID] {
            if (!store) return false;
            const auto current = store->state().find(itemID);
            return current && store->launch(*current);
        };
        setError(description(*failure));
        if (onLaunchFailure_) onLaunchFailure_();
        return;
    }
    markValid(itemID);
    if (onLaunch_) onLaunch_();
}

}  // namespace quillon
