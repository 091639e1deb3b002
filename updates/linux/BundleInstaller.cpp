#include "updates/linux/BundleInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/foundation/Files.h"
#include "updates/linux/UpdateLeftovers.h"

namespace quillon {

QStringList BundleInstallRequest::arguments() const {
    return {kArgument, staged, target, QString::number(pid), relaunch ? QStringLiteral("relaunch") : QStringLiteral("stay"),
            resultFile};
}

std::optional<BundleInstallRequest> BundleInstallRequest::fromArguments(const QStringList& arguments) {
    if (arguments.size() != 6 || arguments[0] != kArgument) return std::nullopt;
    BundleInstallRequest request;
    request.staged = arguments[1];
    request.target = arguments[2];
    bool ok = false;
    request.pid = arguments[3].toLongLong(&ok);
    if (!ok || request.pid <= 0) return std::nullopt;
    request.relaunch = arguments[4] == QLatin1String("relaunch");
    request.resultFile = arguments[5];
    if (!QFileInfo(request.staged).isAbsolute() || !QFileInfo(request.target).isAbsolute()) return std::nullopt;
    return request;
}

bool canInstallBeside(const QString& staged, const QString& target) {
    const QString parent = QFileInfo(target).absolutePath();
    if (QFileInfo(staged).absolutePath() != parent) return false;
    struct stat a {}, b {};
    if (::stat(staged.toUtf8().constData(), &a) != 0 || ::stat(parent.toUtf8().constData(), &b) != 0) return false;
    return a.st_dev == b.st_dev && ::access(parent.toUtf8().constData(), W_OK) == 0;
}

namespace {

void writeResult(const QString& path, const QString& line) {
    if (path.isEmpty()) return;
    files::writeAtomically(path, line.toUtf8() + '\n');
}

bool waitForExit(qint64 pid, std::chrono::steady_clock::time_point deadline) {
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Makes renames in `folder` last across a crash.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the staged bundle in the target's place. Where the file system can, one
// exchange does it: at every moment a whole bundle stands at the target, and the old
// one ends under the staged name. Elsewhere the old one is renamed aside first; a
// helper killed between the two renames leaves it for the next start to put back.
// Returns where the old bundle is now, or nullopt with nothing changed.
std::optional<QByteArray> swapIn(const QByteArray& staged, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE) == 0) return staged;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return std::nullopt;
    const QByteArray backup = QFile::encodeName(updateLeftovers::backupPath(QFile::decodeName(target)));
    if (::rename(target.constData(), backup.constData()) != 0) return std::nullopt;
    if (::rename(staged.constData(), target.constData()) != 0) {
        ::rename(backup.constData(), target.constData());
        return std::nullopt;
    }
    return backup;
}

}  // namespace

int installBundle(const BundleInstallRequest& request, double waitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(waitSeconds));
    // Held to the end of the swap, so a start of the app meanwhile leaves both bundles alone.
    const QString updatesFolder = request.resultFile.isEmpty() ? QString() : QFileInfo(request.resultFile).absolutePath();
    std::optional<InstallLock> lock;
    if (!updatesFolder.isEmpty()) lock = InstallLock::take(updatesFolder, waitSeconds);
    if ((!updatesFolder.isEmpty() && !lock) || !waitForExit(request.pid, deadline)) {
        writeResult(request.resultFile, QStringLiteral("failed wait"));
        return 3;
    }
    // An earlier install cut short between its renames left no bundle: put the old one back.
    updateLeftovers::restoreMissingBundle(request.target);
    if (!canInstallBeside(request.staged, request.target)) {
        writeResult(request.resultFile, QStringLiteral("failed place"));
        return 4;
    }
    const QByteArray target = QFile::encodeName(request.target);
    const auto old = swapIn(QFile::encodeName(request.staged), target);
    if (!old) {
        writeResult(request.resultFile, QStringLiteral("failed replace"));
        return 6;
    }
    ::chmod(target.constData(), 0755);
    syncFolder(QFileInfo(request.target).absolutePath());
    writeResult(request.resultFile, request.relaunch ? QStringLiteral("installed relaunched") : QStringLiteral("installed"));
    bool started = true;
    if (request.relaunch) {
        started = QProcess::startDetached(request.target + QStringLiteral("/bin/quillon-todo"), {}, request.target);
    }
    // The new version runs: the old bundle, the download and whatever earlier sessions
    // left can go (a helper killed now leaves them to the next start).
    updateLeftovers::removeTree(QFile::decodeName(*old));
    for (const QString& path : updateLeftovers::find(request.target, updatesFolder)) updateLeftovers::removeTree(path);
    for (const QString& path : updateLeftovers::temporaryResults(updatesFolder)) QFile::remove(path);
    return started ? 0 : 7;
}

}  // namespace quillon
