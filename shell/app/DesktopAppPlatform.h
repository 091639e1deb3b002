#pragma once
// The real platform the application delegate runs on: the menu-bar strip (or the
// tray), the click and key monitors, sleep/wake and clock events, desktop events,
// the activation policy, the desktop's light/dark preference, the shared event log,
// the system clock and Qt timers, the data folder of this channel and the module
// panel windows. Needs the QApplication. The monitors are made before the desktop
// events, so a click in another application closes a panel as an outside click
// before resigning active is seen.
#include <QStringList>
#include <memory>

#include "shell/app/AppServices.h"

namespace quillon {

class ReopenRequests;

class DesktopAppPlatform {
public:
    // `reopen`: the running instance's reopen requests (not owned; may be null).
    DesktopAppPlatform(QStringList arguments, ReopenRequests* reopen);
    ~DesktopAppPlatform();
    DesktopAppPlatform(const DesktopAppPlatform&) = delete;
    DesktopAppPlatform& operator=(const DesktopAppPlatform&) = delete;

    const AppServices& services() const { return services_; }

    // The name the one running instance is claimed under: the bundle identifier and
    // the channel ("app.quillon.todo.release").
    static QString instanceIdentifier();
    // Where QSettings keep this channel's user defaults (organisation name).
    static QString settingsOrganization();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    AppServices services_;
};

}  // namespace quillon
