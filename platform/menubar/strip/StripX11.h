#pragma once
// The X11 side of the strip, written with xcb on Qt's own connection: the hints that
// make our window a dock at the top of the screen, and the watch for a change of the
// active desktop. Everything here is a no-op when the app does not run on X11
// (offscreen tests, a native Wayland session).
#include <QAbstractNativeEventFilter>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/menubar/strip/StripPlacement.h"

struct xcb_connection_t;

namespace quillon::strip {

// Qt's own connection to the X server; null off X11.
xcb_connection_t* connection();
bool runsOnX11();

// Reserved band of a dock at the top edge, in device pixels of the root window.
// Struts count from the root window's edges, so a primary screen that does not
// touch the root's top edge cannot reserve its band: then everything is 0.
struct TopStrut {
    quint32 top = 0;
    quint32 startX = 0;
    quint32 endX = 0;  // inclusive

    // Reserves the rows of the root window down to the band's bottom edge, over the
    // band's own columns only, so the desktop keeps the rest of the row.
    static TopStrut forBand(const QRect& screenDevicePixels, const QRect& bandDevicePixels);
    bool operator==(const TopStrut&) const = default;
};

// Writes _NET_WM_WINDOW_TYPE = DOCK, _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT,
// _NET_WM_DESKTOP = all desktops, adds STICKY, ABOVE, SKIP_TASKBAR and SKIP_PAGER to
// _NET_WM_STATE of `window`'s native window, and takes WM_TAKE_FOCUS out of its
// WM_PROTOCOLS: Qt offers it on every window, and a window manager that hands out
// focus by that protocol (sway's XWayland) would give the keyboard to the strip, whose
// WM_HINTS already say it takes no input. Qt writes its own window type and protocols
// when it creates the native window, so call this after winId() exists and before the
// window is mapped.
void writeDockHints(QWidget* window, const TopStrut& strut);

// Whether the running window manager keeps a dock where it asks to be and honours its
// reservation: `none` without a window manager (nothing moves the strip; a bare X
// server), `honoured` when its _NET_SUPPORTED lists _NET_WORKAREA and a strut
// (_NET_WM_STRUT_PARTIAL or _NET_WM_STRUT), `ignored` otherwise (sway's and weston's
// XWayland tile or float the strip like any window). Always `none` off X11.
enum class DockSupport { none, honoured, ignored };
DockSupport windowManagerDockSupport();
// Only the two strut properties (the screen or the band changed).
void writeStrut(QWidget* window, const TopStrut& strut);

// The window manager's work area for the current desktop (_NET_WORKAREA), in device
// pixels of the root window; none without one (no window manager, sway) or off X11.
std::optional<QRect> readWorkArea();

// What the window manager says about the space other windows reserve on the screen
// (device pixels): its work area for the current desktop and the lowest bottom edge of
// the top struts of every other client (_NET_CLIENT_LIST) whose span meets the screen.
DesktopReservations readReservations(const QRect& screenDevicePixels, quint64 ownWindow);

// Calls `changed` when one of the named properties of the root window changes.
class RootPropertyWatch final : public QAbstractNativeEventFilter {
public:
    RootPropertyWatch(const std::vector<const char*>& names, std::function<void()> changed);
    ~RootPropertyWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> changed_;
    std::vector<quint32> atoms_;
    quint32 root_ = 0;
};

// Calls `changed` when another client (_NET_CLIENT_LIST, less `ownWindow()`) that can
// reserve space changes its _NET_WM_STRUT_PARTIAL or _NET_WM_STRUT. A window manager
// writes the work area only when its value changes, so while our band is the lowest
// reservation a panel that grows or shrinks up to it changes nothing on the root window.
// Only dock windows and windows that carry a strut are followed (their property changes
// added to whatever mask this connection already has there): every other client's title
// or state changes would wake the idle app many times a second. The listed clients are
// checked again whenever the list changes; the root window's property changes must be
// selected (RootPropertyWatch does that).
class ClientStrutWatch final : public QAbstractNativeEventFilter {
public:
    ClientStrutWatch(std::function<quint64()> ownWindow, std::function<void()> changed);
    ~ClientStrutWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void followClients();

    std::function<quint64()> ownWindow_;
    std::function<void()> changed_;
    std::vector<quint32> clients_;  // followed now: listed docks and strut carriers
    std::vector<quint32> added_;    // of those, where this watch added the property-change event
    quint32 root_ = 0;
    quint32 clientList_ = 0;
    quint32 partial_ = 0;
    quint32 strut_ = 0;
    quint32 windowType_ = 0;
    quint32 dock_ = 0;
};

// Calls `changed` when _NET_CURRENT_DESKTOP of the root window changes.
class ActiveDesktopWatch final : public QAbstractNativeEventFilter {
public:
    explicit ActiveDesktopWatch(std::function<void()> changed);
    ~ActiveDesktopWatch() override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> changed_;
    quint32 atom_ = 0;
    quint32 root_ = 0;
};

}  // namespace quillon::strip
