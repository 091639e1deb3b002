#pragma once
// Everything the application delegate takes from the platform and the process:
// the menu bar, click and key monitors, system time and desktop events, reopen
// requests, the activation policy, the desktop's appearance, the event log, the
// clock and timers, the data folder, the command line and how panels and sounds
// are made. The app fills it from the real platform (DesktopAppPlatform); tests
// pass fakes. Pointers are not owned and must outlive the delegate.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "preferences/PreferencesStore.h"
#include "preferences/SettingEnums.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "shell/app/ModulePanelView.h"
#include "shell/app/SettingsView.h"
#include "shell/app/TodoPanelView.h"
#include "shell/app/WelcomeFlow.h"

namespace quillon {

class ActivationPolicyController;
class AppUpdater;
class Clock;
class DesktopAppearance;
class DesktopEvents;
class DiagnosticLog;
class EventMonitors;
class LoginItem;
class ModulePanel;
class NotificationCenter;
class ReducedMotion;
class ReopenRequests;
class StatusBar;
class StyleSettings;
class SystemStatusStore;
class SystemTimeEvents;
class TimerSource;
class Workspace;

struct AppServices {
    StatusBar* statusBar = nullptr;
    EventMonitors* monitors = nullptr;
    SystemTimeEvents* timeEvents = nullptr;
    DesktopEvents* desktopEvents = nullptr;
    ReopenRequests* reopenRequests = nullptr;  // may be null
    ActivationPolicyController* activation = nullptr;
    StyleSettings* style = nullptr;
    DesktopAppearance* desktopAppearance = nullptr;  // may be null: "system" is then light
    DiagnosticLog* log = nullptr;
    const Clock* clock = nullptr;
    TimerSource* timers = nullptr;
    // The desktop's notifications; may be null (no reminder is then ever scheduled).
    NotificationCenter* notifications = nullptr;
    // Whether the program runs from an installed bundle: only then are to-do
    // reminders scheduled as notifications.
    bool runsFromBundle = false;
    // The desktop's applications and opening of URLs and files; may be null (quick
    // launch then has neither store nor panel).
    Workspace* workspace = nullptr;

    // Starting at login (the XDG autostart entry in the app); may be null (the
    // login switch then never turns on).
    LoginItem* loginItem = nullptr;

    // The folder of every data file (the to-do database's folder); made when missing.
    QString dataFolder;
    // The process arguments (the first is the program).
    QStringList arguments;
    // The user's preferred interface languages, for the "system" language.
    PreferencesStore::PreferredLanguages preferredLanguages = PreferencesStore::systemPreferredLanguages;
    // Makes the panel window of a module that has a panel.
    std::function<std::unique_ptr<ModulePanel>(SettingsModule)> makePanel;
    // Builds the to-do panel's view; without it the to-do panel hosts an empty view.
    TodoPanelViewFactory makeTodoPanelView;
    // Builds the motto panel's view; without it the motto item opens no panel.
    ModulePanelViewFactory makeMottoPanelView;
    // Builds the settings window's content; without it the window stays empty.
    SettingsViewFactory makeSettingsView;
    // How the alert-sound players make their sounds.
    ModuleSoundPlayer::LocalSoundFactory makeLocalSound = ModuleSoundPlayer::fileSound;
    ModuleSoundPlayer::BuiltInSoundFactory makeBuiltInSound = ModuleSoundPlayer::bundledSound;
    // Readies the system's audio shortly before the first alert may ring; empty: never.
    std::function<void()> prepareAlertSound = ModuleSoundPlayer::prepareSystemAudio;
    // Downloads a website's icon for the quick-launch shortcuts; empty: icons are never fetched.
    QuickLaunchIcons::Fetch fetchWebsiteIcon;
    // Makes the system-status store over the machine's readings; empty: no system-status
    // store, panel or sampling.
    std::function<std::unique_ptr<SystemStatusStore>()> makeSystemStatusStore;
    // Makes the first-run welcome (windows/); empty: no welcome window or hint.
    WelcomeFlowFactory makeWelcome;
    // The desktop's reduced-motion setting for the system-status panel; null: ReducedMotion::system().
    ReducedMotion* systemStatusMotion = nullptr;
    // The update controller (AppUpdater::shared() in the app); null: no updater is
    // started and the menu has no "Check for Updates…".
    AppUpdater* updater = nullptr;
    // Shows the restart guard's alert modally and returns once it is dismissed;
    // empty: a standard message box.
    std::function<void(const QString& message, const QString& informative, const QString& button)> showRestartBlockedAlert;
};

}  // namespace quillon
