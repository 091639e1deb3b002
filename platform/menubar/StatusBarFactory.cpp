#include "platform/menubar/StatusBarFactory.h"

#include <QSystemTrayIcon>

#include "platform/menubar/strip/StripX11.h"
#include "platform/menubar/tray/TrayStatusBar.h"

namespace quillon {

std::unique_ptr<StatusBar> makeStatusBar(StatusBarKind kind, StripOptions options) {
    if (kind == StatusBarKind::automatic) {
        const bool trayInstead = !strip::runsOnX11() && QSystemTrayIcon::isSystemTrayAvailable();
        kind = trayInstead ? StatusBarKind::tray : StatusBarKind::strip;
    }
    if (kind == StatusBarKind::tray) return std::make_unique<TrayStatusBar>();
    return std::make_unique<StripStatusBar>(std::move(options));
}

}  // namespace quillon
