#pragma once
// The application delegate: the root owner of the running app. It creates the
// module panels and the stores in a fixed order, wires them together once the
// event loop runs ("did finish launching", a queued call), applies every published
// preferences value to the status items, the style and the activation policy,
// keeps the to-do status item drawn from the to-do store, opens and closes module
// panels under their status items (click, hover, outside click, Escape, resigning
// active, screen and desktop changes, each close logged with its reason), owns the
// main menu and the settings window, answers a second start ("reopen"), and stops
// cleanly on quit.
//
// Modules join as they exist: today the to-do, motto, preferences, Pomodoro,
// quick-launch and system-status stores with their panels and items, and the to-do
// reminders' notifications.
// Each later module adds its store to the construction order, its view to the
// launch sequence and its status-item drawing to the redraws (see README.md).
//
// One per process, GUI thread only. Every platform piece comes in through
// AppServices, so tests run it offscreen with fakes.
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/store/Subscription.h"
#include "platform/menubar/EventMonitors.h"
#include "platform/session/autostart/XdgAutostartEntry.h"
#include "preferences/Preferences.h"
#include "pomodoro/layout/PomodoroHeightMeasurement.h"
#include "preferences/sound/TodoReminderSoundCoordinator.h"
#include "shell/app/AppServices.h"
#include "shell/panel/MenuBarPanelSizing.h"

class QWidget;

namespace quillon {

class AppStore;
class Clock;
class DiagnosticsController;
struct DiagnosticSnapshot;
class MainMenu;
struct MainMenuActions;
class FrameClock;
class MenuBarStatusItems;
class MottoStatusController;
class MottoStatusItemSink;
class MottoStore;
class PomodoroStore;
class ModulePanel;
class PinnedShortcutItems;
class ModuleSoundPlayer;
class PreferencesStore;
class QuickLaunchIcons;
class QuickLaunchStore;
class QuickLaunchViewController;
class SettingsWindow;
class SystemStatusItemSinkOnSlot;
class SystemStatusMenuEntries;
class SystemStatusStore;
class StatusButton;
class StatusItemHoverMonitor;
class SystemIntegration;
class TodoReminderWiring;

class QuillonTodoApp final : public QObject {
    Q_OBJECT

public:
    // The settings switch on the command line.
    static inline const QString kShowSettingsArgument = QStringLiteral("--show-settings");
    static constexpr double kPanelWidth = 404;
    static constexpr double kPomodoroPanelWidth = 344;
    static constexpr double kMinimumPanelHeight = 220;
    static constexpr double kScreenAllowance = 40;
    static constexpr double kFallbackHeightLimit = 660;

    // Construction: the panels, then the stores in their fixed order (each reads its
    // file now). Nothing is wired yet.
    explicit QuillonTodoApp(AppServices services, QObject* parent = nullptr);
    ~QuillonTodoApp() override;

    // The process side of starting: the accessory policy, "did finish launching"
    // queued for the loop's first pass, reopen requests and quit connected.
    void startRunning();

    // The launch sequence and the launch-time window decision.
    void applicationDidFinishLaunching();
    // A second start asked to reopen: the settings window on its General page.
    bool applicationShouldHandleReopen();
    // The clean stop: status items removed, hover and monitors stopped, the log's run ended.
    void applicationWillTerminate();

    // --- Panels ---------------------------------------------------------------
    void showPanel(SettingsModule module, const QString& reason);
    void toggle(SettingsModule module);
    void closePanels(const QString& reason);
    // The content size the module's panel opens at.
    QSizeF panelSize(SettingsModule module) const;
    // The module's panel window, or null for a module that has none yet.
    ModulePanel* panel(SettingsModule module) const;

    // --- The to-do panel's callbacks (the to-do view reaches the delegate here) --
    // Closes the to-do panel window as its own close does (no reason of ours).
    void closeTodoPanel();
    // The to-do view's content height (`todoHeight`).
    void setTodoHeight(double height) { todoHeight_ = height; }
    // Sets the module's panel to panelSize(module), only when its size differs.
    void applyPanelSize(SettingsModule module);
    // Has the to-do panel follow a content change to panelSize(todo).
    void resizeTodoPanelForContentChange(bool reduceMotion);
    // Whether the to-do panel's coming content change runs with reduced motion.
    void setTodoContentMotionReduced(bool reduced);

    // --- The motto panel's callbacks (the motto view reaches the delegate here) --
    MenuBarPanelSizing& mottoSizing() { return mottoSizing_; }
    void closeMottoPanel();
    // Has the motto panel follow a content change to panelSize(motto).
    void resizeMottoPanelForContentChange(bool reduceMotion);
    // A row drag began: the motto panel stays where it is until it closes.
    void freezeMottoPanel();

    // --- Windows and menu -----------------------------------------------------
    void openSettings(SettingsModule page);
    void showSettings() { openSettings(SettingsModule::general); }
    void showAbout() { openSettings(SettingsModule::about); }
    // Regular (task-bar entry) while keepInDock is on, the settings or welcome window
    // is shown or the welcome hint is up; accessory otherwise.
    void restoreWindowActivationPolicy();
    // The welcome window (made on first use), from the menu, the settings or reopening.
    void showWelcome();
    // Null without a welcome factory.
    WelcomeFlow* welcome() const { return welcome_.get(); }
    // The start is a login start (the autostart entry passes this switch): no welcome then.
    static inline const QString kLoginStartArgument = XdgAutostartEntry::kLoginStartArgument;

    // --- Updates (QuillonTodoAppUpdates.cpp) ---------------------------------
    // The restart guard: false, after telling the user why, while something is
    // being edited (a motto draft or composition, a quick-launch edit or file
    // chooser, a to-do draft, a reminder editor).
    bool prepareForRestart();
    // What the guard finds open, in the order it tests; empty when nothing is.
    QString editInProgress() const;

    // --- Diagnostics (QuillonTodoAppDiagnostics.cpp) ---------------------------
    // The one diagnostics controller, made on first use.
    DiagnosticsController& diagnostics();
    // The General page's "Export Diagnostics…": the export flow on `parent`'s window.
    void exportDiagnostics(QWidget* parent);
    // The state of this app now: its stores, preferences, screens and panels.
    DiagnosticSnapshot diagnosticSnapshot() const;

    // --- For the tests and the launch wiring ----------------------------------
    // What the delegate was given (the settings pages read the log, clock and workspace).
    const AppServices& services() const { return services_; }
    AppStore& store() const { return *store_; }
    PreferencesStore& preferences() const { return *preferences_; }
    MottoStore& mottos() const { return *mottos_; }
    PomodoroStore& pomodoro() const { return *pomodoro_; }
    // Null without a workspace.
    QuickLaunchStore* quickLaunch() const { return quickLaunch_.get(); }
    QuickLaunchViewController* quickLaunchContent() const { return quickLaunchContent_.get(); }
    double quickLaunchHeight() const { return quickLaunchHeight_; }
    // Null without a readings source.
    SystemStatusStore* systemStatus() const { return systemStatus_.get(); }
    double systemStatusHeight() const { return systemStatusHeight_; }
    // The system-status panel's height before its view has reported one.
    static double defaultSystemStatusHeight();
    ModuleSoundPlayer& todoSound() const { return *todoSound_; }
    ModuleSoundPlayer& pomodoroSound() const { return *pomodoroSound_; }
    // The notification side of the desktop; null without a notification centre.
    SystemIntegration* systemIntegration() const { return system_.get(); }
    // The to-do reminders' wiring; null until launch, and outside a bundle.
    TodoReminderWiring* todoReminders() const { return todoReminders_.get(); }
    // The status items; null until the first preferences value was applied.
    MenuBarStatusItems* statusItems() const { return statusItems_.get(); }
    // The pinned shortcuts' items; null until the status items exist, and without quick launch.
    PinnedShortcutItems* pinnedShortcuts() const { return pinnedShortcuts_.get(); }
    StatusItemHoverMonitor& hoverMonitor();
    SettingsWindow* settingsWindow() const { return settingsWindow_.get(); }
    MainMenu* mainMenu() const { return mainMenu_.get(); }
    bool isMonitoringOutsideClicks() const { return outsideClickMonitor_.has_value(); }
    bool hasFinishedLaunching() const { return launched_; }
    double todoHeight() const { return todoHeight_; }
    MenuBarPanelSizing& todoSizing() { return todoSizing_; }
    // The clock every timer started from a panel reads.
    const Clock& clock() const { return *services_.clock; }
    // Where panels take their timers from (the to-do panel's drag scrolling and landing).
    TimerSource& timers() const { return *services_.timers; }
    // For the windows the entry point hands in (the welcome).
    StatusBar& statusBar() const { return *services_.statusBar; }
    StyleSettings& style() const { return *services_.style; }
    DiagnosticLog& log() const { return *services_.log; }
    ActivationPolicyController& activation() const { return *services_.activation; }

    // The module whose item the pointer rests on, when hover opening may act.
    std::optional<SettingsModule> moduleAtPointer();

private:
    // Launch steps.
    void observeSystemTime();
    void observeDesktop();
    // The to-do or motto panel's view, once (other modules' views are built at launch).
    // With thousands of to-dos or mottos they cost more than the rest of the start: the
    // to-do view is built on the pass after the status items came up, the motto view
    // when its panel is first shown; either at once when its panel is wanted first.
    void buildPanelView(SettingsModule module);
    void configureTodoPanel();
    void configureQuickLaunch();
    void setQuickLaunchHeight(double height);
    void quickLaunchPanelClosed();
    // Redraws the pinned shortcuts from the store's pinned list and the display mode.
    void updatePinnedShortcuts();
    // The quick-launch file chooser is open: activation changes and clicks leave the panels.
    bool choosingQuickLaunchTarget() const;
    void configureTodoReminders();
    void configureUpdater();
    void stopUpdater();
    void addUpdateMenuActions(MainMenuActions& actions);
    void configurePomodoro();
    void configureMottoPanel();
    void prepareMottoHeight(StatusButton* button);
    void configureSystemStatus();
    void setSystemStatusHeight(double height);
    // Sampling follows the module's visibility and the chosen interval.
    void applySystemStatusSampling(const Preferences& value);
    void installSystemStatusItem(MenuBarStatusItems& items);
    void freezeSystemStatusWidth();
    void updateSystemStatusItems();
    // The Pomodoro period of `focus` (else the rest) just ended.
    void pomodoroDidComplete(bool focus);
    void updatePomodoroItem();
    // Opens the to-do panel after the user chose to view a reminder; `activationToken`
    // (may be empty) is the desktop's permission for the panel to take the keyboard.
    void showReminderTodo(const QString& activationToken = QString());
    void subscribeToStores();
    void decideLaunchWindow();

    // Preferences and status items.
    void apply(const Preferences& value);
    MenuBarStatusItems& ensureStatusItems();
    void updateStatusItems();
    // Readies the audio system once a to-do or Pomodoro alert may ring within the next minute.
    void prepareAlertSound();
    void applyStyle(const Preferences& value, bool first);
    void applyPomodoroDefaults(const Preferences& value, bool first);
    void installMainMenu();
    void installAppItemMenu();

    // Panels.
    void configure(SettingsModule module, ModulePanel& panel, QSizeF size, QWidget* content);
    void panelClosed(SettingsModule module);
    // Tells the module's store whether its panel, which shows the time, is up.
    void setTimeShown(SettingsModule module, bool shown);
    void panelDidClose();
    void prepareTodoHeight(StatusButton* button);
    void monitorOutsideClicks();
    void stopMonitoringOutsideClicks();
    bool isInsidePanels(const MonitoredEvent& event) const;
    // `point` (y-down) is on the tray icon of an open panel's item, as far as the tray
    // told where it is: a click there is that icon's to toggle the panel.
    bool isOnOpenTrayItem(QPointF point) const;
    // A press in the bar's own window that lands on none of its items.
    bool pressesEmptyBar(const MonitoredEvent& event) const;
    bool anyPanelVisible() const;
    void record(const QString& module, const QString& event, const LogFields& fields) const;

    // Windows.
    void installTodoUndoShortcut();
    bool handleUndoKey(const MonitoredEvent& event);
    void decideWelcome();
    void settingsWindowWillClose();
    // Builds the settings content for `page` into the window (QuillonTodoAppSettings.cpp).
    void installSettingsContent(SettingsModule page);
    // Reads and changes the login item for the system integration.
    std::function<bool()> loginItemReader() const;
    void configureLoginItem();

    AppServices services_;
    // The first-run welcome; made before every store (its first-run probe looks for their files).
    std::unique_ptr<WelcomeFlow> welcome_;

    std::map<SettingsModule, std::unique_ptr<ModulePanel>> panels_;
    // Shared with the to-do view: its natural height, the room under the item.
    MenuBarPanelSizing todoSizing_;
    double todoHeight_ = 580;
    // The height the quick-launch panel's content last asked for.
    double quickLaunchHeight_ = 280;

    std::unique_ptr<ModuleSoundPlayer> pomodoroSound_;
    std::unique_ptr<ModuleSoundPlayer> todoSound_;
    TodoReminderSoundCoordinator todoReminderSound_;
    bool alertSoundPrepared_ = false;  // the audio system was readied for an alert

    std::unique_ptr<SystemIntegration> system_;

    std::unique_ptr<SystemStatusStore> systemStatus_;
    std::unique_ptr<QuickLaunchIcons> quickLaunchIcons_;
    std::unique_ptr<QuickLaunchStore> quickLaunch_;
    std::unique_ptr<AppStore> store_;
    std::unique_ptr<MottoStore> mottos_;
    std::unique_ptr<PreferencesStore> preferences_;
    std::unique_ptr<PomodoroStore> pomodoro_;
    // Joins the to-do store and the system integration; goes before both.
    std::unique_ptr<TodoReminderWiring> todoReminders_;

    // What drives the to-do view (from the to-do panel module); dropped after the
    // panels and before the stores.
    std::unique_ptr<QObject> todoPanelDriver_;
    // Whether the to-do panel has a draft or a reminder editor open (from its factory).
    std::function<bool()> todoPanelEditing_;
    std::unique_ptr<QObject> pomodoroPanelDriver_;
    std::unique_ptr<QObject> mottoPanelDriver_;
    // The motto view's natural height and the room under the motto item.
    MenuBarPanelSizing mottoSizing_;
    // The Pomodoro panel's content height and the footer it is measured with.
    PomodoroHeightMeasurement pomodoroMeasurement_;
    double pomodoroHeight_ = 362;
    // Drives the system-status panel and the height its content last asked for.
    std::unique_ptr<QObject> systemStatusPanelDriver_;
    double systemStatusHeight_ = defaultSystemStatusHeight();
    // Drives the quick-launch panel; dropped with the to-do panel's driver.
    std::unique_ptr<QuickLaunchViewController> quickLaunchContent_;

    // Paces the menu-bar animations (the reminder capsule's mark).
    std::unique_ptr<FrameClock> frameClock_;
    std::unique_ptr<MenuBarStatusItems> statusItems_;
    // Removed before the status items (it reaches their bar).
    std::unique_ptr<PinnedShortcutItems> pinnedShortcuts_;
    // The motto item's picture, drawn by the motto view into the motto slot.
    std::unique_ptr<MottoStatusItemSink> mottoSink_;
    std::unique_ptr<MottoStatusController> mottoStatus_;
    // The system-status item's picture, drawn from each sample into its slot.
    std::unique_ptr<SystemStatusItemSinkOnSlot> systemStatusSink_;
    std::unique_ptr<SystemStatusMenuEntries> systemEntries_;
    std::unique_ptr<StatusItemHoverMonitor> hoverMonitor_;
    std::optional<Preferences> previousPreferences_;
    std::unique_ptr<MainMenu> mainMenu_;
    std::unique_ptr<SettingsWindow> settingsWindow_;

    bool switchingPanels_ = false;
    std::map<SettingsModule, QString> panelCloseReasons_;
    std::optional<EventMonitors::Token> outsideClickMonitor_;
    std::optional<EventMonitors::Token> localOutsideClickMonitor_;
    std::optional<EventMonitors::Token> todoUndoMonitor_;
    std::optional<EventMonitors::Token> mainMenuKeysMonitor_;

    std::vector<Subscription> subscriptions_;
    bool started_ = false;
    bool launched_ = false;
    bool todoPanelBuilt_ = false;
    bool mottoPanelBuilt_ = false;
    bool terminated_ = false;

    // Made on first use; goes first (an export still running is waited for).
    std::unique_ptr<DiagnosticsController> diagnostics_;
};

}  // namespace quillon
