#pragma once
// Which menu bar the user asked for: the command-line option "--menu-bar=strip" or
// "--menu-bar=tray" (also "--menu-bar strip"), else the environment variable
// QUILLON_MENU_BAR with the same words; the option wins. Nothing asked (or
// "automatic") leaves the choice to makeStatusBar(): the strip on X11, the tray where
// there is no X11 but a tray. A word that names no bar is reported, never guessed.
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

}  // namespace quillon
