/*
 * Finds the installed web browsers by cross-checking what the desktop offers for http and https,
 * and opens an address in one of them. Opening repeats that search rather than trusting the saved
 * ID, so a browser that was removed or no longer qualifies is reported as unavailable.
 */
#include "quick-launch/browser/QuickLaunchBrowser.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace quillon {

namespace {

// Looks the ID up among the qualifying browsers first, so an ordinary application's ID cannot be
// used even if the workspace knows it.
std::optional<DesktopApplication> installedApplication(const Workspace& workspace, const QString& browserID) {
    for (const auto& browser : QuickLaunchBrowser::installed(workspace)) {
        if (browser.id == browserID) return workspace.application(browser.id);
    }
    return std::nullopt;
}

}  // namespace

bool QuickLaunchBrowser::supportsHTML(const QStringList& mimeTypes) {
    return std::any_of(mimeTypes.begin(), mimeTypes.end(), [](const QString& type) {
        return type.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0 ||
               type.compare(QLatin1String("application/xhtml+xml"), Qt::CaseInsensitive) == 0;
    });
}

std::vector<QuickLaunchBrowser> QuickLaunchBrowser::installed(const Workspace& workspace) {
    // The IDs offered for https; the http loop below keeps only applications found here as well.
    QSet<QString> httpsIDs;
    for (const auto& application : workspace.applicationsForScheme(QStringLiteral("https"))) {
        if (!application.id.isEmpty()) httpsIDs.insert(application.id);
    }
    std::vector<QuickLaunchBrowser> browsers;
    QSet<QString> taken;
    for (const auto& application : workspace.applicationsForScheme(QStringLiteral("http"))) {
        if (!QFileInfo::exists(application.path) || application.id.isEmpty()) continue;
        if (!httpsIDs.contains(application.id) || !supportsHTML(application.mimeTypes)) continue;
        if (taken.contains(application.id)) continue;  // the first copy found wins
        taken.insert(application.id);
        // An entry without a name shows its file name up to the last dot: "/apps/org.web.desktop"
        // becomes "org.web".
        const QString name = application.name.isEmpty() ? QFileInfo(application.path).completeBaseName() : application.name;
        browsers.push_back({application.id, name, application.path});
    }
    // The C locale collates by plain comparison and ignores numeric mode; fall back to English there.
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system);
    // Compares digits by value, so "Browser 9" comes before "Browser 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(browsers.begin(), browsers.end(), [&](const QuickLaunchBrowser& a, const QuickLaunchBrowser& b) {
        const int order = collator.compare(a.name, b.name);
        // Names that collate as equal are ordered by ID, so the list does not depend on the order
        // the workspace returned them in.
        return order != 0 ? order < 0 : a.id < b.id;
    });
    return browsers;
}

QIcon QuickLaunchBrowser::icon(const Workspace& workspace) const {
    const auto application = workspace.application(id);
    return application ? workspace.icon(*application) : QIcon();
}

void QuickLaunchBrowser::open(Workspace& workspace, const QString& url, const QString& browserID, Completion completion) {
    const auto application = installedApplication(workspace, browserID);
    if (!application) {
        completion(QuickLaunchBrowserFailure::unavailable);
        return;
    }
    // The completion moves into the callback, which may run after this function has returned.
    workspace.open(QUrl(url), *application, [completion = std::move(completion)](bool opened) {
        completion(opened ? std::nullopt : std::optional(QuickLaunchBrowserFailure::openFailed));
    });
}

}  // namespace quillon
