#include "platform/menubar/StatusBarFactory.h"

#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <cstdio>

#include "platform/menubar/StatusBarChoice.h"
#include "platform/menubar/strip/StripX11.h"
#include "platform/menubar/tray/TrayStatusBar.h"

namespace quillon {

namespace {

void warn(const QString& text) { std::fprintf(stderr, "quillon-todo: %s\n", text.toLocal8Bit().constData()); }

}  // namespace

std::unique_ptr<StatusBar> makeStatusBar(StatusBarKind kind, StripOptions options) {
    if (kind == StatusBarKind::automatic) {
        const StatusBarRequest request = requestedStatusBar();
        if (request.problem) warn(*request.problem);
        kind = request.kind;
        if (kind == StatusBarKind::tray && !QSystemTrayIcon::isSystemTrayAvailable()) {
            warn(QStringLiteral("no tray is available yet; the items appear once the desktop's tray does"));
        }
    }
    if (kind == StatusBarKind::automatic) {
        DisplayFacts facts;
        facts.onX11 = strip::runsOnX11();
        facts.onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        facts.windowManagerIgnoresDocks = strip::windowManagerDockSupport() == strip::DockSupport::ignored;
        facts.trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
        kind = automaticStatusBar(facts);
        if (facts.windowManagerIgnoresDocks) {
            warn(kind == StatusBarKind::tray
                     ? QStringLiteral("the window manager does not keep docks in place: the status items go to the tray")
                     : QStringLiteral("the window manager does not keep docks in place and there is no tray: the "
                                      "menu-bar strip is wherever the window manager puts it"));
        } else if (facts.onWayland && !facts.trayAvailable) {
            warn(QStringLiteral("no tray is available yet; the items appear once the desktop's tray does"));
        }
    }
    if (kind == StatusBarKind::tray) return std::make_unique<TrayStatusBar>();
    return std::make_unique<StripStatusBar>(std::move(options));
}

}  // namespace quillon
