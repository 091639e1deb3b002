#include "platform/menubar/strip/StripX11.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quillon::strip {

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

void replaceCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const std::vector<quint32>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, uint32_t(values.size()),
                        values.data());
}

void putStrut(xcb_connection_t* c, xcb_window_t window, const TopStrut& strut) {
    // left, right, top, bottom, left_start_y, left_end_y, right_start_y, right_end_y,
    // top_start_x, top_end_x, bottom_start_x, bottom_end_x
    std::vector<quint32> partial(12, 0);
    partial[2] = strut.top;
    partial[8] = strut.startX;
    partial[9] = strut.endX;
    replaceCardinals(c, window, atom(c, "_NET_WM_STRUT_PARTIAL"), partial);
    replaceCardinals(c, window, atom(c, "_NET_WM_STRUT"), {0, 0, strut.top, 0});
}

}  // namespace

xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool runsOnX11() {
    return connection() != nullptr;
}

TopStrut TopStrut::forBand(const QRect& screenDevicePixels, const QRect& bandDevicePixels) {
    TopStrut strut;
    if (screenDevicePixels.top() != 0 || bandDevicePixels.isEmpty() || screenDevicePixels.width() <= 0) return strut;
    strut.top = quint32(std::max(0, bandDevicePixels.top() + bandDevicePixels.height()));
    strut.startX = quint32(std::max(0, bandDevicePixels.left()));
    strut.endX = quint32(std::max(0, bandDevicePixels.left() + bandDevicePixels.width() - 1));
    return strut;
}

namespace {

xcb_window_t rootWindow(xcb_connection_t* c) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The 32-bit values of a property, empty when it is missing or of another form.
std::vector<quint32> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t most) {
    std::vector<quint32> values;
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, type, 0, most);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

}  // namespace

DesktopReservations readReservations(const QRect& screen, quint64 ownWindow) {
    DesktopReservations result;
    xcb_connection_t* c = connection();
    if (!c) return result;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_WINDOW_NONE) return result;

    const std::vector<quint32> area = cardinals(c, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * 64);
    const std::vector<quint32> desktop = cardinals(c, root, atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    const size_t index = desktop.empty() ? 0 : size_t(desktop.front());
    if (area.size() >= 4 * (index + 1)) {
        const quint32* a = area.data() + 4 * index;
        result.workArea = QRect(int(a[0]), int(a[1]), int(a[2]), int(a[3]));
    }

    const xcb_atom_t partialAtom = atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strutAtom = atom(c, "_NET_WM_STRUT");
    for (const quint32 client : cardinals(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096)) {
        if (quint64(client) == ownWindow) continue;
        int top = 0;
        int startX = 0;
        int endX = 0;
        if (const auto partial = cardinals(c, client, partialAtom, XCB_ATOM_CARDINAL, 12); partial.size() >= 12) {
            top = int(partial[2]);
            startX = int(partial[8]);
            endX = int(partial[9]);
        } else if (const auto plain = cardinals(c, client, strutAtom, XCB_ATOM_CARDINAL, 4); plain.size() >= 4) {
            top = int(plain[2]);
            startX = screen.left();
            endX = screen.right();
        }
        const bool meetsScreen = top > screen.top() && startX <= screen.right() && endX >= screen.left();
        if (meetsScreen) result.othersTop = std::max(result.othersTop, top);
    }
    return result;
}

RootPropertyWatch::RootPropertyWatch(const std::vector<const char*>& names, std::function<void()> changed)
    : changed_(std::move(changed)) {
    xcb_connection_t* c = connection();
    if (!c) return;
    root_ = rootWindow(c);
    for (const char* name : names) atoms_.push_back(atom(c, name));
    // Ask for property changes of the root window, keeping whatever Qt already selected.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, root_);
    if (xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, nullptr)) {
        const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        std::free(reply);
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

RootPropertyWatch::~RootPropertyWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool RootPropertyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (atoms_.empty() || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != root_) return false;
    if (std::find(atoms_.begin(), atoms_.end(), notify->atom) != atoms_.end() && changed_) changed_();
    return false;
}

ClientStrutWatch::ClientStrutWatch(std::function<quint64()> ownWindow, std::function<void()> changed)
    : ownWindow_(std::move(ownWindow)), changed_(std::move(changed)) {
    xcb_connection_t* c = connection();
    if (!c) return;
    root_ = rootWindow(c);
    clientList_ = atom(c, "_NET_CLIENT_LIST");
    partial_ = atom(c, "_NET_WM_STRUT_PARTIAL");
    strut_ = atom(c, "_NET_WM_STRUT");
    followClients();
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

ClientStrutWatch::~ClientStrutWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ClientStrutWatch::followClients() {
    xcb_connection_t* c = connection();
    if (!c || root_ == XCB_WINDOW_NONE) return;
    const quint64 own = ownWindow_ ? ownWindow_() : 0;
    std::vector<quint32> listed = cardinals(c, root_, clientList_, XCB_ATOM_WINDOW, 4096);
    listed.erase(std::remove(listed.begin(), listed.end(), quint32(own)), listed.end());
    for (const quint32 client : listed) {
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) continue;
        // Our own windows (the app's panels are clients too) keep the events Qt asked for.
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, client), &error);
        std::free(error);
        if (!reply) continue;  // gone already
        const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        std::free(reply);
        // A client may go away meanwhile: its error is dropped, not reported.
        const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, client, XCB_CW_EVENT_MASK, &mask);
        xcb_discard_reply(c, cookie.sequence);
    }
    xcb_flush(c);
    clients_ = std::move(listed);
}

bool ClientStrutWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (root_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == root_) {
        if (notify->atom == clientList_) followClients();
        return false;
    }
    if ((notify->atom == partial_ || notify->atom == strut_) &&
        std::find(clients_.begin(), clients_.end(), notify->window) != clients_.end() && changed_) {
        changed_();
    }
    return false;
}

void writeDockHints(QWidget* window, const TopStrut& strut) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());

    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    putStrut(c, id, strut);
    replaceCardinals(c, id, atom(c, "_NET_WM_DESKTOP"), {0xFFFFFFFFu});

    // Add to the state Qt keeps (it merges its own atoms into what it finds when mapping).
    const xcb_atom_t stateAtom = atom(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, id, stateAtom, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    for (const char* name : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE"}) {
        const xcb_atom_t wanted = atom(c, name);
        if (std::find(states.begin(), states.end(), wanted) == states.end()) states.push_back(wanted);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_flush(c);
}

void writeStrut(QWidget* window, const TopStrut& strut) {
    xcb_connection_t* c = connection();
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return;
    putStrut(c, xcb_window_t(window->winId()), strut);
    xcb_flush(c);
}

ActiveDesktopWatch::ActiveDesktopWatch(std::function<void()> changed) : changed_(std::move(changed)) {
    xcb_connection_t* c = connection();
    if (!c) return;
    atom_ = atom(c, "_NET_CURRENT_DESKTOP");
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem > 0) root_ = screens.data->root;
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveDesktopWatch::~ActiveDesktopWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActiveDesktopWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (atom_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == root_ && notify->atom == atom_ && changed_) changed_();
    return false;
}

}  // namespace quillon::strip
