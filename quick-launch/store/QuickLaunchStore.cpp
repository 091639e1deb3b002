/*
 * Loads the shortcut document from disk and passes edits through a copy, validate, write, publish
 * sequence, so the document in memory changes only after the disk has accepted it. Loading and
 * editing share one error state: a failure leaves a message and a closure that repeats the work,
 * and a success clears both. The setters for the error and the two id values emit only on a real
 * change, while publishing the document always emits. Loading must succeed, or find no file,
 * before edits are accepted.
 */
#include "quick-launch/store/QuickLaunchStore.h"

#include <QPointer>
#include <QThread>

#include "platform/foundation/Files.h"
#include "quick-launch/browser/QuickLaunchBrowser.h"
#include "quick-launch/model/ShortcutsFile.h"

namespace quillon {

namespace {

const QString kModule = QStringLiteral("quickLaunch");
const QString kUnreadable = QStringLiteral("无法读取快捷项数据");
const QString kNotSaved = QStringLiteral("快捷项未能保存");

// Ids from both lists, used after an edit to drop broken marks of shortcuts that are gone.
QSet<QUuid> idsOf(const QuickLaunchSnapshot& snapshot) {
    QSet<QUuid> ids;
    for (const auto* list : {&snapshot.upper, &snapshot.lower}) {
        for (const auto& item : *list) ids.insert(item.id);
    }
    return ids;
}

}  // namespace

QuickLaunchStore::QuickLaunchStore(QString url, DiagnosticLog& diagnostics, Workspace& workspace, QObject* parent)
    : QObject(parent), url_(std::move(url)), diagnostics_(diagnostics), workspace_(workspace) {
    // The default openers capture the workspace by reference, so it must outlive this store.
    openURL_ = [&workspace](const QString& target, std::function<void(bool)> done) { workspace.open(QUrl(target), std::move(done)); };
    browserID_ = [] { return std::optional<QString>(); };
    openInBrowser_ = [&workspace](const QString& target, const QString& browserID, BrowserCompletion completion) {
        QuickLaunchBrowser::open(workspace, target, browserID, std::move(completion));
    };
    // Signals emitted by this first load come before a caller can connect, so a new observer has
    // to read the current values itself.
    reload();
}

QString QuickLaunchStore::defaultURL() { return shortcutsFile::defaultPath(); }

void QuickLaunchStore::publishState(QuickLaunchSnapshot state) {
    state_ = std::move(state);
    emit stateChanged();
}

void QuickLaunchStore::setError(std::optional<QString> error) {
    if (error_ == error) return;
    error_ = std::move(error);
    emit errorChanged();
}

void QuickLaunchStore::setRecoveryID(std::optional<QUuid> id) {
    if (recoveryID_ == id) return;
    recoveryID_ = id;
    emit recoveryIDChanged();
}

void QuickLaunchStore::setInvalidIDs(QSet<QUuid> ids) {
    if (invalidIDs_ == ids) return;
    invalidIDs_ = std::move(ids);
    emit invalidIDsChanged();
}

void QuickLaunchStore::markValid(const QUuid& id) {
    QSet<QUuid> ids = invalidIDs_;
    ids.remove(id);
    setInvalidIDs(std::move(ids));
}

bool QuickLaunchStore::retry() {
    if (!retryOperation_) return false;
    // The action may replace itself while it runs; run a copy.
    const RetryOperation operation = retryOperation_;
    return operation();
}

void QuickLaunchStore::saved() {
    retryOperation_ = nullptr;
    selectionRecovery_.reset();
    setRecoveryID(std::nullopt);
    setError(std::nullopt);
}

// When the same message is already showing, no error signal fires, yet the retry action is still
// replaced by the newest one.
void QuickLaunchStore::failedWrite(RetryOperation retry) {
    selectionRecovery_.reset();
    retryOperation_ = std::move(retry);
    setRecoveryID(std::nullopt);
    setError(kNotSaved);
}

void QuickLaunchStore::reload() {
    Q_ASSERT(QThread::currentThread() == thread());
    std::optional<QuickLaunchSnapshot> loaded;
    try {
        loaded = shortcutsFile::read(url_);
    } catch (...) {
        writable_ = false;
        // The document in memory is left as it was; only the permission to write it is withdrawn.
        selectionRecovery_.reset();
        retryOperation_ = [store = QPointer<QuickLaunchStore>(this)] {
            if (!store) return false;
            store->reload();
            return store->writable_;
        };
        setError(kUnreadable);
        return;
    }
    writable_ = true;
    if (loaded) publishState(std::move(*loaded));
    saved();
}

bool QuickLaunchStore::change(const Edit& edit) {
    Q_ASSERT(QThread::currentThread() == thread());
    const QPointer<QuickLaunchStore> weak(this);
    if (!writable_) {
        // The edit is kept by value and may run again later on a different document, so it must
        // not rely on references or positions from the first call.
        retryOperation_ = [weak, edit] {
            if (!weak) return false;
            weak->reload();
            return weak->writable_ && weak->change(edit);
        };
        setError(kUnreadable);
        return false;
    }

    QuickLaunchSnapshot copy = state_;
    edit(copy);
    if (!copy.upper.empty()) copy.hasPinnedOnce = true;
    bool written = false;
    try {
        copy.validate();
        // The writer returns an error on failure, so an empty result means success.
        written = !files::writeAtomically(url_, shortcutsFile::encode(copy)).has_value();
    } catch (...) {
        written = false;
    }
    if (!written) {
        failedWrite([weak, edit] { return weak && weak->change(edit); });
        return false;
    }

    publishState(std::move(copy));
    saved();
    // With A and B marked and a document now holding B and C, only B stays marked.
    setInvalidIDs(invalidIDs_ & idsOf(state_));
    diagnostics_.record(kModule, QStringLiteral("state.saved"), logLevel::info,
                        {{QStringLiteral("pinned"), QString::number(state_.upper.size())},
                         {QStringLiteral("panel"), QString::number(state_.lower.size())}});
    return true;
}

}  // namespace quillon
