#include "platform/workspace/ApplicationIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/RouteFile.h"

namespace quillon {

namespace {

bool tryExecSucceeds(const QString& tryExec) {
    if (tryExec.startsWith(QLatin1Char('/'))) {
        const QFileInfo info(tryExec);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(tryExec).isEmpty();
}

}  // namespace

ApplicationIndex::ApplicationIndex(ApplicationFolders folders) : folders_(std::move(folders)) {
    const QStringList applicationFolders = folders_.applicationFolders();
    for (qsizetype index = 0; index < applicationFolders.size(); ++index) {
        const QString& folder = applicationFolders[index];
        const QDir root(folder);
        if (!root.exists()) continue;
        QStringList files;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files.append(it.next());
        files.sort();
        for (const QString& file : files) {
            const QString id = root.relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (folderOf_.contains(id)) continue;
            folderOf_.insert(id, index);  // a hidden or broken copy still hides later copies
            const routeFile::Read read = routeFile::read(file);
            unreadable_ = unreadable_ || read.unreadable;
            if (!read.text) continue;
            if (auto application = DesktopApplication::parse(*read.text, file, id, folders_.locale)) applications_.push_back(*application);
        }
    }
    for (const AssociationFile& file : folders_.associationFiles()) {
        routeFile::Read read = routeFile::read(file.path);
        unreadable_ = unreadable_ || read.unreadable;
        if (read.text) lists_.emplace_back(file, std::move(*read.text));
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

QStringList ApplicationIndex::defaultIDs(const QString& mimeType) const {
    QStringList ids;
    for (const auto& [file, text] : lists_) {
        const auto defaults = DesktopEntryGroup::parse(text, QStringLiteral("Default Applications"));
        if (defaults) ids.append(defaults->list(mimeType));
    }
    ids.removeDuplicates();
    return ids;
}

std::vector<DesktopApplication> ApplicationIndex::handlers(const QString& mimeType) const {
    // Each list adds (and removes) associations for the entries of its folder and later
    // ones, and cannot undo what a list before it added; its defaults only put associated
    // entries first. Last come the entries that list the type themselves.
    QStringList defaults;
    QStringList added;
    QSet<QString> removed;
    for (const auto& list : lists_) {
        const AssociationFile& file = list.first;
        const QByteArray& text = list.second;
        const auto listed = [&](const char* group) {
            const auto entries = DesktopEntryGroup::parse(text, QString::fromLatin1(group));
            return entries ? entries->list(mimeType) : QStringList();
        };
        const auto reaches = [&](const QString& id) { return folderOf_.value(id, -1) >= file.firstFolder; };
        defaults.append(listed("Default Applications"));
        // A desktop's own list may only name defaults.
        if (file.desktopSpecific) continue;
        for (const QString& id : listed("Added Associations")) {
            if (reaches(id) && !removed.contains(id)) added.append(id);
        }
        for (const QString& id : listed("Removed Associations")) {
            if (reaches(id) && !added.contains(id)) removed.insert(id);
        }
    }
    QStringList associated = added;
    for (const auto& application : applications_) {
        if (application.mimeTypes.contains(mimeType) && !removed.contains(application.id)) associated.append(application.id);
    }
    QStringList ids;
    for (const QString& id : defaults) {
        if (associated.contains(id)) ids.append(id);
    }
    ids.append(associated);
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
