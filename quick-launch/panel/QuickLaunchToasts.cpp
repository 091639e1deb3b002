// The panel's one toast: the store's error (or the menu-bar capacity notice)
// with the action that repairs it, or undo after a removal; its 3-second
// lifetime, held while hovered or focused; and the repair action itself.
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon {

namespace {

const QString kCapacityNotice = QStringLiteral("菜单栏空间不足，仍可在面板中打开");

}  // namespace

std::optional<QString> QuickLaunchViewController::errorToastMessage() const {
    // A store error hides the capacity notice for as long as it stands.
    if (store_.error()) return store_.error();
    if (capacityID_) return kCapacityNotice;
    return std::nullopt;
}

void QuickLaunchViewController::removeToast() {
    toastLifetime_.cancel();
    toastPresentation_.dismiss();
    toast_ = nullptr;
}

void QuickLaunchViewController::synchronizeErrorToast() {
    const auto message = errorToastMessage();
    if (!message) {
        // Without a key the toast on show, such as the undo after a removal, is not an error toast
        // and is left to its own lifetime.
        if (errorToastKey_) {
            removeToast();
            errorToastKey_.reset();
        }
        return;
    }
    std::optional<QString> action;
    const auto& state = store_.state();
    const auto recovering = store_.recoveryID() ? state.find(*store_.recoveryID()) : std::nullopt;
    // Tried in the same order as in recover(); if the two drift apart, the button's title names a
    // different step from the one taken.
    if (store_.selectionRecovery()) action = QStringLiteral("重新选择…");
    else if (recovering && recovering->kind == QuickLaunchKind::web) action = QStringLiteral("更改网址…");
    else if (recovering) action = QStringLiteral("重新选择…");
    else if (store_.hasRetry()) action = QStringLiteral("重试");

    // refresh() comes here each time. An equal key keeps the present toast and its running
    // lifetime; a new message or a new action replaces it.
    const QString key = *message + action.value_or(QString());
    if (errorToastKey_ == key) return;
    toastLifetime_.cancel();
    // Left over from the old toast, either flag could keep the new one paused, since pauseToast()
    // combines both.
    toastHovered_ = false;
    toastFocused_ = false;
    toastPresentation_.dismiss();
    errorToastKey_ = key;
    const QPointer<QuickLaunchViewController> weak(this);
    PanelToastContent content;
    content.message = *message;
    content.warning = true;
    content.actionTitle = action;
    content.action = [weak] {
        if (weak) weak->recover();
    };
    content.dismiss = [weak] {
        if (weak) weak->dismissError();
    };
    auto* toast = new PanelToastView(content);
    // Set before the lifetime starts: expiry and pausing both check that their toast is still this
    // one.
    toast_ = toast;
    startToastLifetime(toast, [weak] {
        if (weak) weak->dismissError();
    });
}

void QuickLaunchViewController::startToastLifetime(PanelToastView* toast, std::function<void()> expire) {
    const QPointer<QuickLaunchViewController> weak(this);
    const QPointer<PanelToastView> shown(toast);
    toast->setOnHoverChange([weak, shown](bool hovered) {
        if (weak && shown) weak->pauseToast(shown, hovered, std::nullopt);
    });
    toast->setOnFocusChange([weak, shown](bool focused) {
        if (weak && shown) weak->pauseToast(shown, std::nullopt, focused);
    });
    toastLifetime_.cancel();
    toastLifetime_.start([weak, shown, expire = std::move(expire)] {
        if (weak && shown && weak->toast_ == shown) expire();
    });
}

void QuickLaunchViewController::pauseToast(PanelToastView* toast, std::optional<bool> hovered, std::optional<bool> focused) {
    // A toast that has been replaced or is on its way out may still report hover or focus changes;
    // they must not pause its successor.
    if (!toast || toast != toast_ || toast->isRetiring()) return;
    // An empty value leaves its flag as it was. Time runs again only when both are false, so
    // moving the pointer away while the toast has focus keeps it paused.
    if (hovered) toastHovered_ = *hovered;
    if (focused) toastFocused_ = *focused;
    toastLifetime_.setPaused(toastHovered_ || toastFocused_);
}

void QuickLaunchViewController::clearToast() {
    toastLifetime_.cancel();
    toastHovered_ = false;
    toastFocused_ = false;
    toastPresentation_.dismiss();
    toast_ = nullptr;
    // Cleared before refresh(), so a store error that still stands gets a fresh toast.
    errorToastKey_.reset();
    refresh();
}

void QuickLaunchViewController::showUndo(const QString& name) {
    clearToast();
    const QPointer<QuickLaunchViewController> weak(this);
    PanelToastContent content;
    content.message = QStringLiteral("已移除「") + name + QStringLiteral("」");
    content.actionTitle = QStringLiteral("撤销");
    content.action = [weak] {
        if (!weak) return;
        // A failed undo does not clear the toast here.
        if (weak->store_.undoRemove()) {
            weak->clearToast();
            weak->refresh();
        }
    };
    content.dismiss = [weak] {
        if (weak) weak->clearToast();
    };
    auto* toast = new PanelToastView(content);
    toast->actionButton()->setAccessibleName(QStringLiteral("撤销移除"));
    toast_ = toast;
    startToastLifetime(toast, [weak] {
        if (weak) weak->clearToast();
    });
    refresh();
}

void QuickLaunchViewController::dismissError() {
    capacityID_.reset();
    store_.saved();
    // With neither a store error nor a capacity notice left, synchronizeErrorToast() takes the
    // toast down from here.
    refresh();
}

void QuickLaunchViewController::recover() {
    // Reloads the store before an open edit is saved again. If it is still not writable, the
    // editor stays open.
    if (!store_.writable() && (renamingID_ || webEditing_)) {
        store_.reload();
        if (!store_.writable()) {
            refresh();
            return;
        }
    }
    // An open editor comes first: repeating its save goes before the repairs the store offers.
    if (renamingID_) {
        commitRename();
        return;
    }
    if (webEditing_) {
        saveWeb();
        return;
    }
    const auto& state = store_.state();
    if (const auto selection = store_.selectionRecovery()) {
        // A selection without an id, or whose shortcut is gone, is chosen again with nothing to
        // replace.
        const auto replaced = selection->id ? state.find(*selection->id) : std::nullopt;
        choose(selection->kind, replaced);
        return;
    }
    if (store_.recoveryID()) {
        // If the shortcut has gone meanwhile, control falls through to the retry below.
        if (const auto item = state.find(*store_.recoveryID())) {
            if (item->kind == QuickLaunchKind::web) beginWeb(item);
            else choose(item->kind, item);
            return;
        }
    }
    if (const auto retry = store_.retryOperation()) retry();
    refresh();
}

}  // namespace quillon
