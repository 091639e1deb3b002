/*
 * Carries an update from check to install as a chain of callbacks. A check fetches the feed and
 * its signature, verifies before parsing, and offers the best item; a yes downloads the archive,
 * verifies it, unpacks it into a staged folder and starts a separate process to install it. The
 * steps share item_, fetch_, the download's descriptor and folder, and staged_, so one session at
 * a time may run: runCheck opens it, endSession closes it. start() must succeed first, or checks
 * are ignored. Failures up to staging end in abort; installNow reports its own.
 */
#include "updates/linux/LinuxUpdater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/environment/AppEnvironment.h"
#include "platform/foundation/Bundle.h"
#include "updates/engine/UpdateUserDriver.h"
#include "updates/engine/UpdaterDelegate.h"
#include "updates/linux/Appcast.h"
#include "updates/linux/BundleInstaller.h"
#include "updates/linux/Ed25519.h"
#include "updates/linux/HttpsFetch.h"
#include "updates/linux/UpdateLeftovers.h"

namespace quillon {

namespace {

// Whether this key exists matters as well as its value: while it is absent, backgroundCheck asks
// the user before checking.
const QString kAutomaticChecks = QStringLiteral("QuillonUpdateAutomaticChecks");
const QString kAutomaticDownloads = QStringLiteral("QuillonUpdateAutomaticDownloads");
// A 64-byte signature is 88 characters in base64, so this leaves ample room while keeping the
// reply small.
constexpr qint64 kSignatureLimit = 4096;
// 86,400,000, which fits the int that QTimer takes.
constexpr int kDayMs = 24 * 60 * 60 * 1000;

UpdateError signatureError(const QString& what) {
    return engineError(updateError::signature, QStringLiteral("%1 is not signed with the update key.").arg(what));
}

// A fresh private folder below `parent` named from `pattern` (ending in XXXXXX).
QString makeTemporaryFolder(const QString& parent, const QString& pattern) {
    // mkdtemp replaces the X's inside this buffer, so it must be writable, and afterwards it holds
    // the real path. The folder is made with access for the owner only. An empty result means
    // failure.
    QByteArray path = (parent + QLatin1Char('/') + pattern).toUtf8();
    if (!::mkdtemp(path.data())) return {};
    return QString::fromUtf8(path);
}

// Gives an empty string both for a missing key and for a value that is not a string, such as a
// bare number. Callers that need a value must test for empty.
QString jsonString(const Json& object, const char* key) {
    auto it = object.find(key);
    return (it != object.end() && it->is_string()) ? json::text(it->get<std::string>()) : QString();
}

}  // namespace

LinuxUpdater::LinuxUpdater(UpdateUserDriver& driver, UpdaterDelegate& delegate, Options options)
    : driver_(driver), delegate_(delegate), options_(std::move(options)) {
    // Settings passed in stay the caller's and must outlive this object; only the default ones are
    // owned here.
    if (!options_.settings) {
        ownedSettings_ = std::make_unique<QSettings>();
        options_.settings = ownedSettings_.get();
    }
    settings_ = options_.settings;
    // The application's own binary doubles as the installer that launchInstaller starts.
    if (options_.executable.isEmpty()) options_.executable = options_.bundlePath + QStringLiteral("/bin/quillon-todo");
    if (options_.pid <= 0) options_.pid = QCoreApplication::applicationPid();
    if (!options_.quit) options_.quit = [] { QCoreApplication::quit(); };
    network_.setStrictTransportSecurityEnabled(false);
    network_.setCookieJar(nullptr);
    schedule_.setSingleShot(true);
    // Rearmed after each run, so background checks come a day apart after the first delay that
    // start() sets. A run that is skipped still rearms the timer.
    connect(&schedule_, &QTimer::timeout, this, [this] {
        backgroundCheck();
        schedule_.start(kDayMs);
    });
}

LinuxUpdater::~LinuxUpdater() {
    sweep_.reset();
    // The fetch writes to downloadFd_, so it goes before the descriptor is closed. Its destructor
    // makes no callback, so nothing returns to this half-destroyed object.
    fetch_.reset();
    if (downloadFd_ >= 0) ::close(downloadFd_);
}

QString LinuxUpdater::updatesFolder() const { return options_.cacheFolder + QStringLiteral("/updates"); }

QString LinuxUpdater::runningBuild() const { return jsonString(options_.info, "CFBundleVersion"); }

// A second call after success does nothing and reports no error. A failed call leaves started_
// false, so it can be tried again.
std::optional<UpdateError> LinuxUpdater::start() {
    if (started_) return std::nullopt;
    // mkpath also succeeds for a folder that already exists, so chmod is what narrows an older one
    // to its owner.
    if (!QDir().mkpath(updatesFolder()) || ::chmod(updatesFolder().toUtf8().constData(), 0700) != 0) {
        return engineError(updateError::download, QStringLiteral("The update folder cannot be made."));
    }
    started_ = true;
    // Listed now, removed on the sweep's own thread: a staged copy can hold hundreds of megabytes.
    sweep_ = std::make_unique<LeftoverSweep>(QFileInfo(options_.bundlePath).absoluteFilePath(), updatesFolder());
    // Observers may have been set before start(), so they are told again now that started_ has
    // changed.
    if (observers_.canCheckForUpdates) observers_.canCheckForUpdates(canCheckForUpdates());

    // The helper's word on the last install, read once.
    const QString resultPath = updatesFolder() + QLatin1Char('/') + updateLeftovers::kResultFileName;
    QFile result(resultPath);
    if (result.open(QIODevice::ReadOnly)) {
        const QByteArray line = result.read(256).trimmed();
        result.close();
        // Removed before it is acted on, so the message cannot show again at the next launch.
        QFile::remove(resultPath);
        // Only this exact text, after trimming a line end, brings up the message; any other result
        // is dropped silently.
        if (line == "installed relaunched") {
            // Queued so that start() has returned to its caller before the driver shows anything.
            QMetaObject::invokeMethod(this, [this] {
                driver_.showUpdateInstalledAndRelaunched(true, Acknowledgement([] {}));
            }, Qt::QueuedConnection);
        }
    }
    if (options_.scheduleBackgroundChecks) schedule_.start(options_.firstBackgroundCheckMs);
    return std::nullopt;
}

void LinuxUpdater::setObservers(Observers observers) {
    // New observers are given the current values at once, so they need not ask for a first state.
    observers_ = std::move(observers);
    if (observers_.canCheckForUpdates) observers_.canCheckForUpdates(canCheckForUpdates());
    if (observers_.automaticallyChecksForUpdates) observers_.automaticallyChecksForUpdates(automaticallyChecksForUpdates());
    if (observers_.automaticallyDownloadsUpdates) observers_.automaticallyDownloadsUpdates(automaticallyDownloadsUpdates());
}

// An unset key reads as true here, so this alone cannot tell a user's yes from a question never
// asked.
bool LinuxUpdater::automaticallyChecksForUpdates() const { return settings_->value(kAutomaticChecks, true).toBool(); }
bool LinuxUpdater::automaticallyDownloadsUpdates() const { return settings_->value(kAutomaticDownloads, true).toBool(); }

void LinuxUpdater::setAutomaticallyDownloadsUpdates(bool on) {
    settings_->setValue(kAutomaticDownloads, on);
    if (observers_.automaticallyDownloadsUpdates) observers_.automaticallyDownloadsUpdates(on);
}

void LinuxUpdater::setAutomaticallyChecksForUpdates(bool on) {
    // Writing the key, with either value, also counts as the answer to the permission question,
    // which backgroundCheck then no longer asks.
    settings_->setValue(kAutomaticChecks, on);
    if (observers_.automaticallyChecksForUpdates) observers_.automaticallyChecksForUpdates(on);
}

void LinuxUpdater::setSession(bool on) {
    // Observers hear of real changes only; ending a session that is already over is silent.
    if (session_ == on) return;
    session_ = on;
    if (observers_.canCheckForUpdates) observers_.canCheckForUpdates(canCheckForUpdates());
}

void LinuxUpdater::checkForUpdates() {
    if (!started_ || session_) return;
    runCheck(UpdateCheckKind::userInitiated);
}

void LinuxUpdater::backgroundCheck() {
    // A stored false stops here. An unset key reads as true, gets past this line and leads to the
    // question below.
    if (!started_ || session_ || !automaticallyChecksForUpdates()) return;
    if (!settings_->contains(kAutomaticChecks)) {
        askPermission();
        return;
    }
    runCheck(UpdateCheckKind::background);
}

void LinuxUpdater::askPermission() {
    // The timer fires daily, so it can come round again while the question is still open.
    if (askingPermission_) return;
    askingPermission_ = true;
    // The answer may arrive after this updater is gone; the guarded pointer then turns it into
    // nothing.
    QPointer<LinuxUpdater> self(this);
    driver_.showUpdatePermissionRequest(UpdateUserDriver::PermissionReply([self](UpdatePermission answer) {
        if (!self) return;
        self->askingPermission_ = false;
        self->setAutomaticallyDownloadsUpdates(answer.automaticallyDownload);
        self->setAutomaticallyChecksForUpdates(answer.automaticallyCheck);
        // Both settings are stored by now, so this goes on to a check or stops, and cannot ask
        // again.
        self->backgroundCheck();
    }));
}

void LinuxUpdater::runCheck(UpdateCheckKind kind) {
    if (kind == UpdateCheckKind::userInitiated) driver_.showUserInitiatedUpdateCheck(UpdateUserDriver::Cancellation([] {}));
    UpdateError refusal;
    if (!delegate_.mayPerformUpdateCheck(kind, refusal)) return;
    // From here every path must reach endSession, or session_ stays set and all later checks are
    // ignored.
    setSession(true);
    fetch_ = std::make_unique<HttpsFetch>(network_, options_.authorities);
    // The -1 means no file: the feed is kept in memory and handed to the callback.
    fetch_->start({options_.configuration.feedURL, options_.feedLimit, updateError::feed, -1},
                  {nullptr, nullptr, [this, kind](std::optional<UpdateError> error, QByteArray feed) {
                       if (error) {
                           abort(kind, *error, false);
                           return;
                       }
                       feedArrived(kind, feed);
                   }});
}

void LinuxUpdater::feedArrived(UpdateCheckKind kind, const QByteArray& feed) {
    // Only the path changes, so a query stays in place: /feed?x=1 becomes /feed.sig?x=1.
    QUrl signatureURL = options_.configuration.feedURL;
    signatureURL.setPath(signatureURL.path() + QStringLiteral(".sig"));
    fetch_ = std::make_unique<HttpsFetch>(network_, options_.authorities);
    // The callback holds its own copy of the feed, since the reference passed in does not last
    // until the signature arrives.
    fetch_->start({signatureURL, kSignatureLimit, updateError::feed, -1},
                  {nullptr, nullptr, [this, kind, feed](std::optional<UpdateError> error, QByteArray text) {
                       if (error) {
                           // A feed without its signature is not trusted.
                           abort(kind, error->httpStatus == 404 ? signatureError(QStringLiteral("The update feed")) : *error, false);
                           return;
                       }
                       const auto signature = decodeStrictBase64(text.trimmed());
                       // Checked over the exact bytes received and before parsing, so the parser
                       // sees only a feed signed with the configured key.
                       if (!signature || !ed25519::verify(options_.configuration.publicKey, feed, *signature)) {
                           abort(kind, signatureError(QStringLiteral("The update feed")), false);
                           return;
                       }
                       auto parsed = Appcast::parse(feed, runningBuild());
                       if (auto* failure = std::get_if<UpdateError>(&parsed)) {
                           abort(kind, *failure, false);
                           return;
                       }
                       const auto& items = std::get<std::vector<AppcastItem>>(parsed);
                       const AppcastItem* best = Appcast::best(items, runningBuild());
                       // Having nothing to offer is a normal end, so the cycle finishes without an
                       // error although the driver gets a message for it.
                       if (!best) {
                           const UpdateError none = engineError(updateError::noUpdate, QStringLiteral("You're up to date."));
                           driver_.showUpdateNotFound(none, Acknowledgement([] {}));
                           delegate_.didNotFindUpdate(none);
                           endSession(kind, std::nullopt);
                           return;
                       }
                       // Copied because best points into the parsed list, which is gone when this
                       // callback returns.
                       item_ = *best;
                       delegate_.didFindValidUpdate(item_);
                       const UpdateState state{UpdateState::notDownloaded, kind == UpdateCheckKind::userInitiated};
                       // The reply may come much later. The session stays open until then, so
                       // other checks are ignored while the offer stands.
                       driver_.showUpdateFound(item_, state, UpdateUserDriver::ChoiceReply([this, state, kind](UpdateChoice c) {
                           answerFound(c, state, kind);
                       }));
                   }});
}

void LinuxUpdater::answerFound(UpdateChoice choice, UpdateState state, UpdateCheckKind kind) {
    if (choice == UpdateChoice::install &&
        (item_.signingValidationStatus == AppcastItem::signingFailed || item_.isInformationOnlyUpdate)) {
        // Never go on with an item whose signature failed (or that has nothing to install).
        abort(kind, signatureError(QStringLiteral("The update")), false);
        return;
    }
    delegate_.userDidMakeChoice(choice, item_, state);
    if (choice != UpdateChoice::install) {
        endSession(kind, std::nullopt);
        return;
    }
    download(kind);
}

void LinuxUpdater::download(UpdateCheckKind kind) {
    delegate_.willDownloadUpdate(item_);
    // Looks up fetch_ when called, so it reaches the archive's fetch created further down. The
    // cancel comes back through that fetch's finished callback as an error and ends in abort.
    driver_.showDownloadInitiated(UpdateUserDriver::Cancellation([this] {
        if (fetch_) fetch_->cancel();
    }));
    // Tested before any file is made. The length later serves as the fetch's limit and as the size
    // of the buffer in downloaded(), so archiveLimit bounds both.
    if (item_.enclosureLength <= 0 || item_.enclosureLength > options_.archiveLimit) {
        abort(kind, engineError(updateError::download, QStringLiteral("The update is larger than allowed.")), true);
        return;
    }
    // Clears what an earlier attempt left, before its descriptor and folder name are overwritten.
    removeDownload();
    downloadFolder_ = makeTemporaryFolder(updatesFolder(), QStringLiteral("download-XXXXXX"));
    if (downloadFolder_.isEmpty()) {
        abort(kind, engineError(updateError::download, QStringLiteral("The download folder cannot be made.")), true);
        return;
    }
    // Opened for reading too, because downloaded() reads the archive back through it. O_EXCL
    // insists on a new file, and O_CLOEXEC keeps the descriptor out of the installer process.
    downloadFd_ = ::open((downloadFolder_ + QStringLiteral("/update.zip")).toUtf8().constData(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (downloadFd_ < 0) {
        abort(kind, engineError(updateError::download, QStringLiteral("The download cannot be saved.")), true);
        return;
    }
    driver_.showDownloadDidReceiveExpectedContentLength(static_cast<std::uint64_t>(item_.enclosureLength));
    fetch_ = std::make_unique<HttpsFetch>(network_, options_.authorities);
    // The announced length is the limit: for 1000 bytes, the fetch fails once it has received
    // more, and a file of 999 is caught by the size test in downloaded().
    fetch_->start({item_.enclosureURL, item_.enclosureLength, updateError::download, downloadFd_},
                  {nullptr,
                   [this](qint64 n) { driver_.showDownloadDidReceiveData(static_cast<std::uint64_t>(n)); },
                   [this, kind](std::optional<UpdateError> error, QByteArray) {
                       if (error) {
                           abort(kind, *error, true);
                           return;
                       }
                       downloaded(kind);
                   }});
}

void LinuxUpdater::downloaded(UpdateCheckKind kind) {
    // Read back through the same descriptor: the bytes verified are the bytes unpacked.
    struct stat info {};
    if (::fstat(downloadFd_, &info) != 0 || info.st_size != item_.enclosureLength) {
        abort(kind, engineError(updateError::download, QStringLiteral("The update is not as long as announced.")), true);
        return;
    }
    QByteArray bytes(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pread takes its own offset, so it starts at 0 although the writes left the descriptor at
        // the end of the file.
        const ssize_t n = ::pread(downloadFd_, bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR) continue;
        // An early end of file or a read error leaves done short, which the test after the loop
        // turns into a failure.
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size()) {
        abort(kind, engineError(updateError::download, QStringLiteral("The download cannot be read.")), true);
        return;
    }
    delegate_.didDownloadUpdate(item_);
    driver_.showDownloadDidStartExtractingUpdate();
    const auto signature = decodeStrictBase64(item_.edSignature.toLatin1());
    if (!signature || !ed25519::verify(options_.configuration.publicKey, bytes, *signature)) {
        item_.signingValidationStatus = AppcastItem::signingFailed;
        abort(kind, signatureError(QStringLiteral("The update")), false);
        return;
    }
    item_.signingValidationStatus = AppcastItem::signingPassed;
    // Given the same buffer that was just verified, so nothing is read from disk again between the
    // check and the unpacking.
    if (auto failure = prepare(bytes)) {
        abort(kind, *failure, false);
        return;
    }
    driver_.showExtractionReceivedProgress(1.0);
    // This callback and the reply below both lead to installNow, where launched_ stops a second
    // start. Any other answer leaves the staged copy for applicationWillTerminate to install at
    // quit.
    delegate_.willInstallUpdateOnQuit(item_, [this] { installNow(true); });
    driver_.showReadyToInstallAndRelaunch(UpdateUserDriver::ChoiceReply([this](UpdateChoice choice) {
        if (choice == UpdateChoice::install) installNow(true);
    }));
    endSession(kind, std::nullopt);
}

// Unpacks the verified archive into a fresh folder and checks that it is this application. staged_
// is cleared first and set only at the very end, so a non-empty staged_ means a complete, checked
// copy. Folders from mkdtemp are private to the owner, so the finished copy is opened to 0755 to
// be readable as an installed bundle.
std::optional<UpdateError> LinuxUpdater::prepare(const QByteArray& verified) {
    if (!staged_.isEmpty()) QDir(staged_).removeRecursively();
    staged_.clear();
    const QFileInfo bundle(options_.bundlePath);
    const QString parent = bundle.absolutePath();
    // Made beside the bundle under a hidden name: "app" gives ".app.update-" and six random
    // characters. Success also shows that the parent folder can be written, which installable_
    // records.
    QString staging = makeTemporaryFolder(parent, QStringLiteral(".") + bundle.fileName() + QStringLiteral(".update-XXXXXX"));
    installable_ = !staging.isEmpty();
    // A bundle folder the user cannot write still has the update checked, in the
    // private folder; installing it then fails and the old version keeps running.
    if (staging.isEmpty()) staging = makeTemporaryFolder(downloadFolder_, QStringLiteral("unpacked-XXXXXX"));
    if (staging.isEmpty()) return engineError(updateError::unpacking, QStringLiteral("The staging folder cannot be made."));

    if (auto failure = unpackUpdateArchive(verified, staging, options_.unpackLimits)) {
        QDir(staging).removeRecursively();
        return failure;
    }
    const auto unpacked = Bundle::at(staging);
    const QString identifier = jsonString(options_.info, "CFBundleIdentifier");
    const QFileInfo executable(staging + QStringLiteral("/bin/quillon-todo"));
    // The build must equal the one the feed offered, so a validly signed archive of another build
    // is refused. An empty identifier is refused because two missing ones would compare equal.
    // isFile follows links, hence the separate test for one.
    if (!unpacked || identifier.isEmpty() || jsonString(unpacked->info(), "CFBundleIdentifier") != identifier ||
        jsonString(unpacked->info(), "CFBundleVersion") != item_.versionString || !executable.isFile() ||
        executable.isSymLink() || !executable.isExecutable()) {
        QDir(staging).removeRecursively();
        return engineError(updateError::validation, QStringLiteral("The update is not a build of this application."));
    }
    ::chmod(staging.toUtf8().constData(), 0755);
    staged_ = staging;
    return std::nullopt;
}

void LinuxUpdater::installNow(bool relaunch) {
    // Several routes lead here, so it does nothing without a staged copy or once an installer has
    // been started.
    if (staged_.isEmpty() || launched_) return;
    delegate_.willInstallUpdate(item_);
    driver_.showInstallingUpdate(false, UpdateUserDriver::Cancellation([] {}));
    // launchInstaller stands last because it has an effect; it runs only when the other two tests
    // pass. After a failure staged_ is kept and launched_ stays false, so a later call may try
    // again.
    if (!installable_ || !canInstallBeside(staged_, options_.bundlePath) || !launchInstaller(relaunch)) {
        const UpdateError failure = engineError(updateError::installationFailed,
                                                QStringLiteral("The application folder cannot be changed, so the update was not installed."));
        delegate_.didAbortWithError(failure);
        driver_.showUpdaterError(failure, Acknowledgement([] {}));
        return;
    }
    // Reached only once the installer process has started, so a failed launch leaves the
    // application running.
    options_.quit();
}

bool LinuxUpdater::launchInstaller(bool relaunch) {
    BundleInstallRequest request;
    request.staged = staged_;
    // Made absolute because the installer runs in another working directory, where a relative path
    // would point elsewhere.
    request.target = QFileInfo(options_.bundlePath).absoluteFilePath();
    request.pid = options_.pid;
    request.relaunch = relaunch;
    // The same path that start() reads at the next launch.
    request.resultFile = updatesFolder() + QLatin1Char('/') + updateLeftovers::kResultFileName;
    // Detached so that the installer outlives this process. It works from the bundle's parent, not
    // from inside the folder to be replaced.
    if (!QProcess::startDetached(options_.executable, request.arguments(), QFileInfo(request.target).absolutePath())) return false;
    launched_ = true;
    return true;
}

void LinuxUpdater::applicationWillTerminate() {
    // When installNow caused the quit, launched_ is already set and no second installer starts.
    // Otherwise a waiting update is installed now, without a relaunch.
    if (staged_.isEmpty() || launched_ || !installable_) return;
    if (canInstallBeside(staged_, options_.bundlePath)) launchInstaller(false);
}

void LinuxUpdater::abort(UpdateCheckKind kind, const UpdateError& error, bool duringDownload) {
    // The fetch may still be writing to the descriptor that removeDownload closes, so it must go
    // first.
    fetch_.reset();
    removeDownload();
    // Chooses which delegate method hears of the failure. Signature and unpacking errors pass
    // false, although they follow a download.
    if (duringDownload) {
        delegate_.failedToDownloadUpdate(item_, error);
    } else {
        delegate_.didAbortWithError(error);
    }
    driver_.showUpdaterError(error, Acknowledgement([] {}));
    endSession(kind, error);
}

void LinuxUpdater::endSession(UpdateCheckKind kind, const std::optional<UpdateError>& error) {
    // Closes the archive after a successful run; after abort it is already -1.
    if (downloadFd_ >= 0) {
        ::close(downloadFd_);
        downloadFd_ = -1;
    }
    // Cleared before the delegate is told, so a check started from didFinishUpdateCycle is not
    // ignored.
    setSession(false);
    delegate_.didFinishUpdateCycle(kind, error);
}

void LinuxUpdater::removeDownload() {
    if (downloadFd_ >= 0) {
        ::close(downloadFd_);
        // Marks it closed: the system may reuse the number, and a second close would then hit some
        // other file.
        downloadFd_ = -1;
    }
    // Kept while staged_ is set, because the fallback staging folder in prepare lies inside this
    // one.
    if (!downloadFolder_.isEmpty() && staged_.isEmpty()) {
        QDir(downloadFolder_).removeRecursively();
        downloadFolder_.clear();
    }
}

// The factory yields null when there is no main bundle or its info holds no usable update
// configuration, so callers must expect that. Options not set here get their defaults in the
// constructor.
UpdaterFactory linuxUpdaterFactory() {
    return [](UpdateUserDriver& driver, UpdaterDelegate& delegate) -> std::unique_ptr<Updater> {
        const auto& bundle = Bundle::main();
        if (!bundle) return nullptr;
        auto configuration = UpdateConfiguration::from(bundle->info(), true);
        if (!configuration) return nullptr;
        LinuxUpdater::Options options;
        options.bundlePath = bundle->path();
        options.info = bundle->info();
        options.configuration = *configuration;
        options.cacheFolder = AppEnvironment::current().cacheFolder();
        return std::make_unique<LinuxUpdater>(driver, delegate, std::move(options));
    };
}

}  // namespace quillon
