#include "platform/workspace/ApplicationIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

#include "platform/workspace/DesktopEntry.h"

namespace quillon {

namespace {

struct Associations {
    QStringList defaults;
    QStringList added;
    QSet<QString> removed;
};

Associations associationsFor(const QString& mimeType, const QStringList& files) {
    Associations result;
    for (const QString& file : files) {
        if (auto group = DesktopEntryGroup::read(file, QStringLiteral("Default Applications"))) result.defaults.append(group->list(mimeType));
        if (auto group = DesktopEntryGroup::read(file, QStringLiteral("Added Associations"))) result.added.append(group->list(mimeType));
        if (auto group = DesktopEntryGroup::read(file, QStringLiteral("Removed Associations"))) {
            for (const QString& id : group->list(mimeType)) result.removed.insert(id);
        }
    }
    return result;
}

bool tryExecSucceeds(const QString& tryExec) {
    if (tryExec.startsWith(QLatin1Char('/'))) {
        const QFileInfo info(tryExec);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(tryExec).isEmpty();
}

}  // namespace

ApplicationIndex::ApplicationIndex(ApplicationFolders folders) : folders_(std::move(folders)) {
    QSet<QString> seen;
    for (const QString& folder : folders_.applicationFolders()) {
        const QDir root(folder);
        if (!root.exists()) continue;
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        files.sort();
        for (const QString& file : files) {
            const QString id = root.relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id)) continue;
            seen.insert(id);  // a hidden or broken copy still hides later copies
            if (auto application = DesktopApplication::read(file, id, folders_.locale)) applications_.push_back(*application);
        }
    }
}

std::optional<DesktopApplication> ApplicationIndex::application(const QString& id) const {
    const auto found = std::find_if(applications_.begin(), applications_.end(), [&](const auto& each) { return each.id == id; });
    if (found == applications_.end()) return std::nullopt;
    return *found;
}

std::optional<DesktopApplication> ApplicationIndex::applicationAt(const ApplicationFolders& folders, const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString id;
    for (const QString& folder : folders.applicationFolders()) {
        if (absolute.startsWith(QDir::cleanPath(folder) + QLatin1Char('/'))) {
            id = QDir(folder).relativeFilePath(absolute).replace(QLatin1Char('/'), QLatin1Char('-'));
            break;
        }
    }
    return DesktopApplication::read(absolute, id, folders.locale);
}

bool ApplicationIndex::isShown(const DesktopApplication& application) const {
    // NoDisplay only keeps an entry out of menus; such entries are still handlers.
    if (application.tryExec && !tryExecSucceeds(*application.tryExec)) return false;
    const auto onDesktop = [&](const QStringList& names) {
        return std::any_of(names.begin(), names.end(), [&](const QString& name) { return folders_.desktops.contains(name); });
    };
    if (!application.onlyShowIn.isEmpty() && !onDesktop(application.onlyShowIn)) return false;
    if (onDesktop(application.notShowIn)) return false;
    return true;
}

std::vector<DesktopApplication> ApplicationIndex::handlers(const QString& mimeType) const {
    const Associations associations = associationsFor(mimeType, folders_.associationFiles());
    QStringList ids = associations.defaults;
    for (const QString& id : associations.added) {
        if (!associations.removed.contains(id)) ids.append(id);
    }
    for (const auto& application : applications_) {
        if (application.mimeTypes.contains(mimeType) && !associations.removed.contains(application.id)) ids.append(application.id);
    }
    std::vector<DesktopApplication> result;
    QSet<QString> taken;
    for (const QString& id : ids) {
        if (taken.contains(id)) continue;
        taken.insert(id);
        if (auto application = this->application(id); application && isShown(*application)) result.push_back(*application);
    }
    return result;
}

}  // namespace quillon
