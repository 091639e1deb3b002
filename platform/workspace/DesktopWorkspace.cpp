#include "platform/workspace/DesktopWorkspace.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QMimeDatabase>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/workspace/ApplicationIndex.h"
#include "platform/workspace/DefaultOpeners.h"
#include "platform/workspace/DetachedProcessLauncher.h"
#include "platform/workspace/LaunchEnvironment.h"
#include "platform/workspace/ExecCommand.h"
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

bool DesktopWorkspace::defaultEntryTakes(const QString& mimeType, const QString& document) const {
    // $BROWSER is run when xdg-open finds no entry of its own (none set, one it looks up
    // elsewhere, no display), so it is held to the rule whenever it is set.
    if (const auto browser = LaunchEnvironment::original().value("BROWSER"); browser && !browser->isEmpty()) {
        const auto commands = defaultOpeners::browserCommands(*browser, document);
        if (!commands || std::any_of(commands->begin(), commands->end(), defaultOpeners::runsTheDocument)) return false;
    }
    const auto handlers = ApplicationIndex(folders()).handlers(mimeType);
    if (handlers.empty()) return true;
    const DesktopApplication& entry = handlers.front();
    const auto text = files::readAll(entry.path);
    if (!text) return false;
    // Every Exec line GLib may take, and the one the generic opener reads.
    for (const QString& exec : defaultOpeners::execValues(*text)) {
        DesktopApplication asGLibReadsIt = entry;
        asGLibReadsIt.exec = exec;
        if (!execCommand::expand(asGLibReadsIt, {document})) return false;
    }
    const auto generic = defaultOpeners::genericEntryCommand(*text, document);
    return generic && !defaultOpeners::runsTheDocument(*generic) && execCommand::expand(entry, {document}).has_value();
}

void DesktopWorkspace::open(const QUrl& url, Completion completion) {
    if (isWebScheme(url.scheme())) {
        const QString address = url.toString(QUrl::FullyEncoded);
        if (!defaultEntryTakes(QStringLiteral("x-scheme-handler/") + url.scheme().toLower(), address)) return completion(false);
        launcher_.start({QStringLiteral("xdg-open"), {address}, {}}, std::move(completion));
        return;
    }
    if (!url.isLocalFile()) return completion(false);
    const QString path = url.toLocalFile();
    // Paths are absolute, so they can never pass for an option of the opener.
    if (!path.startsWith(QLatin1Char('/')) || !QFileInfo::exists(path)) return completion(false);
    // An application entry is started, never handed to xdg-open (which would open it in an editor).
    if (const auto application = applicationAt(path)) return launch(*application, {}, std::move(completion));
    if (!defaultEntryTakes(QMimeDatabase().mimeTypeForFile(path).name(), path)) return completion(false);
    launcher_.start({QStringLiteral("xdg-open"), {path}, {}}, std::move(completion));
}

void DesktopWorkspace::open(const QUrl& url, const DesktopApplication& application, Completion completion) {
    // The answer always comes on a later turn, and not at all once the workspace is gone.
    QPointer<QObject> context(context_.get());
    auto answer = [context, completion = std::move(completion)](bool started) {
        if (!context) return;
        QMetaObject::invokeMethod(context, [completion, started] { completion(started); }, Qt::QueuedConnection);
    };
    if (!isWebScheme(url.scheme()) || !execCommand::takesURLs(application)) return answer(false);
    launch(application, {url.toString(QUrl::FullyEncoded)}, std::move(answer));
}

QIcon DesktopWorkspace::icon(const DesktopApplication& application) const {
    const QString& name = application.iconName;
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

}  // namespace quillon
