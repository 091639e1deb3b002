// Stand-ins for other programs of a desktop, for the end-to-end scripts.
//
//   desktop_stand_ins wm
//     A window manager that ignores docks, as sway's and weston's XWayland do: it
//     names itself on the root window with a _NET_SUPPORTED that lists neither the
//     work area nor struts, tiles every normal or dock window it is asked to map at
//     2,57 over the rest of the screen (utility and dialog windows float where they
//     asked to be), answers their own moves with the tiled place, keeps
//     _NET_CLIENT_LIST, and hands the keyboard to each newly mapped window the ICCCM
//     way: the input focus where WM_HINTS allow input, WM_TAKE_FOCUS where offered.
//     Prints "ready" once it owns the screen; runs until killed.
//   desktop_stand_ins retitle <per second>
//     A mapped window of another program whose title changes that many times a
//     second. Prints "ready" once it is mapped; runs until killed.
//   desktop_stand_ins wayland-socket <path>
//     A socket where a Wayland compositor's would be, that takes connections and says
//     nothing. Prints "ready" once it listens; runs until killed.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs one of three small programs, chosen by the first argument. The two X modes share the
// connection and root window held here; main fills both before calling either mode, and the
// helpers below depend on that. The window manager mode is an event loop that reads a window's
// properties, decides between tiling and floating, and publishes its state back as properties on
// the root. The retitling mode is a timed loop that handles no events, and the socket mode never
// touches X.
xcb_connection_t* c = nullptr;
xcb_window_t root = 0;

// Interns with only-if-exists off, so an unknown name is created instead of yielding none;
// XCB_ATOM_NONE comes back only when the reply fails. Nothing is cached, so each call blocks for a
// server round trip.
xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

// Reads at most 64 32-bit units, so a longer list is cut there. A missing property, one of another
// type and a window that is already gone all give an empty vector, which callers treat as "not
// set".
std::vector<uint32_t> property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 64), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The length is in bytes and format 32 items take four each on the wire: 12 bytes give 3
        // values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// An empty list still leaves the property present, with zero items. The request is only queued
// until something flushes the connection.
void setValues(xcb_window_t window, xcb_atom_t name, xcb_atom_t type, const std::vector<uint32_t>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, name, type, 32, uint32_t(values.size()), values.data());
}

bool has(const std::vector<uint32_t>& list, uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

struct Tile {
    int16_t x, y;
    uint16_t width, height;
};

// Leaves 2 pixels free at the left, right and bottom and 57 at the top: a 1920x1080 screen gives a
// tile of 1916x1021.
Tile tileFor(const xcb_screen_t& screen) {
    return {2, 57, uint16_t(screen.width_in_pixels - 4), uint16_t(screen.height_in_pixels - 59)};
}

void tellPlace(xcb_window_t window, const Tile& tile) {
    // ICCCM: a refused configure request is answered with the place the window has.
    xcb_configure_notify_event_t notify{};
    notify.response_type = XCB_CONFIGURE_NOTIFY;
    notify.event = window;
    notify.window = window;
    notify.x = tile.x;
    notify.y = tile.y;
    notify.width = tile.width;
    notify.height = tile.height;
    // The event mask delivers this to clients that selected structure events on the window;
    // nothing about the window itself changes.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notify));
}

void focus(xcb_window_t window) {
    const std::vector<uint32_t> hints = property(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    // Bit 0 of the flags says whether the input field is meaningful. Only flags with that bit and
    // an input of 0 refuse the focus: {1, 0} refuses, while {2, 0} or no hints at all accept.
    const bool input = hints.size() < 2 || !(hints[0] & 1u) || hints[1] != 0;
    const std::vector<uint32_t> protocols = property(window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM);
    if (input) xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    if (has(protocols, atom("WM_TAKE_FOCUS"))) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_TAKE_FOCUS");
        message.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server sends the message to the client that created the
        // window, whatever events it selected.
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    // Set for every window passed in, even one that refused input and offered no WM_TAKE_FOCUS.
    setValues(root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, {window});
}

int runWindowManager(const xcb_screen_t& screen) {
    // The server grants substructure redirect on the root to one client at a time, so a failure of
    // this checked request is how a running window manager is detected.
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (xcb_generic_error_t* error =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &rootMask))) {
        std::fprintf(stderr, "another window manager runs\n");
        std::free(error);
        return 1;
    }
    const xcb_window_t check = xcb_generate_id(c);
    // This window is never mapped; it exists so that the root's property and its own can both name
    // it, which is how clients confirm a live window manager. An input-only window needs depth and
    // border width 0.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    setValues(check, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
    setValues(root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, {check});
    // What sway's XWayland lists: states, activation, the client list; no work area, no struts.
    setValues(root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM,
              {atom("_NET_WM_STATE"), atom("_NET_ACTIVE_WINDOW"), atom("_NET_WM_MOVERESIZE"),
               atom("_NET_WM_STATE_FULLSCREEN"), atom("_NET_WM_STATE_MAXIMIZED_VERT"),
               atom("_NET_WM_STATE_MAXIMIZED_HORZ"), atom("_NET_WM_STATE_HIDDEN"), atom("_NET_CLIENT_LIST")});
    setValues(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, {});
    // The requests go out before "ready" is printed, and stdout is flushed because a pipe would
    // otherwise hold the line back.
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);

    const Tile tile = tileFor(screen);
    const xcb_atom_t windowType = atom("_NET_WM_WINDOW_TYPE");
    const std::vector<uint32_t> floating{atom("_NET_WM_WINDOW_TYPE_UTILITY"), atom("_NET_WM_WINDOW_TYPE_DIALOG")};
    // Clients stay in the order they were mapped. Every tiled window is also a client, and both
    // lists drop a window when it is unmapped or destroyed.
    std::vector<uint32_t> clients;
    std::vector<uint32_t> tiled;
    const auto publish = [&] { setValues(root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, clients); };
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        // The mask strips the bit that marks events sent by other clients. Errors arrive here with
        // type 0 and fall to the default case, so a request on a window that vanished does not end
        // the loop.
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
            const std::vector<uint32_t> types = property(window, windowType, XCB_ATOM_ATOM);
            // Only the first listed type counts, and a window without a type is tiled.
            const bool floats = !types.empty() && has(floating, types.front());
            if (!floats) {
                const uint32_t place[] = {uint32_t(tile.x), uint32_t(tile.y), tile.width, tile.height};
                xcb_configure_window(c, window,
                                     XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                         XCB_CONFIG_WINDOW_HEIGHT,
                                     place);
                if (!has(tiled, window)) tiled.push_back(window);
            }
            // The client's own map request was diverted here, so the window stays hidden until
            // this call. It must precede focus(), since the server rejects input focus on a window
            // that is not viewable.
            xcb_map_window(c, window);
            if (!has(clients, window)) clients.push_back(window);
            publish();
            focus(window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
            // Windows that float or are not yet mapped are missing from this list, so their
            // requests pass through unchanged below.
            if (has(tiled, request->window)) {
                tellPlace(request->window, tile);
                break;
            }
            // The server matches values to mask bits from lowest to highest, so the tests must
            // keep this order. A mask of 5, x and width, sends just {x, width}.
            std::vector<uint32_t> values;
            const uint16_t mask = request->value_mask;
            if (mask & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(request->x));
            if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(request->y));
            if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(request->width);
            if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(request->height);
            if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(request->border_width);
            if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(request->sibling);
            if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(request->stack_mode);
            xcb_configure_window(c, request->window, mask, values.data());
            break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
            const xcb_window_t window = (event->response_type & 0x7f) == XCB_UNMAP_NOTIFY
                                            ? reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window
                                            : reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            // Destroying a mapped window reports both events; the second removal finds nothing and
            // merely republishes the same list. Windows that were never managed also pass through
            // here without effect.
            clients.erase(std::remove(clients.begin(), clients.end(), window), clients.end());
            tiled.erase(std::remove(tiled.begin(), tiled.end(), window), tiled.end());
            publish();
            break;
        }
        default: break;
        }
        std::free(event);
        // Waiting for events does not send queued requests, so without this flush the answers
        // could sit in the buffer while the loop blocks.
        xcb_flush(c);
    }
    return 0;
}

int runRetitle(const xcb_screen_t& screen, int perSecond) {
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 100, 200, 300, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen.root_visual, 0, nullptr);
    xcb_map_window(c, window);
    xcb_flush(c);
    std::printf("ready\n");
    std::fflush(stdout);
    // The lower bound avoids dividing by zero: 0 or non-numeric text means one title a second, and
    // 4 gives 250000 microseconds.
    const auto period = std::chrono::microseconds(1000000 / std::max(1, perSecond));
    auto next = std::chrono::steady_clock::now();
    for (unsigned count = 0;; ++count) {
        const std::string title = "Building… " + std::to_string(count);
        // Format 8 counts bytes, not characters, so the ellipsis adds three to the length.
        // Interning both atoms on each pass also makes the loop wait for the server.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8,
                            uint32_t(title.size()), title.data());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            uint32_t(title.size()), title.data());
        xcb_flush(c);
        if (xcb_connection_has_error(c)) return 1;
        // Advancing a fixed deadline keeps the average rate steady despite the time spent above; a
        // late pass is followed by shorter sleeps until it catches up.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

int runWaylandSocket(const char* path) {
    sockaddr_un address{};
    // Rejects a path that would leave no room for the terminating zero, which keeps the copy below
    // within bounds.
    if (std::strlen(path) >= sizeof(address.sun_path)) return 2;
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding fails if the path already exists, as nothing here removes an old socket file.
    if (listener < 0 || ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener, 8) != 0) {
        std::perror("wayland-socket");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        const int connection = ::accept(listener, nullptr, nullptr);
        // The client sees its connection succeed and then end at once, without a byte sent.
        if (connection >= 0) ::close(connection);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Handled before connecting to X, so this mode works without a display.
    if (mode == "wayland-socket" && argc > 2) return runWaylandSocket(argv[2]);
    if (mode != "wm" && !(mode == "retitle" && argc > 2)) {
        std::fprintf(stderr, "usage: desktop_stand_ins wm | retitle <per second> | wayland-socket <path>\n");
        return 2;
    }
    c = xcb_connect(nullptr, nullptr);
    // xcb_connect reports failure through the connection's error state, not a null pointer.
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    // Takes the first screen of the display. The reference points into data owned by the
    // connection, so it is valid only until the disconnect below.
    const xcb_screen_t& screen = *xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    root = screen.root;
    const int status = mode == "wm" ? runWindowManager(screen) : runRetitle(screen, std::atoi(argv[2]));
    xcb_disconnect(c);
    return status;
}
