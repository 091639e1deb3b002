/*
 * Opens its own connection to the X server, so what it does reaches the app through the server
 * alone. The methods that change something queue a request and flush it; it leaves at once but may
 * not be handled yet when they return, and sync() waits until it is. Queries wait for their reply,
 * free it, and give an empty or zero result when none comes. Check ok() before other calls,
 * because root(), which several of them build on, reads data that a failed connection does not
 * have.
 */
#pragma once
// Another X client beside the app (as a window manager, a panel or xprop is): reads and
// writes properties, makes windows and moves them, and asks the server where the
// keyboard focus is.
#include <QByteArray>
#include <QRect>
#include <QtGlobal>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillon {

class XClient {
public:
    // A null name takes the display from the DISPLAY variable. xcb_connect returns an object even
    // on failure and keeps the error in it, which is why ok() asks for the error too.
    XClient() : connection_(xcb_connect(nullptr, nullptr)) {}
    // Closing the connection also makes the server destroy the windows made here and end a pointer
    // grab still held.
    ~XClient() { xcb_disconnect(connection_); }
    bool ok() const { return connection_ && !xcb_connection_has_error(connection_); }

    // Interns the name if the server does not know it yet, so XCB_ATOM_NONE means that the request
    // failed. Nothing is cached: each call is a round trip.
    xcb_atom_t atom(const char* name) const {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }
    // Empty when the property is missing, has another type or is not in 32-bit format. The 64
    // counts 32-bit units, so a longer property is cut to its first 64 values.
    std::vector<quint32> property(xcb_window_t window, const char* name, xcb_atom_t type) const {
        std::vector<quint32> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, atom(name), type, 0, 64), nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            // The length is in bytes: 12 bytes make 3 values. They are copied here because data
            // points into the reply freed below.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return values;
    }
    // A window's own x and y are relative to its parent, which may be a window manager's frame, so
    // its corner is translated to the root: at (0, 20) in a borderless frame at (100, 50) it gives
    // (100, 70). A window that is gone gives an empty rectangle.
    QRect rootGeometry(xcb_window_t window) const {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!geometry) return {};
        xcb_translate_coordinates_reply_t* translated = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root(), 0, 0), nullptr);
        QRect result(translated ? translated->dst_x : 0, translated ? translated->dst_y : 0, geometry->width,
                     geometry->height);
        std::free(translated);
        std::free(geometry);
        return result;
    }
    // Comes from the setup data received on connecting, without a round trip; it is the first
    // screen's root.
    xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root; }
    // Moves the pointer, as a user's mouse does: the server sends the motion to the window under it.
    void warpPointer(QPoint rootPosition) const {
        // Without a source window the move has no condition, and the root as destination makes the
        // position absolute.
        xcb_warp_pointer(connection_, XCB_NONE, root(), 0, 0, 0, 0, int16_t(rootPosition.x()), int16_t(rootPosition.y()));
        xcb_flush(connection_);
    }
    // Replaces the whole old value. An empty vector leaves the property in place with no items,
    // unlike removeProperty().
    void setCardinals(xcb_window_t window, const char* name, xcb_atom_t type, const std::vector<quint32>& values) const {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32, uint32_t(values.size()),
                            values.data());
        xcb_flush(connection_);
    }
    void removeProperty(xcb_window_t window, const char* name) const {
        xcb_delete_property(connection_, window, atom(name));
        xcb_flush(connection_);
    }
    // An unmapped window that stands for another client, such as the desktop's panel.
    xcb_window_t makeWindow() const {
        // The id is made on the client's side, so it can be returned without waiting for the
        // server.
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_flush(connection_);
        return window;
    }
    // A shown window of another program that takes the keyboard (WM_HINTS input), as a
    // text editor's does.
    xcb_window_t makeInputWindow(const QRect& rect) const {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root(), int16_t(rect.x()), int16_t(rect.y()),
                          uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // Hints and title are set before the map request, so a window manager finds them when it
        // handles the window.
        const quint32 hints[9] = {1u, 1u, 0, 0, 0, 0, 0, 0, 0};  // flags: InputHint; input: yes
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            hints);
        setTitle(window, "editor");
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        return window;
    }
    void destroyWindow(xcb_window_t window) const {
        xcb_destroy_window(connection_, window);
        xcb_flush(connection_);
    }
    // What a window manager may do to the strip's window.
    void unmap(xcb_window_t window) const {
        xcb_unmap_window(connection_, window);
        xcb_flush(connection_);
    }
    // Where a window manager redirects requests on the parent, the server hands it this one
    // instead of mapping the window itself.
    void map(xcb_window_t window) const {
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
    }
    void moveTo(xcb_window_t window, int x, int y) const {
        // Negative positions survive the cast: the server reads the low 16 bits as signed, so -5
        // arrives as -5.
        const uint32_t values[] = {uint32_t(x), uint32_t(y)};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(connection_);
    }
    void setTitle(xcb_window_t window, const QByteArray& title) const {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(title.size()), title.constData());
        xcb_flush(connection_);
    }
    void moveResize(xcb_window_t window, const QRect& rect) const {
        // The values must stand in the order of the mask bits, lowest first: x, y, width, height.
        const uint32_t values[] = {uint32_t(rect.x()), uint32_t(rect.y()), uint32_t(rect.width()), uint32_t(rect.height())};
        xcb_configure_window(connection_, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(connection_);
    }
    // Holds the pointer (as another program's menu or drag does) until ungrabPointer(); true
    // when the server granted it.
    bool grabPointer() const {
        // While the grab lasts, pointer events go to this client and not to the window under the
        // pointer. Waiting for the reply tells whether another client already holds it.
        xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
            connection_,
            xcb_grab_pointer(connection_, 0, root(), XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        const bool granted = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        return granted;
    }
    void ungrabPointer() const {
        xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }
    // The server handles one client's requests in order, so this reply proves the earlier ones are
    // done. It does not show that other clients have reacted.
    void sync() const { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }
    // The result may also be XCB_INPUT_FOCUS_POINTER_ROOT, which is not a window.
    xcb_window_t inputFocus() const {
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
        std::free(reply);
        return focus;
    }
    // Writes the root property directly, as a window manager does to announce the desktop, instead
    // of sending a request to switch.
    void setCurrentDesktop(quint32 desktop) const {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root(), atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL,
                            32, 1, &desktop);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_;
};

}  // namespace quillon
