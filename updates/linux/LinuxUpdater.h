#pragma once
// The update engine of the Linux bundle (a folder the user owns). Every step is
// checked before the next one touches the bytes:
//  - the feed comes over HTTPS only, at most 1 MiB, and its detached Ed25519
//    signature ("<feed>.sig") must verify before it is read;
//  - the newest item above the running CFBundleVersion wins; equal or older is "no update";
//  - the archive is streamed into a fresh 0700 folder of the user's cache, aborted past
//    its announced length, read back through the same descriptor and verified against
//    the item's Ed25519 signature before anything else reads it;
//  - it is unpacked from those verified bytes into a fresh folder beside the bundle
//    (UpdateArchive), and must carry the running bundle's identifier and the item's build;
//  - installing hands over to the installed executable in its helper mode
//    (BundleInstaller) and quits; at a normal quit the staged update installs without
//    relaunch. A bundle folder the user cannot write is an installation failure and
//    the old version keeps running. Nothing asks for higher privileges.
//  - at start, what cut-short sessions left (staged copies, old bundles, downloads)
//    is removed on a thread of its own (UpdateLeftovers).
// Certificates are checked against the authorities given at construction (the
// system's when none are): verification is never switched off.
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/foundation/Json.h"
#include "updates/controller/UpdateConfiguration.h"
#include "updates/engine/AppcastItem.h"
#include "updates/engine/Updater.h"
#include "updates/linux/UpdateArchive.h"

class QSettings;

namespace quillon {

class HttpsFetch;
class LeftoverSweep;
class UpdaterDelegate;
class UpdateUserDriver;

class LinuxUpdater final : public QObject, public Updater {
    Q_OBJECT
public:
    struct Options {
        QString bundlePath;  // the running .app folder
        Json info;           // its Info.json
        UpdateConfiguration configuration;
        QString cacheFolder;  // <cache>/QuillonTodo[-Development]
        QList<QSslCertificate> authorities;  // empty: the system's
        QSettings* settings = nullptr;       // not owned; default: QSettings()
        QString executable;                  // default: <bundle>/bin/quillon-todo
        qint64 pid = 0;                      // default: this process
        std::function<void()> quit;          // default: QCoreApplication::quit
        qint64 feedLimit = 1 << 20;
        qint64 archiveLimit = 512LL << 20;
        UpdateArchiveLimits unpackLimits;
        bool scheduleBackgroundChecks = true;
        int firstBackgroundCheckMs = 60 * 1000;
    };

    LinuxUpdater(UpdateUserDriver& driver, UpdaterDelegate& delegate, Options options);
    ~LinuxUpdater() override;

    std::optional<UpdateError> start() override;
    void setObservers(Observers observers) override;
    bool canCheckForUpdates() const override { return started_ && !session_; }
    bool sessionInProgress() const override { return session_; }
    bool automaticallyChecksForUpdates() const override;
    bool automaticallyDownloadsUpdates() const override;
    void setAutomaticallyDownloadsUpdates(bool on) override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    void checkForUpdates() override;
    void applicationWillTerminate() override;

    // A background check of the engine's own schedule (also for tests). While the
    // automatic-check setting was never stored, the user is asked first (once, in the
    // driver's permission window), and the answer is stored and followed.
    void backgroundCheck();
    // Where downloads and the install result live: <cache>/updates.
    QString updatesFolder() const;
    const QString& stagedBundle() const { return staged_; }
    const QString& downloadFolder() const { return downloadFolder_; }

private:
    void askPermission();
    void runCheck(UpdateCheckKind kind);
    void feedArrived(UpdateCheckKind kind, const QByteArray& feed);
    void answerFound(UpdateChoice choice, UpdateState state, UpdateCheckKind kind);
    void download(UpdateCheckKind kind);
    void downloaded(UpdateCheckKind kind);
    std::optional<UpdateError> prepare(const QByteArray& verified);
    void installNow(bool relaunch);
    bool launchInstaller(bool relaunch);
    void abort(UpdateCheckKind kind, const UpdateError& error, bool duringDownload);
    void endSession(UpdateCheckKind kind, const std::optional<UpdateError>& error);
    void setSession(bool on);
    void removeDownload();
    QString runningBuild() const;

    UpdateUserDriver& driver_;
    UpdaterDelegate& delegate_;
    Options options_;
    std::unique_ptr<QSettings> ownedSettings_;
    QSettings* settings_ = nullptr;
    Observers observers_;
    QNetworkAccessManager network_;
    std::unique_ptr<HttpsFetch> fetch_;
    std::unique_ptr<LeftoverSweep> sweep_;
    QTimer schedule_;
    bool started_ = false;
    bool session_ = false;
    bool askingPermission_ = false;
    AppcastItem item_;
    QString downloadFolder_;
    int downloadFd_ = -1;
    QString staged_;
    bool installable_ = false;
    bool launched_ = false;
};

// The engine for the running bundle, or an empty factory outside a bundle.
UpdaterFactory linuxUpdaterFactory();

}  // namespace quillon
