/*
 * Makes sure a folder exists and is private to the current user before anything is placed in it.
 * The path is looked up, created when absent and looked up again, and the last lookup is then
 * judged by type, owner and permission bits. Failing system calls come back as posix errors
 * carrying their errno, and a path that breaks a rule as runtimeFolderUnusable.
 */
#include "platform/session/instance/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/session/instance/SingleInstanceError.h"

namespace quillon {

namespace {

Error unusable(const QString& path, const QString& why) {
    return Error::application(int(SingleInstanceError::runtimeFolderUnusable),
                              QStringLiteral("The runtime folder %1 cannot be used: %2.").arg(path, why));
}

}  // namespace

std::optional<Error> prepareRuntimeFolder(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return unusable(path, QStringLiteral("it is not an absolute path"));
    const QByteArray native = QFile::encodeName(path);

    struct stat info{};
    // lstat describes a link itself. With stat the link would be followed, and the symbolic link
    // test below could never match.
    if (::lstat(native.constData(), &info) != 0) {
        const int lookupError = errno;
        if (lookupError != ENOENT) {
            return Error::posix(lookupError, QStringLiteral("The runtime folder %1 cannot be read: %2.")
                                                 .arg(path, QString::fromLocal8Bit(std::strerror(lookupError))));
        }
        // EEXIST is no failure: another start may have created the folder since the lookup.
        // Whatever is there now still has to pass the checks below.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            const int createError = errno;
            return Error::posix(createError, QStringLiteral("The runtime folder %1 cannot be created: %2.")
                                                 .arg(path, QString::fromLocal8Bit(std::strerror(createError))));
        }
        if (::lstat(native.constData(), &info) != 0) {
            const int lookupAgain = errno;
            return Error::posix(lookupAgain, QStringLiteral("The runtime folder %1 cannot be read: %2.")
                                                 .arg(path, QString::fromLocal8Bit(std::strerror(lookupAgain))));
        }
    }

    if (S_ISLNK(info.st_mode)) return unusable(path, QStringLiteral("it is a symbolic link"));
    if (!S_ISDIR(info.st_mode)) return unusable(path, QStringLiteral("it is not a folder"));
    if (info.st_uid != ::geteuid()) return unusable(path, QStringLiteral("it belongs to another user"));
    // Mode 0750 leaves 050 under this mask and is refused, shown as "0750"; mode 0700 leaves 0 and
    // passes.
    if ((info.st_mode & 077) != 0) {
        return unusable(path, QStringLiteral("other users have access to it (mode %1, expected 0700)")
                                  .arg(QString::number(info.st_mode & 07777, 8).rightJustified(4, QLatin1Char('0'))));
    }
    return std::nullopt;
}

}  // namespace quillon
