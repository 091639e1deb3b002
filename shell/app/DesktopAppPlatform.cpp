/*
 * Creates the desktop implementations the application runs on and lists them in one table of plain
 * pointers and factories. Parts owns the objects made here, while the table only points at them or
 * at shared objects of the process, so its pointers must not be used after this object is
 * destroyed. The constructor makes most parts first and then fills the table. File places follow
 * the data folder of the current environment, and the instance name joins the bundle identifier
 * and the channel.
 */
#include "shell/app/DesktopAppPlatform.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/environment/AppEnvironment.h"
#include "core/log/DiagnosticLog.h"
#include "platform/appearance/PortalDesktopAppearance.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/XdgFolders.h"
#include "platform/menubar/EventMonitors.h"
#include "platform/menubar/StatusBarFactory.h"
#include "platform/notifications/DBusNotificationServer.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "platform/session/autostart/XdgAutostartEntry.h"
#include "platform/session/desktop/QtDesktopEvents.h"
#include "platform/session/time/SystemTimeMonitor.h"
#include "platform/workspace/DesktopWorkspace.h"
#include "system-status/store/SystemStatusStore.h"
#include "quick-launch/icons/WebsiteIconFetch.h"
#include "shell/app/MenuBarModulePanel.h"
#include "ui-kit/icons/QuillonBrand.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

// Owns what the constructor makes. Members are destroyed in reverse order, the login item first
// and the status bar last. Defining it here keeps the platform headers out of the class's own
// header.
struct DesktopAppPlatform::Parts {
    std::unique_ptr<StatusBar> bar;
    std::unique_ptr<QtEventMonitors> monitors;
    std::unique_ptr<SystemTimeMonitor> time;
    std::unique_ptr<QtDesktopEvents> desktop;
    std::unique_ptr<ActivationPolicyController> activation;
    std::unique_ptr<PortalDesktopAppearance> appearance;
    std::unique_ptr<DesktopNotificationCenter> notifications;
    std::unique_ptr<DesktopWorkspace> workspace;
    std::unique_ptr<XdgAutostartEntry> loginItem;
};

namespace {

// The bundle identifier alone (the autostart entry's file name).
QString bundleIdentifier() {
    const Json& info = mainInfoDictionary();
    // A missing entry, or one that is not a string, falls back to the release identifier instead
    // of failing.
    if (const auto found = info.find("CFBundleIdentifier"); found != info.end() && found->is_string()) {
        return QString::fromStdString(found->get<std::string>());
    }
    return AppEnvironment::releaseBundleIdentifier();
}

}  // namespace

QString DesktopAppPlatform::instanceIdentifier() {
    const Json& info = mainInfoDictionary();
    // Starts from the release identifier and replaces it only when the dictionary holds a string.
    // The channel is appended in both cases.
    QString identifier = AppEnvironment::releaseBundleIdentifier();
    if (const auto found = info.find("CFBundleIdentifier"); found != info.end() && found->is_string()) {
        identifier = QString::fromStdString(found->get<std::string>());
    }
    return identifier + QLatin1Char('.') + channelName(AppEnvironment::current().channel());
}

QString DesktopAppPlatform::settingsOrganization() {
    // Takes the last part of the data folder's path: "/home/user/data/Example" gives "Example".
    // The path must not end in a slash, as the name would then be empty.
    return QFileInfo(AppEnvironment::current().dataFolder()).fileName();
}

DesktopAppPlatform::DesktopAppPlatform(QStringList arguments, ReopenRequests* reopen)
    : parts_(std::make_unique<Parts>()) {
    // The folder is named after the data folder, so environments with differently named data
    // folders keep separate item positions.
    const QString positions = xdg::configHome() + QLatin1Char('/') + settingsOrganization() +
                              QStringLiteral("/status-items.ini");
    parts_->bar = makeStatusBar(StatusBarKind::automatic, StripOptions{positions});
    // The automatic kind may yield another sort of bar; the cast is then null and no window log is
    // attached.
    if (auto* strip = dynamic_cast<StripStatusBar*>(parts_->bar.get())) {
        // Where the strip's window goes and when it is unmapped, for finding a strip that went missing.
        strip->setWindowLog([](const QString& event, const std::map<QString, QString>& fields) {
            DiagnosticLog::shared().record(QStringLiteral("menubar"), event, logLevel::info, fields);
        });
    }
    parts_->monitors = std::make_unique<QtEventMonitors>();
    parts_->time = std::make_unique<SystemTimeMonitor>();
    parts_->desktop = std::make_unique<QtDesktopEvents>();
    parts_->activation = std::make_unique<ActivationPolicyController>();
    parts_->appearance = std::make_unique<PortalDesktopAppearance>();
    NotificationIdentity identity;
    // Outside a bundle there is no resources folder to take the icon from, so the identity keeps
    // its default.
    if (const std::optional<Bundle>& bundle = Bundle::main()) {
        identity.appIcon = bundle->resourcesPath() + QLatin1Char('/') + QuillonBrand::appIconRelativePath();
    }
    parts_->notifications = std::make_unique<DesktopNotificationCenter>(
        std::make_unique<DBusNotificationServer>(), SystemClock::shared(), QtTimerSource::shared(), identity);
    // Reminders are scheduled only from the installed bundle; there their pending
    // notifications outlive the app, so one due while it was closed is shown at start.
    if (Bundle::main()) {
        // The file sits in the data folder, so pending notifications are kept apart wherever the
        // data folders differ.
        const QString pendingFile =
            AppEnvironment::current().dataFolder() + QLatin1Char('/') + DesktopNotificationCenter::kPendingFileName;
        // A failure to load is logged and start-up goes on, with the notification centre still
        // offered below.
        if (const std::optional<Error> error = parts_->notifications->keepPendingIn(pendingFile)) {
            DiagnosticLog::shared().record(QStringLiteral("notification"), QStringLiteral("pending.load_failed"),
                                           logLevel::error, {{QStringLiteral("error"), DiagnosticLog::errorCode(*error)}});
        }
    }

    // From here on the table borrows: get() hands out the pointer while Parts keeps the ownership.
    services_.statusBar = parts_->bar.get();
    services_.monitors = parts_->monitors.get();
    services_.timeEvents = parts_->time.get();
    services_.desktopEvents = parts_->desktop.get();
    // Passed through as given, so it stays null when the caller has none.
    services_.reopenRequests = reopen;
    services_.activation = parts_->activation.get();
    services_.style = &StyleSettings::shared();
    services_.desktopAppearance = parts_->appearance.get();
    services_.log = &DiagnosticLog::shared();
    services_.clock = &SystemClock::shared();
    services_.timers = &QtTimerSource::shared();
    services_.notifications = parts_->notifications.get();
    // The same test that decided on the pending file above, so the flag is true exactly when a
    // pending file was asked for.
    services_.runsFromBundle = Bundle::main().has_value();
    parts_->workspace = std::make_unique<DesktopWorkspace>();
    services_.workspace = parts_->workspace.get();
    // Starting at login: an XDG autostart entry that runs this very executable.
    parts_->loginItem = std::make_unique<XdgAutostartEntry>(xdg::configHome(), bundleIdentifier(),
                                                            QCoreApplication::applicationFilePath(),
                                                            QStringLiteral("PirelMenu"));
    services_.loginItem = parts_->loginItem.get();
    services_.fetchWebsiteIcon = WebsiteIconFetch::fetchFunction();
    // The machine's readings under "/", the production clean-up rules.
    services_.makeSystemStatusStore = [] { return SystemStatusStore::make(std::nullopt, SystemStatusSnapshot{}); };
    // The same folder that holds the pending notifications and gives settingsOrganization its
    // name.
    services_.dataFolder = AppEnvironment::current().dataFolder();
    services_.arguments = std::move(arguments);
    // Each call makes a new panel with the options for that module and gives its ownership to the
    // caller. The function captures nothing, so a copy of it does not depend on this object.
    services_.makePanel = [](SettingsModule module) -> std::unique_ptr<ModulePanel> {
        return std::make_unique<MenuBarModulePanel>(MenuBarModulePanel::optionsFor(module));
    };
}

// Defined here because the unique_ptr needs the complete Parts to delete it.
DesktopAppPlatform::~DesktopAppPlatform() = default;

}  // namespace quillon
