/*
 * Finds and clears what an interrupted update left on disk, going by name pattern and by lstat.
 * LeftoverSweep sets the order: take the install lock, put a missing bundle back, delete temporary
 * results, list the leftovers, then delete those on a worker thread that frees the lock at its
 * end. Restoring has to come before listing, because `find` offers backups for removal once the
 * bundle exists. The list is complete before the thread starts; from then on the stop flag is how
 * the owner reaches the worker.
 */
#include "updates/linux/UpdateLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quillon {

namespace updateLeftovers {

namespace {

// mkdtemp's six characters.
const QString kTemporarySuffix = QStringLiteral("[A-Za-z0-9]{6}");

// The pattern has to cover the whole name: "download-Ab12Cd" fits the download pattern,
// "download-Ab12Cd.zip" does not.
bool matches(const QString& pattern, const QString& name) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(name).hasMatch();
}

// A real folder (not a link to one) at `path`, with its change time.
std::optional<struct stat> folderAt(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return info;
}

// Removes what `parent` holds under `name`; a folder is emptied first. errno-style result.
int removeEntry(int parent, const char* name, const std::atomic<bool>* stop, int depth) {
    // Without flags unlinkat removes files and links but refuses folders, so its error tells the
    // cases apart. An entry that is already gone counts as removed.
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT) return 0;
    if (errno != EISDIR && errno != EPERM) return errno;  // Linux answers EISDIR, POSIX EPERM
    // Each level keeps its folder open while it recurses, so the nesting is bounded: the top
    // folder has depth 0 and a folder at depth 257 is refused.
    if (depth > 256) return ELOOP;
    // O_NOFOLLOW: if a link took the folder's place since, it is not entered.
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES && ::fchmodat(parent, name, 0700, 0) == 0) {
        fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) return errno;
    struct stat info {};
    // A folder without write permission cannot lose its entries: make it the owner's.
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0700) != 0700) ::fchmod(fd, 0700);
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return errno;
    }
    int result = 0;
    while (const dirent* entry = ::readdir(folder)) {
        // ECANCELED climbs through the callers, so no folder above is tried for removal while it
        // still has entries.
        if (stop && stop->load()) {
            result = ECANCELED;
            break;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        // A failure is remembered but the siblings are still tried, so as much as possible goes;
        // the last error seen is the result.
        if (const int code = removeEntry(::dirfd(folder), entry->d_name, stop, depth + 1); code != 0) result = code;
    }
    ::closedir(folder);
    if (result != 0) return result;
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno;
}

}  // namespace

// The bundle name is escaped so that its dot matches only a dot. For "QuillonTodo.app" this
// accepts ".QuillonTodo.app.update-a1B2c3".
bool isStagingName(const QString& bundleName, const QString& name) {
    return matches(QStringLiteral("\\.") + QRegularExpression::escape(bundleName) + QStringLiteral("\\.update-") +
                       kTemporarySuffix,
                   name);
}

bool isBackupName(const QString& bundleName, const QString& name) {
    return matches(QRegularExpression::escape(bundleName) + QStringLiteral("\\.old-[0-9a-f]{1,16}"), name);
}

bool isDownloadName(const QString& name) { return matches(QStringLiteral("download-") + kTemporarySuffix, name); }

// mkostemp's six characters too, after the hidden name files::writeAtomically gives it.
bool isResultTemporaryName(const QString& name) {
    return matches(QStringLiteral("\\.") + QRegularExpression::escape(kResultFileName) + QStringLiteral("\\.") + kTemporarySuffix, name);
}

QString backupPath(const QString& bundle) {
    // A 64-bit number in base 16 has 1 to 16 lowercase digits, the range isBackupName accepts, so
    // the two must change together. 255 would give ".old-ff".
    return bundle + QStringLiteral(".old-") + QString::number(QRandomGenerator::system()->generate64(), 16);
}

bool restoreMissingBundle(const QString& bundle) {
    const QByteArray target = QFile::encodeName(bundle);
    struct stat info {};
    // Anything at the path counts as present, a link or a file too. Only ENOENT proves the bundle
    // missing; after another error nothing is renamed.
    if (::lstat(target.constData(), &info) == 0) return true;
    if (errno != ENOENT) return false;
    const QFileInfo place(bundle);
    QString newest;
    struct timespec newestTime {};
    const QStringList names = QDir(place.absolutePath()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        if (!isBackupName(place.fileName(), name)) continue;
        const QString path = place.absolutePath() + QLatin1Char('/') + name;
        const auto folder = folderAt(path);
        // The rename aside is the last change to a backup: the newest one was set aside last.
        if (!folder) continue;
        const struct timespec changed = folder->st_ctim;
        // Seconds decide and nanoseconds break a tie: with equal tv_sec, 700000000 beats
        // 500000000. On fully equal times the one listed first stays.
        if (newest.isEmpty() || changed.tv_sec > newestTime.tv_sec ||
            (changed.tv_sec == newestTime.tv_sec && changed.tv_nsec > newestTime.tv_nsec)) {
            newest = path;
            newestTime = changed;
        }
    }
    if (newest.isEmpty()) return false;
    return ::rename(QFile::encodeName(newest).constData(), target.constData()) == 0;
}

QStringList find(const QString& bundle, const QString& updatesFolder, bool includeBundleFolder) {
    QStringList found;
    const auto collect = [&found](const QString& folder, const auto& ours) {
        // Staging names start with a dot, so hidden entries must be listed. QDir::Dirs also yields
        // links to folders, which folderAt drops.
        const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        for (const QString& name : names) {
            const QString path = folder + QLatin1Char('/') + name;
            if (ours(name) && folderAt(path)) found << path;
        }
    };
    const QFileInfo place(bundle);
    // This is stricter than restoreMissingBundle, which accepts a link at the bundle's path: with
    // a link there, nothing beside it is listed.
    if (includeBundleFolder && folderAt(bundle)) {
        const QString bundleName = place.fileName();
        collect(place.absolutePath(), [&bundleName](const QString& name) {
            return isStagingName(bundleName, name) || isBackupName(bundleName, name);
        });
    }
    if (!updatesFolder.isEmpty()) collect(updatesFolder, isDownloadName);
    return found;
}

QStringList temporaryResults(const QString& updatesFolder) {
    QStringList found;
    // An empty path would make QDir read the current directory.
    if (updatesFolder.isEmpty()) return found;
    const QStringList names = QDir(updatesFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = updatesFolder + QLatin1Char('/') + name;
        struct stat info {};
        if (isResultTemporaryName(name) && ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode)) {
            found << path;
        }
    }
    return found;
}

bool removeTree(const QString& path, const std::atomic<bool>* stop) {
    const QFileInfo place(path);
    // The entry is addressed by name inside this open parent, so the check and the removal look in
    // the same folder even if the parent is renamed in between.
    const int parent = ::open(QFile::encodeName(place.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return false;
    struct stat info {};
    const QByteArray name = QFile::encodeName(place.fileName());
    // Only a folder is removed here; a link in its place stays (and so does what it names).
    const bool folder = ::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    const bool removed = folder && removeEntry(parent, name.constData(), stop, 0) == 0;
    ::close(parent);
    return removed;
}

}  // namespace updateLeftovers

std::optional<InstallLock> InstallLock::take(const QString& updatesFolder, double seconds) {
    QDir().mkpath(updatesFolder);
    const QByteArray path = QFile::encodeName(updatesFolder + QLatin1Char('/') + kFileName);
    // O_CLOEXEC: a program started while it is held (the relaunched app) must not inherit it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read after the try, so 0 seconds still gives one try, and 0.05 gives tries at
    // about 0, 20, 40 and 60 ms. An error other than a taken lock or an interrupted call ends the
    // wait at once.
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return InstallLock(fd);
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) break;
        ::usleep(20 * 1000);
    }
    ::close(fd);
    return std::nullopt;
}

// The source is left with -1, so just one object closes the descriptor.
InstallLock::InstallLock(InstallLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InstallLock& InstallLock::operator=(InstallLock&& other) noexcept {
    // Moving onto itself would otherwise close the descriptor and drop the held lock.
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

InstallLock::~InstallLock() { release(); }

// Can be called again, since -1 marks a lock already given up: the sweep's worker releases it and
// the destructor comes later. The lock file stays on disk.
void InstallLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

LeftoverSweep::LeftoverSweep(const QString& bundle, const QString& updatesFolder)
    : lock_(InstallLock::take(updatesFolder)) {
    // While a helper installs, its staged bundle and the old one are not leftovers.
    if (lock_) {
        updateLeftovers::restoreMissingBundle(bundle);
        // A helper writing its result holds the lock, so none of these is being written now.
        for (const QString& path : updateLeftovers::temporaryResults(updatesFolder)) QFile::remove(path);
    }
    // Without the lock a helper may be in the middle of its swap, so only downloads are listed.
    leftovers_ = updateLeftovers::find(bundle, updatesFolder, lock_.has_value());
    if (leftovers_.isEmpty()) {
        lock_.reset();
        return;
    }
    // The list is not changed once the worker runs, so leftovers() can be read meanwhile.
    worker_ = std::thread([this] {
        for (const QString& path : std::as_const(leftovers_)) {
            if (stop_.load()) break;
            updateLeftovers::removeTree(path, &stop_);
        }
        // Released here so that the lock is free when the removal ends, however long this object
        // lives.
        if (lock_) lock_->release();
    });
}

LeftoverSweep::~LeftoverSweep() {
    // The flag has to be set before the join, or this would wait for the entire removal. Without
    // the join, destroying a running std::thread would end the program.
    stop_ = true;
    wait();
}

void LeftoverSweep::wait() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace quillon
