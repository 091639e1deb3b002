#include "platform/workspace/GenericDefaultEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>

#include "platform/workspace/ReadingBudget.h"
#include "platform/workspace/RouteFile.h"

namespace quillon::genericDefault {

namespace {

constexpr int kFolderBudget = readingBudget::kFolders;
constexpr qint64 kByteBudget = readingBudget::kBytes;

bool readable(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isReadable();
}

// One reading of the tools' search: every real folder is listed once, however many links
// lead to it (by device and inode, as `find` tells folders apart), within the budgets above;
// a file the tools would read whole but this reading cannot take whole fails it.
class Reading {
public:
    bool failed() const { return failed_; }

    // Whether `folder` is a real folder not listed before in this reading (and within the
    // budget; past it the reading fails).
    bool firstVisit(const QString& folder) {
        struct stat info{};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
        const QPair<quint64, quint64> identity{quint64(info.st_dev), quint64(info.st_ino)};
        if (visited_.contains(identity)) return false;
        if (visited_.size() >= kFolderBudget) {
            failed_ = true;
            return false;
        }
        visited_.insert(identity);
        return true;
    }

    // The subfolders a shell's `DIR/*/` lists (no hidden ones; links to folders included),
    // in byte order.
    QStringList subfolders(const QString& folder) {
        QStringList result;
        if (failed_) return result;
        for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (!name.startsWith(QLatin1Char('.'))) result.append(folder + QLatin1Char('/') + name);
        }
        return result;
    }

    QStringList lines(const QString& path) {
        if (failed_) return {};
        const routeFile::Read read = routeFile::read(path);
        if (read.unreadable) failed_ = true;
        if (!read.text) return {};
        bytes_ += read.text->size();
        if (bytes_ > kByteBudget) {
            failed_ = true;
            return {};
        }
        return QString::fromUtf8(*read.text).split(QLatin1Char('\n'));
    }

private:
    QSet<QPair<quint64, quint64>> visited_;
    qint64 bytes_ = 0;
    bool failed_ = false;
};

QStringList dataFolders(const ApplicationFolders& folders) { return QStringList{folders.dataHome} + folders.dataDirs; }

// `grep PATTERN` for a literal pattern in a basic regular expression: only "." matches
// any character (MIME types hold no other special character).
QRegularExpression grepPattern(const QString& text) {
    return QRegularExpression(QRegularExpression::escape(text).replace(QLatin1String("\\."), QLatin1String(".")));
}

// `read first rest` without -r on `text`: the first word of its first line, a backslash
// keeping the next character (a line break it keeps joins the lines).
QString firstWord(const QString& text) {
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    QString word;
    qsizetype i = 0;
    while (i < text.size() && blank(text.at(i))) ++i;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            if (text.at(++i) != QLatin1Char('\n')) word += text.at(i);
            continue;
        }
        if (blank(c) || c == QLatin1Char('\n')) break;
        word += c;
    }
    return word;
}

// `which COMMAND`: a path that is an executable file, or a name found so on PATH.
bool found(const QString& command, const QStringList& searchPath) {
    if (command.isEmpty()) return false;
    const auto executable = [](const QString& path) {
        const QFileInfo info(path);
        return info.isFile() && info.isExecutable();
    };
    if (command.contains(QLatin1Char('/'))) return executable(command);
    return std::any_of(searchPath.begin(), searchPath.end(),
                       [&](const QString& folder) { return executable(folder + QLatin1Char('/') + command); });
}

// The first word of the first Exec line of the file, in any group.
QString programOf(Reading& reading, const QString& path) {
    static const QRegularExpression execLine(QStringLiteral("^Exec(\\[[^]=]*])?="));
    QStringList values;
    for (const QString& line : reading.lines(path)) {
        if (execLine.match(line).hasMatch()) values.append(line.section(QLatin1Char('='), 1));
    }
    return firstWord(values.join(QLatin1Char('\n')));
}

// xdg-mime's test that a desktop-file ID names an installed program: its file in a vendor
// folder ("vendor-app.desktop" as "vendor/app.desktop") or in an applications folder or one
// of its subfolders, the first data folder that has one, names a program `which` finds.
// The file found in one data folder is kept for the next (the tool never clears it).
bool namesAProgram(Reading& reading, const ApplicationFolders& folders, const QString& id, const QStringList& searchPath) {
    const QString desktop = id.mid(id.lastIndexOf(QLatin1Char('/')) + 1);
    QString filePath;
    for (const QString& data : dataFolders(folders)) {
        const QString applications = data + QStringLiteral("/applications");
        const QString applnk = data + QStringLiteral("/applnk");
        if (!QFileInfo(applications).isDir() && !QFileInfo(applnk).isDir()) continue;
        if (desktop.contains(QLatin1Char('-'))) {
            const QString vendored = desktop.left(desktop.lastIndexOf(QLatin1Char('-'))) + QLatin1Char('/') +
                                     desktop.mid(desktop.indexOf(QLatin1Char('-')) + 1);
            for (const QString& root : {applications, applnk}) {
                if (readable(root + QLatin1Char('/') + vendored)) {
                    filePath = root + QLatin1Char('/') + vendored;
                    break;
                }
            }
        }
        if (filePath.isEmpty()) {
            QStringList within{applications};
            within += reading.subfolders(applications);
            within.append(applnk);
            within += reading.subfolders(applnk);
            for (const QString& folder : within) {
                if (readable(folder + QLatin1Char('/') + desktop)) {
                    filePath = folder + QLatin1Char('/') + desktop;
                    break;
                }
            }
        }
        if (readable(filePath)) return found(programOf(reading, filePath), searchPath);
    }
    return false;
}

// The first ID of the first "TYPE=" line in a [Default Applications] group of each
// mimeapps.list, in the order xdg-mime reads them, that names an installed program.
std::optional<QString> listedDefault(Reading& reading, const ApplicationFolders& folders, const QString& mimeType, const QStringList& searchPath) {
    const QString prefix = mimeType + QLatin1Char('=');
    for (const AssociationFile& file : folders.associationFiles()) {
        if (!QFileInfo(file.path).isFile()) continue;
        bool inDefaults = false;
        std::optional<QString> value;
        for (const QString& line : reading.lines(file.path)) {
            if (line.startsWith(QLatin1String("[Default Applications]"))) {
                inDefaults = true;
            } else if (line.startsWith(QLatin1Char('['))) {
                inDefaults = false;
            } else if (inDefaults && line.startsWith(prefix)) {
                value = line.mid(prefix.size());
                break;
            }
        }
        if (!value) continue;
        const QString id = value->section(QLatin1Char(';'), 0, 0);
        if (!id.isEmpty() && namesAProgram(reading, folders, id, searchPath)) return id;
    }
    return std::nullopt;
}

// The first "TYPE=" line of defaults.list, then mimeinfo.cache (with $XDG_MENU_PREFIX
// first, then without), folder by folder: its first ID, as an unquoted `echo` prints it.
// Nothing found gives an empty ID; a pattern the shell would expand gives nothing.
std::optional<QString> cachedDefault(Reading& reading, const ApplicationFolders& folders, const QString& mimeType, const QString& menuPrefix) {
    const QRegularExpression pattern = grepPattern(mimeType + QLatin1Char('='));
    for (const QString& data : dataFolders(folders)) {
        for (const QString& prefix : {menuPrefix, QString()}) {
            std::optional<QString> line;
            for (const char* name : {"defaults.list", "mimeinfo.cache"}) {
                for (const QString& each : reading.lines(data + QStringLiteral("/applications/") + prefix + QString::fromLatin1(name))) {
                    if (pattern.match(each).hasMatch()) {
                        line = each;
                        break;
                    }
                }
                if (line) break;
            }
            if (!line) continue;
            const QString id = line->section(QLatin1Char('='), 1, 1).section(QLatin1Char(';'), 0, 0).simplified();
            if (id.contains(QLatin1Char('*')) || id.contains(QLatin1Char('?')) || id.contains(QLatin1Char('['))) return std::nullopt;
            if (!id.isEmpty()) return id;
        }
    }
    return QString();
}

// Every "*.desktop" file below `folder` (at any depth, each real folder once) whose text
// matches `pattern`.
void mentioning(Reading& reading, const QString& folder, const QRegularExpression& pattern, QStringList& files) {
    if (!reading.firstVisit(folder)) return;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
        if (name.startsWith(QLatin1Char('.'))) continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QStringList text = reading.lines(path);
        if (pattern.match(text.join(QLatin1Char('\n'))).hasMatch()) files.append(path);
    }
    for (const QString& sub : reading.subfolders(folder)) mentioning(reading, sub, pattern, files);
}

// The entries that mention "TYPE;" with the highest InitialPreference ("0" followed by the
// values the tool reads must be a number, else the entry is never taken); their file names.
std::optional<QStringList> preferredMentioning(Reading& reading, const ApplicationFolders& folders, const QString& mimeType) {
    const QRegularExpression pattern = grepPattern(mimeType + QLatin1Char(';'));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    std::optional<qlonglong> best;
    QStringList ids;
    for (const QString& data : dataFolders(folders)) {
        QStringList files;
        mentioning(reading, data + QStringLiteral("/applications"), pattern, files);
        if (reading.failed()) return std::nullopt;
        for (const QString& file : files) {
            QStringList values;
            for (const QString& line : reading.lines(file)) {
                if (line.contains(QLatin1String("InitialPreference="))) values.append(line.section(QLatin1Char('='), 1, 1));
            }
            const QString preference = QStringLiteral("0") + values.join(QLatin1Char('\n'));
            if (!digits.match(preference).hasMatch()) continue;
            const qlonglong value = preference.toLongLong();
            if (best && value < *best) continue;
            if (!best || value > *best) ids.clear();
            best = value;
            const QString id = QFileInfo(file).fileName();
            if (!ids.contains(id)) ids.append(id);
        }
    }
    if (reading.failed()) return std::nullopt;
    return ids;
}

// xdg-open's search of one folder for `id`: the file itself, or with the first "-" made a
// "/"; else the search of each subfolder (all of them: which comes first is the shell's
// order). A folder reached again through a link holds the files already found in it.
QStringList search(Reading& reading, const QString& folder, const QString& id) {
    if (!reading.firstVisit(folder)) return {};
    const QString direct = folder + QLatin1Char('/') + id;
    if (readable(direct)) return QStringList{direct};
    QString vendored = id;
    if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash >= 0) vendored[dash] = QLatin1Char('/');
    if (readable(folder + QLatin1Char('/') + vendored)) return QStringList{folder + QLatin1Char('/') + vendored};
    QStringList result;
    for (const QString& sub : reading.subfolders(folder)) result += search(reading, sub, id);
    return result;
}

}  // namespace

std::optional<QStringList> defaultIDs(const ApplicationFolders& folders, const QString& mimeType, const ToolEnvironment& environment) {
    Reading reading;
    const auto listed = listedDefault(reading, folders, mimeType, environment.searchPath);
    if (reading.failed()) return std::nullopt;
    if (listed) return QStringList{*listed};
    const auto cached = cachedDefault(reading, folders, mimeType, environment.menuPrefix);
    if (!cached || reading.failed()) return std::nullopt;
    if (!cached->isEmpty()) return QStringList{*cached};
    return preferredMentioning(reading, folders, mimeType);
}

std::optional<QStringList> entryFiles(const ApplicationFolders& folders, const QString& id) {
    if (id.isEmpty()) return QStringList();
    Reading reading;
    for (const QString& data : dataFolders(folders)) {
        const QStringList files = search(reading, data + QStringLiteral("/applications"), id);
        if (reading.failed()) return std::nullopt;
        if (!files.isEmpty()) return files;
    }
    return QStringList();
}

}  // namespace quillon::genericDefault
