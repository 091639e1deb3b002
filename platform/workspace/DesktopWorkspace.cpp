#include "platform/workspace/DesktopWorkspace.h"

#include <QFileInfo>
#include <QMetaObject>

#include "platform/workspace/ApplicationIndex.h"
#include "platform/workspace/ExecCommand.h"

namespace quillon {

namespace {

bool isWebScheme(const QString& scheme) {
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
           scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

}  // namespace

DesktopWorkspace::DesktopWorkspace()
    : ownLauncher_(std::make_unique<QtProcessLauncher>()), launcher_(*ownLauncher_), context_(std::make_unique<QObject>()) {}

DesktopWorkspace::DesktopWorkspace(ApplicationFolders folders, ProcessLauncher& launcher)
    : fixedFolders_(std::move(folders)), launcher_(launcher), context_(std::make_unique<QObject>()) {}

std::vector<DesktopApplication> DesktopWorkspace::applicationsForScheme(const QString& scheme) const {
    const ApplicationIndex index(fixedFolders_.value_or(ApplicationFolders::fromEnvironment()));
    return index.handlers(QStringLiteral("x-scheme-handler/") + scheme.toLower());
}

std::optional<DesktopApplication> DesktopWorkspace::application(const QString& id) const {
    return ApplicationIndex(fixedFolders_.value_or(ApplicationFolders::fromEnvironment())).application(id);
}

std::optional<DesktopApplication> DesktopWorkspace::applicationAt(const QString& path) const {
    if (!path.endsWith(QLatin1String(".desktop")) || !QFileInfo(path).isFile()) return std::nullopt;
    return ApplicationIndex::applicationAt(fixedFolders_.value_or(ApplicationFolders::fromEnvironment()), path);
}

bool DesktopWorkspace::launch(const DesktopApplication& application, const QStringList& documents) {
    const auto command = execCommand::expand(application, documents);
    return command && launcher_.startDetached(*command);
}

bool DesktopWorkspace::open(const QUrl& url) {
    if (isWebScheme(url.scheme())) {
        return launcher_.startDetached({QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)}, {}});
    }
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    // Paths are absolute, so they can never pass for an option of the opener.
    if (!path.startsWith(QLatin1Char('/')) || !QFileInfo::exists(path)) return false;
    // An application entry is started, never handed to xdg-open (which would open it in an editor).
    if (const auto application = applicationAt(path)) return launch(*application, {});
    return launcher_.startDetached({QStringLiteral("xdg-open"), {path}, {}});
}

void DesktopWorkspace::open(const QUrl& url, const DesktopApplication& application, Completion completion) {
    const bool started = isWebScheme(url.scheme()) && launch(application, {url.toString(QUrl::FullyEncoded)});
    QMetaObject::invokeMethod(
        context_.get(), [completion = std::move(completion), started] { completion(started); }, Qt::QueuedConnection);
}

QIcon DesktopWorkspace::icon(const DesktopApplication& application) const {
    const QString& name = application.iconName;
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1Char('/'))) return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

}  // namespace quillon
