#pragma once
// The real screens and pointer through Qt, shared by the strip and the tray.
#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>

#include "platform/menubar/ScreenInfo.h"

namespace quillon {

// Screens, primary first. On the primary screen the visible frame also leaves out
// a band of `topBand` px at the top where the window manager did not already do it
// (bare X servers and Xvfb ignore struts).
QList<ScreenInfo> qtScreens(double topBand);

QPointF qtMouseLocation();
Qt::MouseButtons qtPressedMouseButtons();
Qt::KeyboardModifiers qtModifierFlags();

// Calls `changed` on every screen added, removed, made primary, or changed in
// geometry, available geometry, logical DPI or refresh rate.
void watchScreenParameters(QObject* context, std::function<void()> changed);

}  // namespace quillon
