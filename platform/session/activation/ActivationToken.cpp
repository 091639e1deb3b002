/*
 * Routes a token by Qt's platform name: into the process environment on Wayland, onto the window
 * itself wherever an X11 connection exists.
 */
#include "platform/session/activation/ActivationToken.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/session/x11/X11Session.h"

namespace quillon {

namespace x11 = session::x11;

void useActivationToken(QWindow* window, const QString& token) {
    if (!window || token.isEmpty()) return;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
        return;
    }
    if (!x11::connection()) return;
    // winId() creates the native window if there is none yet, so the property can be set before
    // mapping.
    const auto id = x11::WindowId(window->winId());
    x11::setUtf8Property(id, x11::atom("_NET_STARTUP_ID"), token.toUtf8());
    x11::flush();
}

}  // namespace quillon
