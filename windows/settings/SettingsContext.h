#pragma once
// What the settings window is built from: the stores and players it shows and
// edits, the event log, the desktop facts it needs, and the hooks through which
// modules built elsewhere add their parts. A hook left empty leaves its control in
// place but disabled, or a placeholder where a page's content would be.
//
// Pointers are not owned and must outlive the window; those marked "may be null"
// leave their controls disabled.
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

namespace quillon {

// Where the diagnostics export stands, as its buttons show it.
struct DiagnosticsActivity {
    bool exporting = false;            // the archive is being built: "Exporting…"
    bool choosingDestination = false;  // the save dialog is open
};

class DiagnosticLog;
class ModuleSoundPlayer;
class MottoStore;
class MusicPickerDialogs;
class PreferencesStore;
class SystemIntegration;
class Workspace;

struct SettingsContext {
    PreferencesStore* preferences = nullptr;
    MottoStore* mottos = nullptr;             // may be null
    SystemIntegration* system = nullptr;      // may be null
    ModuleSoundPlayer* pomodoroSound = nullptr;
    ModuleSoundPlayer* todoSound = nullptr;
    DiagnosticLog* log = nullptr;
    const Workspace* workspace = nullptr;     // may be null: no browsers are listed
    MusicPickerDialogs* dialogs = nullptr;    // the music picker's file and alert dialogs
    // Whether the program runs from its installed bundle: the login and notification
    // controls work only then.
    bool runsFromBundle = false;
    // Whether the bar keeps an order the user can change by Ctrl-dragging its items
    // (our own strip); a system tray places its icons itself.
    bool barReordersByDrag = true;

    // Shows the welcome window again (offered by the About page); may be empty.
    std::function<void()> showWelcome;
    // When set, the toolbar shows "Back to Welcome", which runs it.
    std::function<void()> returnToWelcome;

    // --- Hooks of modules built elsewhere ----------------------------------------
    // Starts the diagnostics export with the settings window as the parent of its
    // dialogs ("Export Diagnostics…" on the General page and in the error banner).
    std::function<void(QWidget* parent)> exportDiagnostics;
    // The export's progress: its buttons read "Exporting…" while it runs and are
    // disabled while it runs or its save dialog is open. May be empty (never busy).
    std::function<DiagnosticsActivity()> diagnosticsActivity;
    // Calls `changed` whenever the export's progress may have changed, for as long as
    // `receiver` lives; may be empty.
    std::function<void(QObject* receiver, std::function<void()> changed)> watchDiagnostics;
    // The About page's content; empty: a placeholder.
    std::function<QWidget*(QWidget* parent)> makeAboutPage;
    // The update button under the sidebar's list; empty: nothing there.
    std::function<QWidget*(QWidget* parent)> makeSidebarUpdateButton;
};

}  // namespace quillon
