// Construction, the launch sequence, reopen and the clean stop.
#include "shell/app/QuillonTodoApp.h"

#include <QApplication>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "diagnostics/DiagnosticsController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
#include "platform/motion/FrameClock.h"
#include "platform/menubar/StatusBar.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "platform/session/desktop/DesktopEvents.h"
#include "platform/session/instance/ReopenRequests.h"
#include "platform/session/time/SystemTimeEvents.h"
#include "mottos/menubar/MottoStatusController.h"
#include "mottos/storage/MottoRepository.h"
#include "mottos/store/MottoStore.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "preferences/sound/SoundSettingsModule.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "reminders/system/SystemIntegration.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "platform/notifications/NotificationCenter.h"
#include "shell/app/MainMenu.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/SettingsWindow.h"
#include "shell/app/StatusItemHoverMonitor.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "shell/menubar/PinnedShortcutItems.h"
#include "shell/menubar/MottoStatusItemSink.h"
#include "shell/menubar/SystemStatusItemSinkOnSlot.h"
#include "system-status/menubar/SystemStatusMenuEntries.h"
#include "system-status/store/SystemStatusStore.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

namespace {

const QString kAppModule = QStringLiteral("app");

QString inDataFolder(const QString& folder, const char* name) {
    return folder + QLatin1Char('/') + QString::fromLatin1(name);
}

}  // namespace

QuillonTodoApp::QuillonTodoApp(AppServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    // One panel window per module that has a view; the others join with their modules.
    if (services_.makePanel) {
        for (SettingsModule module : {SettingsModule::todo, SettingsModule::pomodoro}) {
            if (std::unique_ptr<ModulePanel> made = services_.makePanel(module)) panels_[module] = std::move(made);
        }
    }
    // The motto panel exists when the entry point hands in its view.
    if (services_.makePanel && services_.makeMottoPanelView) {
        if (std::unique_ptr<ModulePanel> motto = services_.makePanel(SettingsModule::motto)) {
            panels_[SettingsModule::motto] = std::move(motto);
        }
    }
    // Quick launch needs the desktop's workspace to open anything.
    if (services_.makePanel && services_.workspace) {
        if (std::unique_ptr<ModulePanel> quickLaunch = services_.makePanel(SettingsModule::quickLaunch)) {
            panels_[SettingsModule::quickLaunch] = std::move(quickLaunch);
        }
    }
    // System status needs the machine's readings.
    if (services_.makePanel && services_.makeSystemStatusStore) {
        if (std::unique_ptr<ModulePanel> made = services_.makePanel(SettingsModule::systemStatus)) {
            panels_[SettingsModule::systemStatus] = std::move(made);
        }
    }
    // The two alert-sound players (the Pomodoro one is configured and previewed from the
    // settings before the Pomodoro module exists).
    const QString data = services_.dataFolder;
    pomodoroSound_ = std::make_unique<ModuleSoundPlayer>(
        data + QLatin1Char('/') + soundFolderName(SoundSettingsModule::pomodoro), *services_.log,
        services_.makeLocalSound, services_.makeBuiltInSound);
    todoSound_ = std::make_unique<ModuleSoundPlayer>(data + QLatin1Char('/') + soundFolderName(SoundSettingsModule::todo),
                                                     *services_.log, services_.makeLocalSound,
                                                     services_.makeBuiltInSound);

    // Stopping the ringing to-do sound also stills the reminder capsule's mark.
    todoSound_->onAlertStopped = [this] {
        if (statusItems_) statusItems_->silenceReminderAlert();
    };

    // The app's link to the desktop's notifications (permission, settings, answers).
    if (services_.notifications) {
        system_ = std::make_unique<SystemIntegration>(services_.runsFromBundle, *services_.notifications, *services_.log,
                                                      loginItemReader());
        configureLoginItem();
    }

    // The stores, in their fixed order; every data file lives in the database's folder.
    // The welcome state comes first: on a first run no other data file exists yet.
    files::makeFolder(data);
    if (services_.makeWelcome) welcome_ = services_.makeWelcome(*this, data);
    if (services_.makeSystemStatusStore) systemStatus_ = services_.makeSystemStatusStore();
    if (services_.workspace) {
        QuickLaunchIcons::Fetch fetch = services_.fetchWebsiteIcon;
        if (!fetch) fetch = [](const QString&, QuickLaunchIcons::FetchDone done) { done(std::nullopt); };
        quickLaunchIcons_ = std::make_unique<QuickLaunchIcons>(std::nullopt, std::move(fetch), *services_.clock);
        quickLaunch_ = std::make_unique<QuickLaunchStore>(inDataFolder(data, "shortcuts.json"), *services_.log,
                                                          *services_.workspace);
    }
    store_ = std::make_unique<AppStore>(inDataFolder(data, "tasks.sqlite"), true, *services_.log, *services_.clock,
                                        *services_.timers);
    mottos_ = std::make_unique<MottoStore>(std::make_unique<MottoRepository>(inDataFolder(data, "mottos.json")), true,
                                           *services_.log, *services_.clock, *services_.timers);
    preferences_ = std::make_unique<PreferencesStore>(inDataFolder(data, "preferences.json"), *services_.log,
                                                      services_.preferredLanguages);
    pomodoro_ = std::make_unique<PomodoroStore>(inDataFolder(data, "pomodoro.json"), true, *services_.log,
                                                *services_.clock, *services_.timers);
}

QuillonTodoApp::~QuillonTodoApp() {
    // The welcome window shows the preferences and reaches the status items.
    welcome_.reset();
    // The status items (and the motto view drawing into one) go before the panels and
    // stores their callbacks reach.
    mottoStatus_.reset();
    mottoSink_.reset();
    systemEntries_.reset();
    systemStatusSink_.reset();
    pinnedShortcuts_.reset();
    statusItems_.reset();
    frameClock_.reset();
    hoverMonitor_.reset();
    // The views go before what drives them, and both before the stores they read. The
    // map is emptied first: a view reporting while it goes finds no panel to act on.
    std::map<SettingsModule, std::unique_ptr<ModulePanel>> closing = std::move(panels_);
    panels_.clear();
    closing.clear();
    todoPanelEditing_ = nullptr;
    todoPanelDriver_.reset();
    pomodoroPanelDriver_.reset();
    mottoPanelDriver_.reset();
    quickLaunchContent_.reset();
    systemStatusPanelDriver_.reset();
    todoReminders_.reset();
}

void QuillonTodoApp::startRunning() {
    if (started_) return;
    started_ = true;
    services_.activation->setPolicy(ActivationPolicy::accessory);
    if (services_.reopenRequests) {
        connect(services_.reopenRequests, &ReopenRequests::reopenRequested, this,
                [this] { applicationShouldHandleReopen(); });
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { applicationWillTerminate(); });
    }
    QMetaObject::invokeMethod(this, [this] { applicationDidFinishLaunching(); }, Qt::QueuedConnection);
}

void QuillonTodoApp::applicationDidFinishLaunching() {
    if (launched_) return;
    launched_ = true;
    installMainMenu();
    observeSystemTime();
    configureTodoReminders();
    configureUpdater();
    store_->setPreferences(preferences_->value());
    // The toast does not run out while one of our menus is open.
    store_->setMenuTrackingProbe([] { return QApplication::activePopupWidget() != nullptr; });
    configureQuickLaunch();
    installTodoUndoShortcut();
    observeDesktop();
    // (The system-status view and sampling join here.)
    configurePomodoro();
    configureSystemStatus();
    subscribeToStores();
    decideLaunchWindow();
}

void QuillonTodoApp::observeSystemTime() {
    SystemTimeEvents* events = services_.timeEvents;
    if (!events) return;
    connect(events, &SystemTimeEvents::willSleep, this, [this] { record(kAppModule, QStringLiteral("system.sleep"), {}); });
    connect(events, &SystemTimeEvents::didWake, this, [this] {
        record(kAppModule, QStringLiteral("system.wake"), {});
        // Reminders that fell due during the sleep are delivered now.
        if (services_.notifications) services_.notifications->reevaluate();
        // The wiring ticks the store and reconciles even when nothing changed.
        if (todoReminders_) todoReminders_->machineDidWake();
        else store_->tick(services_.clock->now());
    });
    connect(events, &SystemTimeEvents::clockChanged, this, [this, events] {
        record(kAppModule, QStringLiteral("system.clock_changed"),
               {{QStringLiteral("timezone"), events->timeZoneIdentifier()}});
        if (services_.notifications) services_.notifications->reevaluate();
    });
    connect(events, &SystemTimeEvents::timeZoneChanged, this, [this](const QString& identifier) {
        record(kAppModule, QStringLiteral("system.timezone_changed"), {{QStringLiteral("timezone"), identifier}});
    });
}

void QuillonTodoApp::observeDesktop() {
    DesktopEvents* events = services_.desktopEvents;
    if (!events) return;
    connect(events, &DesktopEvents::applicationResignedActive, this, [this] {
        // The quick-launch file chooser takes the focus; the panel waits for its answer.
        if (choosingQuickLaunchTarget()) return;
        closePanels(panelReason::appInactive);
    });
    connect(events, &DesktopEvents::screensChanged, this, [this] {
        closePanels(panelReason::screenChanged);
        // The motto item's frames follow the screens' scale.
        if (mottoStatus_) mottoStatus_->refreshEnvironment();
    });
    connect(events, &DesktopEvents::activeSpaceChanged, this, [this] { closePanels(panelReason::spaceChanged); });
    connect(events, &DesktopEvents::applicationBecameActive, this, [this] {
        store_->tick(services_.clock->now());
        // The user may have changed the notification settings meanwhile.
        if (todoReminders_) todoReminders_->applicationDidBecomeActive();
    });
}

void QuillonTodoApp::buildPanelView(SettingsModule module) {
    if (!launched_ || terminated_) return;
    if (module == SettingsModule::todo && !todoPanelBuilt_) {
        todoPanelBuilt_ = true;
        configureTodoPanel();
    } else if (module == SettingsModule::motto && !mottoPanelBuilt_) {
        mottoPanelBuilt_ = true;
        configureMottoPanel();
    }
}

void QuillonTodoApp::configureTodoPanel() {
    todoHeight_ = todoSizing_.openingHeight();
    ModulePanel* todo = panel(SettingsModule::todo);
    if (!todo) return;
    QWidget* view = nullptr;
    if (services_.makeTodoPanelView) {
        // The factory sets the natural height for the store's state before it builds.
        TodoPanelView built = services_.makeTodoPanelView(*this);
        view = built.view;
        todoPanelDriver_ = std::move(built.driver);
        todoPanelEditing_ = std::move(built.isEditing);
    }
    todoHeight_ = todoSizing_.openingHeight();
    if (!view) {
        // Without the to-do panel module the panel hosts an empty view.
        view = new QWidget;
        view->setObjectName(QStringLiteral("todo-panel"));
    }
    configure(SettingsModule::todo, *todo, QSizeF(kPanelWidth, todoHeight_), new PanelHost(*services_.style, view));
}

void QuillonTodoApp::subscribeToStores() {
    // Every preferences value, the current one first, on a later pass of the loop.
    QMetaObject::invokeMethod(this, [this] { apply(preferences_->value()); }, Qt::QueuedConnection);
    connect(preferences_.get(), &PreferencesStore::valueChanged, this, [this] { apply(preferences_->value()); },
            Qt::QueuedConnection);
    subscriptions_.push_back(store_->subscribeToStatus(this, [this](const TodoStatus&) { updateStatusItems(); }));
}

void QuillonTodoApp::decideLaunchWindow() {
    if (services_.arguments.mid(1).contains(kShowSettingsArgument)) {
        openSettings(SettingsModule::general);
        return;
    }
    decideWelcome();
}

bool QuillonTodoApp::applicationShouldHandleReopen() {
    // A visible or pending welcome window comes first.
    if (welcome_ && welcome_->isWindowVisible()) {
        welcome_->raise();
        return true;
    }
    if (welcome_ && welcome_->isPending()) {
        showWelcome();
        return true;
    }
    openSettings(SettingsModule::general);
    return true;
}

void QuillonTodoApp::applicationWillTerminate() {
    if (terminated_) return;
    terminated_ = true;
    if (pinnedShortcuts_) pinnedShortcuts_->remove();
    if (statusItems_) statusItems_->remove();
    if (hoverMonitor_) hoverMonitor_->setEnabled(false);
    if (systemStatus_) systemStatus_->stop();
    stopMonitoringOutsideClicks();
    stopUpdater();
    // A settings window still open at quit keeps its place for the next start.
    if (settingsWindow_ && settingsWindow_->isVisible()) settingsWindow_->rememberGeometry();
    services_.log->endRun();
}

void QuillonTodoApp::record(const QString& module, const QString& event, const LogFields& fields) const {
    services_.log->record(module, event, logLevel::info, fields);
}

}  // namespace quillon
