#include "platform/menubar/StatusBarFactory.h"

#include <QGuiApplication>
#include <cstdio>

#include "platform/menubar/StatusBarChoice.h"
#include "platform/menubar/strip/StripX11.h"
#include "platform/menubar/tray/DesktopTrayHost.h"
#include "platform/menubar/tray/SwitchToTrayStatusBar.h"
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
    }
    DisplayFacts facts;
    facts.onX11 = strip::runsOnX11();
    facts.onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    // Asked of the desktop, not of Qt: Qt answers once per process and then picks the kind
    // of tray (status notifier or XEmbed) from that first answer, so a tray that appears
    // later would get icons of the kind that was there at start (none shows on waybar).
    facts.trayAvailable = DesktopTrayHost().isPresent();
    if (kind == StatusBarKind::automatic) {
        facts.windowManagerIgnoresDocks = strip::windowManagerDockSupport() == strip::DockSupport::ignored;
        kind = automaticStatusBar(facts);
        if (facts.windowManagerIgnoresDocks) {
            warn(kind == StatusBarKind::tray
                     ? QStringLiteral("the window manager does not keep docks in place: the status items go to the tray")
                     : QStringLiteral("the window manager does not keep docks in place and there is no tray yet: the "
                                      "menu-bar strip is wherever the window manager puts it until a tray appears"));
            // A bar started after the app (waybar late or restarted) takes the items then, and
            // while no bar is there (killed, or restarting) the strip shows them.
            const bool trayFirst = kind == StatusBarKind::tray;
            auto makeStrip = [options] { return std::make_unique<StripStatusBar>(options); };
            return std::make_unique<SwitchToTrayStatusBar>(
                trayFirst ? std::unique_ptr<StatusBar>(std::make_unique<TrayStatusBar>()) : makeStrip(),
                std::make_unique<DesktopTrayHost>(), [] { return std::make_unique<TrayStatusBar>(); }, makeStrip,
                trayFirst);
        }
    }
    if (const std::optional<QString> note = missingTrayNote(kind, facts)) warn(*note);
    if (kind == StatusBarKind::tray) return std::make_unique<TrayStatusBar>();
    return std::make_unique<StripStatusBar>(std::move(options));
}

}  // namespace quillon
