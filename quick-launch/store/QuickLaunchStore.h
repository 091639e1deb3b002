#pragma once
// The single owner of the shortcut document and of "shortcuts.json". Loads the
// file at start, publishes the document and the module's error state, and
// applies every edit through one gate (`change`): copy, edit, validate, write
// the file atomically (0600), and only then publish and log "state.saved".
//
// It keeps what the panel needs to recover: a retry action after a failed read
// or write, the shortcut that last failed to open (`recoveryID`), the shortcuts
// known to be broken (`invalidIDs`), the kind of a failed target selection, and
// one level of undo for the last removal. A file that exists but cannot be read
// makes the store read-only: no edit is applied and the file is never
// overwritten until a later reload succeeds.
//
// Local targets are held by bookmarks (path plus file identity) and launched
// through the workspace; web shortcuts open with the desktop's default browser
// or, when the user chose one, in that browser.
//
// Main thread only. Each signal fires after its value is in place. Retry
// actions and launch completions refer to the store without owning it.
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>

#include "core/log/DiagnosticLog.h"
#include "platform/foundation/Error.h"
#include "platform/workspace/Workspace.h"
#include "quick-launch/browser/QuickLaunchBrowserFailure.h"
#include "quick-launch/model/QuickLaunchSnapshot.h"

namespace quillon {

class QuickLaunchStore final : public QObject {
    Q_OBJECT

public:
    using Edit = std::function<void(QuickLaunchSnapshot&)>;
    using RetryOperation = std::function<bool()>;
    // Opens a URL with its default application; `done` runs once, with whether it opened,
    // inside the call or later on the main thread.
    using OpenURL = std::function<void(const QString& url, std::function<void(bool opened)> done)>;
    using BrowserID = std::function<std::optional<QString>()>;
    using BrowserCompletion = std::function<void(std::optional<QuickLaunchBrowserFailure>)>;
    using OpenInBrowser = std::function<void(const QString& url, const QString& browserID, BrowserCompletion)>;
    using Action = std::function<void()>;

    struct SelectionRecovery {
        QuickLaunchKind kind;
        std::optional<QUuid> id;  // the shortcut whose target was being replaced
        friend bool operator==(const SelectionRecovery&, const SelectionRecovery&) = default;
    };

    struct Removal {
        QuickLaunchItem item;
        bool upper = false;
        qsizetype index = 0;
    };

    // `url` is the path of "shortcuts.json"; the file is read before this returns.
    QuickLaunchStore(QString url, DiagnosticLog& diagnostics, Workspace& workspace, QObject* parent = nullptr);

    // "shortcuts.json" beside the to-do database.
    static QString defaultURL();

    // Published values.
    const QuickLaunchSnapshot& state() const { return state_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<QUuid>& recoveryID() const { return recoveryID_; }
    const QSet<QUuid>& invalidIDs() const { return invalidIDs_; }

    const QString& url() const { return url_; }
    bool writable() const { return writable_; }
    const std::optional<SelectionRecovery>& selectionRecovery() const { return selectionRecovery_; }
    const std::optional<Removal>& removed() const { return removed_; }
    bool hasRetry() const { return static_cast<bool>(retryOperation_); }
    // The retry action itself (empty when there is none), for a control that keeps it.
    const RetryOperation& retryOperation() const { return retryOperation_; }
    // Runs the retry action; false when there is none or the retried work failed.
    bool retry();

    // Flags the panel sets and the application shell reads; the store never reads them.
    bool choosingTarget = false;
    bool hasDraft = false;

    // Launching hooks; the defaults use the workspace (see launch).
    void setOpenURL(OpenURL openURL) { openURL_ = std::move(openURL); }
    void setBrowserID(BrowserID browserID) { browserID_ = std::move(browserID); }
    void setOpenInBrowser(OpenInBrowser openInBrowser) { openInBrowser_ = std::move(openInBrowser); }
    void setOnLaunch(Action onLaunch) { onLaunch_ = std::move(onLaunch); }
    void setOnLaunchFailure(Action onLaunchFailure) { onLaunchFailure_ = std::move(onLaunchFailure); }
    const std::optional<QUuid>& launchRequest() const { return launchRequest_; }

    // Reads the file: a missing file keeps the document and makes the store writable; a
    // file that cannot be read, decoded or validated makes it read-only.
    void reload();
    // The write gate. True when the edited document was validated, written and published.
    bool change(const Edit& edit);
    // Clears the recovery state after a success (error, recovery id, selection recovery, retry).
    void saved();
    // Records a failed write with the action that tries it again.
    void failedWrite(RetryOperation retry);

    bool rename(const QUuid& id, const QString& name);
    // Adds a web shortcut at the end of the panel-only list, or changes the address (and
    // name) of the web shortcut `replacing`. An empty display name restores the automatic one.
    bool saveWeb(const QString& address, std::optional<QUuid> replacing = std::nullopt,
                 std::optional<QString> displayName = std::nullopt);
    bool move(const QUuid& id, bool upper, std::optional<qsizetype> index = std::nullopt);
    bool remove(const QUuid& id);
    bool undoRemove();

    // Makes the chosen application, file or folder a shortcut (appended to the panel-only
    // list) or the new target of shortcut `replacing`.
    bool saveLocal(const QUrl& chosen, QuickLaunchKind kind, std::optional<QUuid> replacing = std::nullopt);
    // The URL text a shortcut opens now. Follows its bookmark and, when the target was
    // replaced or re-found, saves the shortcut with the new place. Throws
    // QuickLaunchFailure(missingTarget) when nothing exists there, PlatformFailure when the
    // bookmark cannot be resolved or made again.
    QString resolvedURL(const QuickLaunchItem& item);
    // Opens a shortcut. False when it failed at once; true when it opened, or when it was
    // handed to an opener whose answer arrives later (the chosen browser, or a default
    // opener still running). Only the latest launch's answer counts; a later failure is
    // reported like an immediate one and runs the launch-failure hook.
    bool launch(const QuickLaunchItem& item);

signals:
    void stateChanged();
    void errorChanged();
    void recoveryIDChanged();
    void invalidIDsChanged();

private:
    void publishState(QuickLaunchSnapshot state);
    void setError(std::optional<QString> error);
    void setRecoveryID(std::optional<QUuid> id);
    void setInvalidIDs(QSet<QUuid> ids);
    void markValid(const QUuid& id);
    bool failSelection(QuickLaunchKind kind, std::optional<QUuid> replacing, const QString& stage, const Error& error);
    bool failLaunch(const QuickLaunchItem& item);
    void completeBrowserLaunch(const QUuid& request, const QUuid& itemID, std::optional<QuickLaunchBrowserFailure> failure);
    void completeLaunch(const QUuid& request, const QuickLaunchItem& item, bool opened, bool answeredLater);
    QString applicationIDAt(const QString& path) const;

    QuickLaunchSnapshot state_;
    std::optional<QString> error_;
    std::optional<QUuid> recoveryID_;
    QSet<QUuid> invalidIDs_;

    QString url_;
    DiagnosticLog& diagnostics_;
    Workspace& workspace_;
    bool writable_ = true;
    RetryOperation retryOperation_;
    std::optional<SelectionRecovery> selectionRecovery_;
    std::optional<Removal> removed_;

    OpenURL openURL_;
    BrowserID browserID_;
    OpenInBrowser openInBrowser_;
    Action onLaunch_;
    Action onLaunchFailure_;
    std::optional<QUuid> launchRequest_;
};

}  // namespace quillon
