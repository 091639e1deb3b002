/*
 * Chooses a platform from the probe's results alone, without reading the environment itself. The
 * tests run in order of preference, and the first that fits returns either a platform or a problem
 * text.
 */
#include "app/display/DisplayPlatformChoice.h"

namespace quillon {

namespace {

// The first plugin a list such as "wayland;xcb" names, as Qt tries it first.
QByteArray firstPlatform(const QByteArray& requested) {
    // For "wayland;xcb" the separator is at 7, so left(7) gives "wayland". A list that starts with
    // ";" gives an empty name and counts as no request.
    const qsizetype end = requested.indexOf(';');
    return (end < 0 ? requested : requested.left(end)).trimmed();
}

}  // namespace

DisplayPlatform chooseDisplayPlatform(const DisplayServers& servers) {
    const QByteArray first = firstPlatform(servers.requestedPlatform);
    const bool displayServerPlugin = first.isEmpty() || first == "xcb" || first.startsWith("wayland");
    // Returns the whole request, not just its first name, so the fallbacks in "offscreen;xcb"
    // survive.
    if (!displayServerPlugin) return {servers.requestedPlatform, std::nullopt};
    if (servers.xReachable) return {QByteArrayLiteral("xcb"), std::nullopt};
    if (servers.waylandReachable && servers.waylandPluginInstalled) return {QByteArrayLiteral("wayland"), std::nullopt};
    if (servers.waylandReachable) {
        return {{},
                QStringLiteral("no X display can be reached (DISPLAY) and Qt's Wayland platform plugin is not "
                               "installed: install qt6-wayland, or run the desktop with XWayland")};
    }
    return {{},
            QStringLiteral("no display can be reached: neither an X display (DISPLAY) nor a Wayland display "
                           "(WAYLAND_DISPLAY, or an open WAYLAND_SOCKET); start it from a desktop session")};
}

}  // namespace quillon
