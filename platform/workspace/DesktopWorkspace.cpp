#include "platform/workspace/DesktopWorkspace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QPointer>
#include <QThreadPool>
#include <algorithm>
#include <vector>

#include "platform/workspace/ApplicationIndex.h"
#include "platform/workspace/DefaultOpeners.h"
#include "platform/workspace/DesktopEntry.h"
#include "platform/workspace/DetachedProcessLauncher.h"
#include "platform/workspace/LaunchEnvironment.h"
#include "platform/workspace/ExecCommand.h"
#include "platform/workspace/GenericDefaultEntry.h"
#include "platform/workspace/RouteFile.h"
#include "platform/workspace/TerminalCommand.h"

namespace quillon {

namespace {

bool isWebScheme(const QString& scheme) {
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

}  // namespace

DesktopWorkspace::DesktopWorkspace()
    : ownLauncher_(std::make_unique<DetachedProcessLauncher>()), launcher_(*ownLauncher_), context_(std::make_unique<QObject>()) {}

DesktopWorkspace::DesktopWorkspace(ApplicationFolders folders, ProcessLauncher& launcher)
    : fixedFolders_(std::move(folders)), launcher_(launcher), context_(std::make_unique<QObject>()) {}

ApplicationFolders DesktopWorkspace::folders() const { return fixedFolders_.value_or(ApplicationFolders::fromEnvironment()); }

std::vector<DesktopApplication> DesktopWorkspace::applicationsForScheme(const QString& scheme) const {
    const ApplicationIndex index(folders());
    auto handlers = index.handlers(QStringLiteral("x-scheme-handler/") + scheme.toLower());
    // An entry that takes only file names could be handed the address as a path.
    std::erase_if(handlers, [](const DesktopApplication& application) { return !execCommand::takesURLs(application); });
    return handlers;
}

std::optional<DesktopApplication> DesktopWorkspace::application(const QString& id) const {
    return ApplicationIndex(folders()).application(id);
}

std::optional<DesktopApplication> DesktopWorkspace::applicationAt(const QString& path) const {
    if (!path.endsWith(QLatin1String(".desktop")) || !QFileInfo(path).isFile()) return std::nullopt;
    return ApplicationIndex::applicationAt(folders(), path);
}

void DesktopWorkspace::launch(const DesktopApplication& application, const QStringList& documents, Completion completion) {
    auto command = execCommand::expand(application, documents);
    if (!command) {
        completion(false);
        return;
    }
    if (application.terminal) command = terminalCommand::wrapped(*command, terminalCommand::preferredTerminal(folders()));
    launcher_.start(*command, std::move(completion));
}

namespace {

// Launchers of entries are followed this many entries deep, and one reading of a route
// reads at most this many entry files; a longer chain, or more, is refused.
constexpr int kEntryDepth = 8;
constexpr int kEntryReads = 64;

// One reading of a route: where entries are found, and how many entry files it may still read.
struct RouteReading {
    const ApplicationFolders& folders;
    const ApplicationIndex& index;
    int entriesLeft = kEntryReads;
};

bool entryTakes(const QString& path, const QString& document, RouteReading& reading, int depth);

// Whether the entries a launcher of entries (`gtk-launch ID`) would start keep the document
// data, read as the entry files they are.
bool launchedEntriesTake(const QStringList& ids, const QString& document, RouteReading& reading, int depth) {
    return std::all_of(ids.begin(), ids.end(), [&](const QString& id) {
        // Every file GLib may take for the ID (through linked folders too), and none when it
        // would find no application.
        const auto files = reading.index.entryFiles(id);
        return reading.index.application(id) && files && std::all_of(files->begin(), files->end(), [&](const QString& path) {
                   return entryTakes(path, document, reading, depth + 1);
               });
    });
}

// Whether a line the default route starts hands the document on only where it is safe:
// never to an opener of the default entry (it would start itself without end) or one this
// reading cannot follow, and to launched entries that hold to the rule themselves.
bool handsOnSafely(const QStringList& arguments, const QString& document, RouteReading& reading, int depth) {
    const defaultOpeners::OpenerUse use = defaultOpeners::openerUse(arguments, document);
    if (use.defaultEntry || use.unknown) return false;
    return launchedEntriesTake(use.entries, document, reading, depth);
}

// Whether the entry file at `path`, as an opener of the default route would start it for
// `document`, keeps the document data and hands it on only where it is safe: every Exec
// line GLib may take, and the line xdg-open's generic opener reads. An entry file an
// opener may start is read even when the index would not list it (hidden by another copy
// of its ID, no Type): the opener does not ask. One too large to read whole is refused.
bool entryTakes(const QString& path, const QString& document, RouteReading& reading, int depth) {
    if (depth > kEntryDepth || --reading.entriesLeft < 0) return false;
    const routeFile::Read read = routeFile::read(path);
    if (!read.text) return false;
    const QByteArray& text = *read.text;
    const QString& locale = reading.folders.locale;
    DesktopApplication entry = DesktopApplication::parse(text, path, QString(), locale).value_or(DesktopApplication{});
    if (entry.path.isEmpty()) {
        entry.path = QFileInfo(path).absoluteFilePath();
        if (const auto group = DesktopEntryGroup::parse(text, QStringLiteral("Desktop Entry"))) {
            entry.name = group->localeString(QStringLiteral("Name"), locale).value_or(QString());
            entry.iconName = group->string(QStringLiteral("Icon")).value_or(QString());
        }
    }
    for (const QString& exec : defaultOpeners::execValues(text)) {
        entry.exec = exec;
        const auto command = execCommand::expand(entry, {document});
        if (!command) return false;
        if (!handsOnSafely(QStringList{command->program} + command->arguments, document, reading, depth)) return false;
    }
    const auto generic = defaultOpeners::genericEntryCommand(text, document);
    return generic && !defaultOpeners::runsTheDocument(*generic) && handsOnSafely(generic->arguments, document, reading, depth);
}

// Whether xdg-open may be given `document`: every entry file for `mimeType` GLib or
// xdg-open's generic opener would start (GenericDefaultEntry), and $BROWSER, read as each
// opener that may run them reads them (DefaultOpeners), hold to the rule every Exec line
// is held to and hand the document to no opener that would come back to them (true when
// there is nothing to read: xdg-open then tries the browsers it knows by name).
bool defaultEntryTakes(const ApplicationFolders& folders, const QString& mimeType, const QString& document) {
    const LaunchEnvironment environment = LaunchEnvironment::original();
    const ApplicationIndex index(folders);
    RouteReading reading{folders, index};
    // An entry or list the openers would read whole but this reading cannot: what they
    // would start is unknown.
    if (index.hasUnreadableFile()) return false;
    // $BROWSER is run when xdg-open finds no entry of its own (none set, one it looks up
    // elsewhere, no display), so it is held to the rule whenever it is set.
    if (const auto browser = environment.value("BROWSER"); browser && !browser->isEmpty()) {
        const auto commands = defaultOpeners::browserCommands(*browser, document);
        if (!commands || std::any_of(commands->begin(), commands->end(), defaultOpeners::runsTheDocument)) return false;
        // A program of $BROWSER that is an opener again would start xdg-open's search anew.
        if (std::any_of(commands->begin(), commands->end(), [&](const defaultOpeners::OpenerCommand& command) {
                return !handsOnSafely(command.arguments, document, reading, 0);
            })) {
            return false;
        }
    }
    QStringList entries;
    // GLib's default: an entry a [Default Applications] line names, whether or not it
    // declares the type, else the first handler.
    // Every file GLib may take for each ID, through linked folders too.
    for (const QString& id : index.defaultIDs(mimeType)) {
        const auto files = index.entryFiles(id);
        if (!files) return false;
        entries += *files;
    }
    if (const auto handlers = index.handlers(mimeType); !handlers.empty()) entries.append(handlers.front().path);
    // The entry file xdg-open's generic opener finds for the ID xdg-mime names.
    const genericDefault::ToolEnvironment tools{environment.searchPath(),
                                                QString::fromLocal8Bit(environment.value("XDG_MENU_PREFIX").value_or(QByteArray()))};
    const auto ids = genericDefault::defaultIDs(folders, mimeType, tools);
    if (!ids) return false;
    for (const QString& id : *ids) {
        const auto files = genericDefault::entryFiles(folders, id);
        if (!files) return false;
        entries += *files;
    }
    entries.removeDuplicates();
    return std::all_of(entries.begin(), entries.end(), [&](const QString& path) { return entryTakes(path, document, reading, 0); });
}

}  // namespace

void DesktopWorkspace::afterReading(std::function<bool()> read, std::function<void(bool)> proceed) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return proceed(read());
    QPointer<QObject> context(context_.get());
    QThreadPool::globalInstance()->start([read = std::move(read), proceed = std::move(proceed), context, application] {
        const bool passed = read();
        // Posted to the application, which outlives the pool; the workspace may be gone by then.
        QMetaObject::invokeMethod(application, [proceed, context, passed] {
            if (context) proceed(passed);
        }, Qt::QueuedConnection);
    });
}

void DesktopWorkspace::openWithDefault(const QString& document, std::function<QString()> mimeType, Completion completion) {
    afterReading([folders = folders(), document, mimeType = std::move(mimeType)] { return defaultEntryTakes(folders, mimeType(), document); },
                 [this, document, completion = std::move(completion)](bool takes) {
                     if (!takes) return completion(false);
                     launcher_.start({QStringLiteral("xdg-open"), {document}, {}}, completion);
                 });
}

void DesktopWorkspace::open(const QUrl& url, Completion completion) {
    if (isWebScheme(url.scheme())) {
        const QString type = QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
        openWithDefault(url.toString(QUrl::FullyEncoded), [type] { return type; }, std::move(completion));
        return;
    }
    if (!url.isLocalFile()) return completion(false);
    const QString path = url.toLocalFile();
    // Paths are absolute, so they can never pass for an option of the opener.
    if (!path.startsWith(QLatin1Char('/')) || !QFileInfo::exists(path)) return completion(false);
    // An application entry is started, never handed to xdg-open (which would open it in an editor).
    if (const auto application = applicationAt(path)) return launch(*application, {}, std::move(completion));
    openWithDefault(path, [path] { return QMimeDatabase().mimeTypeForFile(path).name(); }, std::move(completion));
}

void DesktopWorkspace::open(const QUrl& url, const DesktopApplication& application, Completion completion) {
    // The answer always comes on a later turn, and not at all once the workspace is gone.
    QPointer<QObject> context(context_.get());
    auto answer = [context, completion = std::move(completion)](bool started) {
        if (!context) return;
        QMetaObject::invokeMethod(context, [completion, started] { completion(started); }, Qt::QueuedConnection);
    };
    if (!isWebScheme(url.scheme()) || !execCommand::takesURLs(application)) return answer(false);
    const QString address = url.toString(QUrl::FullyEncoded);
    // A browser line that hands the address to an opener of the default entry is read as
    // the default route; one that leads back to itself is refused there. Entries a launcher
    // of entries starts are read as the entries they are.
    const auto command = execCommand::expand(application, {address});
    if (!command) return answer(false);
    const auto use = defaultOpeners::openerUse(QStringList{command->program} + command->arguments, address);
    if (use.unknown) return answer(false);
    if (use.none()) return launch(application, {address}, std::move(answer));
    const QString type = QStringLiteral("x-scheme-handler/") + url.scheme().toLower();
    afterReading(
        [folders = folders(), use, address, type] {
            if (!use.entries.isEmpty()) {
                const ApplicationIndex index(folders);
                RouteReading reading{folders, index};
                if (!launchedEntriesTake(use.entries, address, reading, 0)) return false;
            }
            return !use.defaultEntry || defaultEntryTakes(folders, type, address);
        },
        [this, application, address, answer = std::move(answer)](bool takes) {
            if (!takes) return answer(false);
            launch(application, {address}, answer);
        });
}

QIcon DesktopWorkspace::icon(const DesktopApplication& application) const {
    const QString& name = application.iconName;
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

}  // namespace quillon
