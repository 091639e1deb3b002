/*
 * Examines a chosen path with stat() and the workspace's application lookup, to tell what kind of
 * target it is and what name to show for it.
 */
#include "platform/workspace/LocalTarget.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace quillon {

std::optional<LocalTargetFacts> readLocalTargetFacts(const QString& path, const Workspace& workspace, Error* error) {
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // errno is read before any other call can overwrite it.
        if (error) *error = Error::posix(errno);
        return std::nullopt;
    }
    LocalTargetFacts facts;
    facts.isDirectory = S_ISDIR(info.st_mode);
    facts.isRegularFile = S_ISREG(info.st_mode);
    // A folder is never looked up as an application, whatever its name.
    facts.isApplication = facts.isRegularFile && workspace.applicationAt(path).has_value();
    return facts;
}

QString localTargetDisplayName(const QString& path, const Workspace& workspace) {
    if (const auto application = workspace.applicationAt(path); application && !application->name.isEmpty()) return application->name;
    const QString name = QFileInfo(path).fileName();
    // A path ending in a slash, such as "/home/", has an empty file name, so the whole path is
    // shown.
    return name.isEmpty() ? path : name;
}

}  // namespace quillon
