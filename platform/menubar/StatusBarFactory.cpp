#include "platform/menubar/StatusBarFactory.h"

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
        const bool trayInstead = !strip::runsOnX11() && QSystemTrayIcon::isSystemTrayAvailable();
        kind = trayInstead ? StatusBarKind::tray : StatusBarKind::strip;
    }
    if (kind == StatusBarKind::tray) return std::make_unique<TrayStatusBar>();
    return std::make_unique<StripStatusBar>(std::move(options));
}

}  // namespace quillon
