#pragma once
// What an update leaves on disk, and what clears it when an update was cut short.
//
// The engine makes three kinds of folder, with names nothing else uses:
//  - the staged bundle beside the installed one, ".<bundle>.update-XXXXXX" (mkdtemp);
//    after the swap the old bundle sits under that name until it is removed;
//  - the old bundle moved aside where a file system cannot swap two folders in one
//    step, "<bundle>.old-<hex>";
//  - each download, "download-XXXXXX" in <cache>/updates.
// The install helper also writes its result to <cache>/updates/install-result through a
// temporary file beside it, ".install-result.XXXXXX" (mkostemp), renamed into place.
// A session or helper that was killed leaves them behind. The helper puts an old
// bundle back when the bundle itself is missing; every start of the app (and of the
// helper) removes the rest. Only these names are touched, only real folders and (for
// the result) regular files (a link is never followed), and never while an install
// helper holds `InstallLock`.
#include <QString>
#include <QStringList>
#include <atomic>
#include <optional>
#include <thread>

namespace quillon {

namespace updateLeftovers {

// Whether `name` is one the engine made for `bundleName` ("QuillonTodo.app").
bool isStagingName(const QString& bundleName, const QString& name);
bool isBackupName(const QString& bundleName, const QString& name);
bool isDownloadName(const QString& name);
bool isResultTemporaryName(const QString& name);

// The install helper's result file in the updates folder, read by the next start.
inline const QString kResultFileName = QStringLiteral("install-result");

// The name for the old bundle moved aside: "<bundle>.old-<random hex>".
QString backupPath(const QString& bundle);

// When `bundle` is missing but an old bundle was moved aside (an install killed between
// its two renames), renames the newest one back. True when the bundle exists afterwards.
bool restoreMissingBundle(const QString& bundle);

// The leftover folders to remove: staging and backups beside `bundle` (only when
// `bundle` exists, so a backup is never the last copy) and downloads in `updatesFolder`.
// `includeBundleFolder` false lists only the downloads.
QStringList find(const QString& bundle, const QString& updatesFolder, bool includeBundleFolder = true);

// The result files a helper was killed writing: regular files in `updatesFolder` named
// as the writer names its temporary file (a link is never among them).
QStringList temporaryResults(const QString& updatesFolder);

// Removes the folder at `path` and everything below it without following a link
// (a link is removed, never what it names); read-only folders inside are made writable
// first. Stops early, leaving the rest, when `stop` becomes true. True when it is gone.
bool removeTree(const QString& path, const std::atomic<bool>* stop = nullptr);

}  // namespace updateLeftovers

// The lock an install helper holds from its start to the end of the swap: a file
// lock (flock) on "<updates folder>/install.lock", released by the kernel when the
// holder dies. The start-up sweep leaves the bundle's folder alone while it is held.
class InstallLock {
public:
    static inline const QString kFileName = QStringLiteral("install.lock");

    // Waits up to `seconds` for the lock (0: one try). Nullopt when it stays taken or
    // the file cannot be made.
    static std::optional<InstallLock> take(const QString& updatesFolder, double seconds = 0);
    InstallLock(InstallLock&& other) noexcept;
    InstallLock& operator=(InstallLock&& other) noexcept;
    ~InstallLock();
    InstallLock(const InstallLock&) = delete;
    InstallLock& operator=(const InstallLock&) = delete;
    void release();

private:
    explicit InstallLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The sweep at start: under the install lock when it is free, it restores a missing
// bundle, removes temporary result files, lists the leftover folders at once (so folders made afterwards are never among
// them) and removes them on a thread of its own, since a staged bundle can hold
// hundreds of megabytes. The destructor stops the removal between two entries and
// waits for it; whatever is left goes at the next start.
class LeftoverSweep {
public:
    LeftoverSweep(const QString& bundle, const QString& updatesFolder);
    ~LeftoverSweep();
    LeftoverSweep(const LeftoverSweep&) = delete;
    LeftoverSweep& operator=(const LeftoverSweep&) = delete;

    const QStringList& leftovers() const { return leftovers_; }
    // Waits until every listed folder was tried (for tests and the install probe).
    void wait();

private:
    QStringList leftovers_;
    std::optional<InstallLock> lock_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace quillon
