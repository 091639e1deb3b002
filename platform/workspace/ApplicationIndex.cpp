#include "platform/workspace/ApplicationIndex.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <deque>
#include <sys/stat.h>

#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/ReadingBudget.h"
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

// An ID with more "-" than this names too many paths to try each one.
constexpr qsizetype kMostDashes = 10;

// The real folders listed so far in one reading of the application folders.
using Visited = QSet<QPair<quint64, quint64>>;

// The "*.desktop" files below `folder` as GLib finds them: it descends into links to
// folders too. Each real folder is listed once, under the first path that reaches it
// (nearest first, names in byte order), so a link back to a folder above ends at once;
// past the budget of folders it stops and says so.
QStringList entryFilesBelow(const QString& folder, Visited& visited, bool& overBudget) {
    QStringList files;
    std::deque<QString> pending{folder};
    while (!pending.empty()) {
        const QString current = pending.front();
        pending.pop_front();
        struct stat info{};
        if (::stat(QFile::encodeName(current).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
        const QPair<quint64, quint64> identity{quint64(info.st_dev), quint64(info.st_ino)};
        if (visited.contains(identity)) continue;
        if (visited.size() >= readingBudget::kFolders) {
            overBudget = true;
            break;
        }
        visited.insert(identity);
        const QDir dir(current);
        for (const QString& name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
            files.append(current + QLatin1Char('/') + name);
        }
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            pending.push_back(current + QLatin1Char('/') + name);
        }
    }
    return files;
}

}  // namespace

ApplicationIndex::ApplicationIndex(ApplicationFolders folders) : folders_(std::move(folders)) {
    const QStringList applicationFolders = folders_.applicationFolders();
    Visited visited;
    bool overBudget = false;
    qint64 bytes = 0;
    for (qsizetype index = 0; index < applicationFolders.size() && !overBudget; ++index) {
        const QString& folder = applicationFolders[index];
        const QDir root(folder);
        if (!root.exists()) continue;
        QStringList files = entryFilesBelow(folder, visited, overBudget);
        files.sort();
        for (const QString& file : files) {
            const QString id = root.relativeFilePath(file).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (folderOf_.contains(id)) continue;
            folderOf_.insert(id, index);  // a hidden or broken copy still hides later copies
            const routeFile::Read read = routeFile::read(file);
            unreadable_ = unreadable_ || read.unreadable;
            if (!read.text) continue;
            bytes += read.text->size();
            if (bytes > readingBudget::kBytes) {
                overBudget = true;
                break;
            }
            if (auto application = DesktopApplication::parse(*read.text, file, id, folders_.locale)) applications_.push_back(*application);
        }
    }
    // What lies past the budget is unknown: as a file that cannot be read whole.
    unreadable_ = unreadable_ || overBudget;
    for (const AssociationFile& file : folders_.associationFiles()) {
        routeFile::Read read = routeFile::read(file.path);
        unreadable_ = unreadable_ || read.unreadable;
        if (read.text) lists_.emplace_back(file, std::move(*read.text));
    }
}

std::optional<QStringList> ApplicationIndex::filesNamed(qsizetype folder, const QString& id) const {
    if (id.contains(QLatin1Char('/'))) return QStringList();
    QList<qsizetype> dashes;
    for (qsizetype i = 0; i < id.size(); ++i) {
        if (id.at(i) == QLatin1Char('-')) dashes.append(i);
    }
    if (dashes.size() > kMostDashes) return std::nullopt;
    const QString root = folders_.applicationFolders().value(folder);
    QStringList files;
    for (quint32 slashes = 0; slashes < (1u << dashes.size()); ++slashes) {
        QString relative = id;
        for (qsizetype bit = 0; bit < dashes.size(); ++bit) {
            if (slashes & (1u << bit)) relative[dashes[bit]] = QLatin1Char('/');
        }
        // GLib names no entry through "." or "..", nor an empty name.
        const QStringList names = relative.split(QLatin1Char('/'));
        if (std::any_of(names.begin(), names.end(), [](const QString& name) {
                return name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..");
            })) {
            continue;
        }
        const QString path = root + QLatin1Char('/') + relative;
        if (QFileInfo(path).isFile()) files.append(path);
    }
    return files;
}

std::optional<DesktopApplication> ApplicationIndex::application(const QString& id) const {
    const qsizetype listedIn = folderOf_.value(id, -1);
    for (qsizetype folder = 0; folder < folders_.applicationFolders().size(); ++folder) {
        if (folder == listedIn) {
            const auto found = std::find_if(applications_.begin(), applications_.end(), [&](const auto& each) { return each.id == id; });
            if (found == applications_.end()) return std::nullopt;  // hidden or broken: it hides the later copies
            return *found;
        }
        // A name GLib gives an entry of a folder listed under another path.
        const auto files = filesNamed(folder, id);
        if (files && !files->isEmpty()) return DesktopApplication::read(files->front(), id, folders_.locale);
    }
    return std::nullopt;
}

std::optional<QStringList> ApplicationIndex::entryFiles(const QString& id) const {
    for (qsizetype folder = 0; folder < folders_.applicationFolders().size(); ++folder) {
        auto files = filesNamed(folder, id);
        if (!files || !files->isEmpty()) return files;
    }
    return QStringList();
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
