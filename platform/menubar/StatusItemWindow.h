#pragma once
// What the bar says about the "window" an item's button sits in. In the strip that
// is the item's slot: its frame is the slot on screen, its number the strip's X11
// window id. Frames are in Qt's y-down screen coordinates.
#include <QRectF>
#include <QtGlobal>
#include <optional>

#include "platform/menubar/ScreenInfo.h"

namespace quillon {

struct StatusItemWindow {
    bool visible = false;
    QRectF frame;
    quint64 number = 0;
    bool onActiveDesktop = true;
    std::optional<ScreenInfo> screen;
    int level = 0;

    bool operator==(const StatusItemWindow&) const = default;
};

// Window level of the strip and the panels; welcome hint and shortcut tooltip use 101.
inline constexpr int kStatusWindowLevel = 25;

}  // namespace quillon
