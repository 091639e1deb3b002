// Whether the X display has a compositing manager, asked on Qt's own xcb connection.
// (libxcb comes with the menu-bar platform library, which links it.)
#include <QGuiApplication>
#include <xcb/xcb.h>

#include "shell/panel/MenuBarPanelWindow.h"

namespace quillon {

bool desktopComposites() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    static const char name[] = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof(name) - 1, name), nullptr);
    if (!atom) return false;
    const xcb_atom_t selection = atom->atom;
    free(atom);
    if (selection == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (!owner) return false;
    const bool composites = owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return composites;
}

}  // namespace quillon
