/*
 * Checks which Qt platform is chosen from the one asked for and the display servers found, and
 * what the message says when none can be used. A reachable X display gives xcb even if wayland was
 * asked for, while Wayland needs both its display and its plugin. Platforms such as offscreen or
 * vnc pass through unchanged, options included.
 */
#include <gtest/gtest.h>

#include "app/display/DisplayPlatformChoice.h"

namespace quillon {
namespace {

TEST(DisplayPlatformChoice, XWinsOverAnExportedWaylandAndWithoutXWaylandNeedsItsPlugin) {
    struct Case {
        const char* what;
        // In order: the platform asked for, X reachable, Wayland reachable, Wayland plugin
        // installed.
        DisplayServers servers;
        QByteArray platform;  // empty: the app stops with a message
    };
    const std::vector<Case> cases{
        {"nothing asked, X there", {"", true, false, false}, "xcb"},
        {"wayland exported on a desktop with XWayland", {"wayland", true, true, true}, "xcb"},
        {"wayland exported, plugin missing, XWayland there", {"wayland", true, true, false}, "xcb"},
        {"a list that starts with wayland", {"wayland;xcb", true, true, true}, "xcb"},
        {"wayland-egl exported", {"wayland-egl", true, false, false}, "xcb"},
        {"xcb asked, X there", {"xcb", true, false, false}, "xcb"},
        {"no X, Wayland and its plugin", {"wayland", false, true, true}, "wayland"},
        {"nothing asked, no X, Wayland and its plugin", {"", false, true, true}, "wayland"},
        {"xcb asked but only Wayland there", {"xcb", false, true, true}, "wayland"},
        {"no X, Wayland without the plugin", {"wayland", false, true, false}, ""},
        {"no display at all", {"", false, false, true}, ""},
        // A plugin that needs no display server is the caller's own choice (tests, VNC).
        {"offscreen", {"offscreen", false, false, false}, "offscreen"},
        {"offscreen beside X", {"offscreen", true, false, false}, "offscreen"},
        {"vnc", {"vnc:size=800x600", false, false, false}, "vnc:size=800x600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DisplayPlatform chosen = chooseDisplayPlatform(c.servers);
        EXPECT_EQ(chosen.platform, c.platform);
        // Each row must give either a platform or a problem, not both and not neither.
        EXPECT_EQ(chosen.problem.has_value(), c.platform.isEmpty());
    }
    // The two failures need different help: with Wayland running the message names the package to
    // install, and with no display at all it names the variables that were looked for.
    const auto missingPlugin = chooseDisplayPlatform({"wayland", false, true, false}).problem;
    ASSERT_TRUE(missingPlugin);
    EXPECT_TRUE(missingPlugin->contains(QLatin1String("qt6-wayland"))) << missingPlugin->toStdString();
    const auto nothing = chooseDisplayPlatform({"", false, false, false}).problem;
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->contains(QLatin1String("DISPLAY")) && nothing->contains(QLatin1String("WAYLAND_DISPLAY")));
}

}  // namespace
}  // namespace quillon
