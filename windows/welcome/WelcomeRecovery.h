#pragma once
// The kind of trouble a welcome message reports, and so what its recovery buttons
// offer: the module's item is switched off ("Turn On and Open"), the item is on but
// not in a usable place, or no item can anchor the menu-bar hint (both "Adjust Menu
// Bar…" and "Try Again").
#include <optional>

#include "preferences/SettingEnums.h"

namespace quillon {

struct WelcomeRecovery {
    enum class Kind { disabled, outsideVisibleArea, menuBarUnavailable };

    Kind kind = Kind::menuBarUnavailable;
    // The module of `disabled` and `outsideVisibleArea`.
    std::optional<SettingsModule> module;

    static WelcomeRecovery disabled(SettingsModule m) { return {Kind::disabled, m}; }
    static WelcomeRecovery outsideVisibleArea(SettingsModule m) { return {Kind::outsideVisibleArea, m}; }
    static WelcomeRecovery menuBarUnavailable() { return {Kind::menuBarUnavailable, std::nullopt}; }

    bool operator==(const WelcomeRecovery&) const = default;
};

}  // namespace quillon
