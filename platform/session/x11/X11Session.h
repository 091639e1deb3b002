#pragma once
// The X11 connection Qt's xcb platform already has, and the few requests the
// session facilities make on it. Everything here answers "nothing" off X11
// (offscreen tests, a native Wayland platform), so callers simply do nothing.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace quillon::session::x11 {

using Atom = std::uint32_t;
using WindowId = std::uint32_t;

// Qt's connection when the application runs on the xcb platform, else null.
xcb_connection_t* connection();

// The atom named `name`, interned once per name; 0 when there is no connection.
Atom atom(const char* name);

// The root windows of every X screen of the display.
QList<WindowId> roots();
// The root window above `window`; 0 when it cannot be found.
WindowId rootOf(WindowId window);

// A CARDINAL (32-bit) property, when the window has one.
std::optional<std::uint32_t> cardinalProperty(WindowId window, Atom property);
// An ATOM[] property, empty when missing.
QList<Atom> atomListProperty(WindowId window, Atom property);
void setAtomListProperty(WindowId window, Atom property, const QList<Atom>& atoms);
// A UTF8_STRING property.
void setUtf8Property(WindowId window, Atom property, const QByteArray& value);

bool isMapped(WindowId window);
// The window the window manager names active on `root` (_NET_ACTIVE_WINDOW): 0 when it
// names none, nothing when no window manager keeps the property (or off X11).
std::optional<WindowId> activeWindow(WindowId root);
// True when `window` was made by this application's own connection, shown or not,
// still there or already destroyed: X gives every client ids from a range of its own.
bool isOwnWindow(WindowId window);
// True when a window manager that follows the EWMH rules runs on `root`.
bool hasEwmhWindowManager(WindowId root);

// Adds PropertyChange to what our client selects on `window`, keeping what Qt selected.
void selectPropertyChanges(WindowId window);

// Asks the window manager to add (or remove) `first` and `second` in a mapped window's _NET_WM_STATE.
void requestNetWmState(WindowId window, bool add, Atom first, Atom second);

void flush();

}  // namespace quillon::session::x11
