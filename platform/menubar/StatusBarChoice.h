#pragma once
// Which menu bar the user asked for: the command-line option "--menu-bar=strip" or
// "--menu-bar=tray" (also "--menu-bar strip"), else the environment variable
// QUILLON_MENU_BAR with the same words; the option wins. Nothing asked (or
// "automatic") leaves the choice to automaticStatusBar(). A word that names no bar is
// reported, never guessed.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/menubar/StatusBarKind.h"

namespace quillon {

inline constexpr const char* kMenuBarEnvironmentVariable = "QUILLON_MENU_BAR";

struct StatusBarRequest {
    StatusBarKind kind = StatusBarKind::automatic;
    // Set when an option or variable held a word that names no bar (then `kind` is automatic).
    std::optional<QString> problem;
};

// `environmentValue`: the variable's value, nullopt when it is not set.
StatusBarRequest requestedStatusBar(const QStringList& arguments, const std::optional<QString>& environmentValue);
// The same from this process's arguments and environment.
StatusBarRequest requestedStatusBar();

// What the automatic choice rests on.
struct DisplayFacts {
    bool onX11 = false;      // Qt runs on X11 (XWayland included)
    bool onWayland = false;  // Qt runs as a native Wayland client
    // An X11 window manager runs whose _NET_SUPPORTED lacks the work area or struts: it
    // tiles or floats the strip like any window (sway's and weston's XWayland).
    bool windowManagerIgnoresDocks = false;
    bool trayAvailable = false;
};

// The bar nobody asked for by name: the strip on X11 under a window manager that keeps
// docks in place and on a bare X server; the tray under one that does not (where no tray
// is there yet the strip stays: its items still open their panels wherever the window
// manager put it); always the tray on native Wayland, where the strip cannot place
// itself; elsewhere (offscreen) the tray when one is available, else the strip.
StatusBarKind automaticStatusBar(const DisplayFacts& facts);

// The one line the app prints about a tray that is not there (none when it is, or for
// the strip): with no X display at all nothing of the app can be seen until a tray
// appears, which is worth saying plainly (stock GNOME on Wayland has none).
std::optional<QString> missingTrayNote(StatusBarKind kind, const DisplayFacts& facts);

}  // namespace quillon
