/*
 * Speaks to the X server over Qt's own xcb connection: it writes the dock hints and the strut of
 * the strip's window, reads the work area and what other clients reserve, and watches properties
 * for changes. Without such a connection the readers give empty results and the writers and
 * watches do nothing. Reads wait for the server's answer, while writes are queued until a flush.
 * The watches sit in Qt's native event stream and return false from their filters, so Qt still
 * handles the events they look at.
 */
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

// Creates the atom when the server does not know the name yet, and waits for the answer, so each
// call costs a round trip.
xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    std::free(reply);
    return result;
}

// Format 32 makes the length a count of values, not of bytes.
void replaceCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const std::vector<quint32>& values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_CARDINAL, 32, uint32_t(values.size()),
                        values.data());
}

// Writes both forms of the strut: the one with a span, and the older one for window managers that
// read only that. A band 24 pixels deep from x 1500 to 1919 gives 24, 1500 and 1919 at places 2, 8
// and 9, and 0, 0, 24, 0 in the short form. A strut of zeros takes the reservation back. Nothing
// is flushed here; that is left to the caller.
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

// Null before the application object exists and on platforms other than X11. The connection
// belongs to Qt and must not be closed here.
xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

bool runsOnX11() {
    return connection() != nullptr;
}

// A strut is measured from the top edge of the whole X screen, not of one monitor, so a monitor
// that starts lower gets the default strut; otherwise the space above it would be reserved too.
// The depth includes whatever lies above the band, and the end is inclusive: a band at 1500,30 of
// 420x24 gives top 54, start 1500 and end 1919.
TopStrut TopStrut::forBand(const QRect& screenDevicePixels, const QRect& bandDevicePixels) {
    TopStrut strut;
    if (screenDevicePixels.top() != 0 || bandDevicePixels.isEmpty() || screenDevicePixels.width() <= 0) return strut;
    strut.top = quint32(std::max(0, bandDevicePixels.top() + bandDevicePixels.height()));
    strut.startX = quint32(std::max(0, bandDevicePixels.left()));
    strut.endX = quint32(std::max(0, bandDevicePixels.left() + bandDevicePixels.width() - 1));
    return strut;
}

namespace {

// Takes the first X screen of the connection; monitors are normally parts of that one screen.
xcb_window_t rootWindow(xcb_connection_t* c) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The 32-bit values of a property, empty when it is missing or of another form.
std::vector<quint32> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                               uint32_t most) {
    std::vector<quint32> values;
    // The length limit counts 32-bit units, so a longer property is cut off after `most` values.
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, type, 0, most);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        // A missing property answers with format 0 and no type, and one of another type answers
        // with its real type but no data, so both are turned away here.
        if (reply->format == 32 && reply->type == type) {
            const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
            // The reply's length is in bytes, hence the division by four.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    return values;
}

}  // namespace

std::optional<QRect> readWorkArea() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_WINDOW_NONE) return std::nullopt;
    // Each desktop has four values (x, y, width, height); this reads up to 64 desktops.
    const std::vector<quint32> area = cardinals(c, root, atom(c, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 4 * 64);
    const std::vector<quint32> desktop = cardinals(c, root, atom(c, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 1);
    // With no current desktop published, the first one is taken.
    const size_t index = desktop.empty() ? 0 : size_t(desktop.front());
    // Desktop 2 needs a list of at least 12 values, and its rectangle is values 8 to 11. A shorter
    // list gives no work area instead of a read past its end.
    if (area.size() < 4 * (index + 1)) return std::nullopt;
    const quint32* a = area.data() + 4 * index;
    return QRect(int(a[0]), int(a[1]), int(a[2]), int(a[3]));
}

// Finds how far down the other clients reserve the top of this screen: the deepest strut wins, and
// struts are not added up. Each client costs one or two round trips, so this suits an occasional
// placement, not a repaint.
DesktopReservations readReservations(const QRect& screen, quint64 ownWindow) {
    DesktopReservations result;
    xcb_connection_t* c = connection();
    if (!c) return result;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_WINDOW_NONE) return result;

    result.workArea = readWorkArea();

    const xcb_atom_t partialAtom = atom(c, "_NET_WM_STRUT_PARTIAL");
    const xcb_atom_t strutAtom = atom(c, "_NET_WM_STRUT");
    for (const quint32 client : cardinals(c, root, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096)) {
        // The strip's own strut would otherwise count as another panel's, and the strip would seem
        // to have to stand below itself.
        if (quint64(client) == ownWindow) continue;
        int top = 0;
        int startX = 0;
        int endX = 0;
        // The form with a span wins when a client sets both. The short form has no span, so it is
        // taken to cover the full width of the screen.
        if (const auto partial = cardinals(c, client, partialAtom, XCB_ATOM_CARDINAL, 12); partial.size() >= 12) {
            top = int(partial[2]);
            startX = int(partial[8]);
            endX = int(partial[9]);
        } else if (const auto plain = cardinals(c, client, strutAtom, XCB_ATOM_CARDINAL, 4); plain.size() >= 4) {
            top = int(plain[2]);
            startX = screen.left();
            endX = screen.right();
        }
        // Both ends are inclusive, as QRect's right() is. A panel over 0 to 1919 does not meet a
        // monitor starting at x 1920, and a strut no deeper than the monitor's top does not reach
        // into it.
        const bool meetsScreen = top > screen.top() && startX <= screen.right() && endX >= screen.left();
        if (meetsScreen) result.othersTop = std::max(result.othersTop, top);
    }
    return result;
}

RootPropertyWatch::RootPropertyWatch(const std::vector<const char*>& names, std::function<void()> changed)
    : changed_(std::move(changed)) {
    xcb_connection_t* c = connection();
    // With no connection the atom list stays empty, which the event filter also tests first.
    if (!c) return;
    root_ = rootWindow(c);
    for (const char* name : names) atoms_.push_back(atom(c, name));
    // Ask for property changes of the root window, keeping whatever Qt already selected.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, root_);
    if (xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, cookie, nullptr)) {
        // Writing the mask replaces this connection's whole selection on the window, and the
        // connection is shared with Qt: the new bit alone would cut off the root window events Qt
        // relies on.
        const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        std::free(reply);
    }
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

RootPropertyWatch::~RootPropertyWatch() {
    // Removing a filter that was never installed does nothing, so the constructor's early return
    // needs no flag.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool RootPropertyWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (atoms_.empty() || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != root_) return false;
    // The callback runs inside the filter, before Qt has handled the event.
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
    windowType_ = atom(c, "_NET_WM_WINDOW_TYPE");
    dock_ = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // Needs the root window and the atoms set above. It runs once now because an event comes only
    // with the next change of the client list.
    followClients();
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

ClientStrutWatch::~ClientStrutWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

namespace {

// Whether a reply holds a property of the given type with at least `count` values.
bool propertyHolds(xcb_get_property_reply_t* reply, xcb_atom_t type, int count) {
    // Accepts a null reply, which is what a window that has gone gives, and answers false for it.
    return reply && reply->format == 32 && reply->type == type && xcb_get_property_value_length(reply) / 4 >= count;
}

bool typeListsAtom(xcb_get_property_reply_t* reply, xcb_atom_t wanted) {
    if (!propertyHolds(reply, XCB_ATOM_ATOM, 1)) return false;
    const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / 4;
    return std::find(data, data + count, wanted) != data + count;
}

bool windowListHas(const std::vector<quint32>& list, quint32 value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Sets or clears the property-change event in this connection's mask on `window`; a
// window gone meanwhile gives an error that is dropped, not reported.
void selectPropertyChanges(xcb_connection_t* c, xcb_window_t window, uint32_t currentMask, bool on) {
    const uint32_t mask = on ? (currentMask | XCB_EVENT_MASK_PROPERTY_CHANGE)
                             : (currentMask & ~uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE));
    // The checked form ties an error to this cookie, so it can be dropped. Unchecked, it would
    // land in the event queue that Qt reads.
    const xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_discard_reply(c, cookie.sequence);
}

}  // namespace

// Rebuilds two lists. clients_ holds the windows whose strut changes are reported; added_ holds
// those among them where this class itself switched the property event on, and only for these may
// it be switched off again. A window where the event was already selected is followed but stays
// out of added_.
void ClientStrutWatch::followClients() {
    xcb_connection_t* c = connection();
    if (!c || root_ == XCB_WINDOW_NONE) return;
    // Asked again on each pass, so the answer may change during the watch's life.
    const quint64 own = ownWindow_ ? ownWindow_() : 0;
    std::vector<quint32> listed = cardinals(c, root_, clientList_, XCB_ATOM_WINDOW, 4096);
    // If the strip's own window were followed, each strut it writes would come back as a change.
    listed.erase(std::remove(listed.begin(), listed.end(), quint32(own)), listed.end());

    // Which listed clients can reserve space: all questions go out before the first
    // answer is read, so a long client list costs one round trip, not one per window.
    struct Asked {
        xcb_get_property_cookie_t type, partial, strut;
    };
    std::vector<Asked> asked;
    asked.reserve(listed.size());
    for (const quint32 client : listed) {
        asked.push_back({xcb_get_property(c, 0, client, windowType_, XCB_ATOM_ATOM, 0, 16),
                         xcb_get_property(c, 0, client, partial_, XCB_ATOM_CARDINAL, 0, 12),
                         xcb_get_property(c, 0, client, strut_, XCB_ATOM_CARDINAL, 0, 4)});
    }
    std::vector<quint32> follow;
    for (size_t index = 0; index < listed.size(); ++index) {
        // A window that closed after the list was read gives null replies; the tests take these as
        // a no, and free() accepts null.
        xcb_get_property_reply_t* type = xcb_get_property_reply(c, asked[index].type, nullptr);
        xcb_get_property_reply_t* partial = xcb_get_property_reply(c, asked[index].partial, nullptr);
        xcb_get_property_reply_t* strut = xcb_get_property_reply(c, asked[index].strut, nullptr);
        // A dock is followed even before it has a strut, since it may set one later.
        if (typeListsAtom(type, dock_) || propertyHolds(partial, XCB_ATOM_CARDINAL, 12) ||
            propertyHolds(strut, XCB_ATOM_CARDINAL, 4)) {
            follow.push_back(listed[index]);
        }
        std::free(type);
        std::free(partial);
        std::free(strut);
    }

    // Start on the new ones; stop on listed windows that can no longer reserve space
    // (a window that left the list is gone or no concern of ours).
    std::vector<quint32> changing;
    // With clients_ 5 and 6, added_ 5, and now 6 and 7 to follow while 5 is still listed, the
    // changing windows are 7 (switch on) and 5 (switch off); 6 is left alone.
    for (const quint32 client : follow) {
        if (!windowListHas(clients_, client)) changing.push_back(client);
    }
    for (const quint32 client : added_) {
        if (!windowListHas(follow, client) && windowListHas(listed, client)) changing.push_back(client);
    }
    std::vector<xcb_get_window_attributes_cookie_t> masks;
    masks.reserve(changing.size());
    for (const quint32 client : changing) masks.push_back(xcb_get_window_attributes(c, client));
    std::vector<quint32> added;
    // Carries over the windows that are still followed. The others drop out here, whether their
    // event is switched off below or they have left the list.
    for (const quint32 client : added_) {
        if (windowListHas(follow, client)) added.push_back(client);
    }
    for (size_t index = 0; index < changing.size(); ++index) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(c, masks[index], &error);
        std::free(error);
        if (!reply) continue;  // gone already
        const quint32 client = changing[index];
        // This is the mask of this connection alone, so it shows what Qt or an earlier pass
        // selected, not what other programs did.
        const uint32_t mask = reply->your_event_mask;
        std::free(reply);
        if (windowListHas(follow, client)) {
            // Our own windows keep the events Qt asked for; the mask is only ever added to.
            if (mask & XCB_EVENT_MASK_PROPERTY_CHANGE) continue;
            selectPropertyChanges(c, client, mask, true);
            added.push_back(client);
        } else {
            selectPropertyChanges(c, client, mask, false);
        }
    }
    xcb_flush(c);
    clients_ = std::move(follow);
    added_ = std::move(added);
}

bool ClientStrutWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (root_ == 0 || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window == root_) {
        // A new client list only renews the set of followed windows; changed_ is not called for
        // it.
        if (notify->atom == clientList_) followClients();
        return false;
    }
    // Qt's own windows send property events over this connection too, the strip's included, so the
    // window has to be one of the followed ones.
    if ((notify->atom == partial_ || notify->atom == strut_) && windowListHas(clients_, notify->window) && changed_) {
        changed_();
    }
    return false;
}

// Marks the window as a dock on all desktops, above others and absent from taskbar and pager. The
// state is written straight into the property, which window managers read as a window is mapped; a
// mapped window has to ask for state changes by message instead, so this belongs before mapping.
void writeDockHints(QWidget* window, const TopStrut& strut) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    // winId() creates the native window if there is none yet, so the hints can be written before
    // the first show.
    const auto id = xcb_window_t(window->winId());

    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    putStrut(c, id, strut);
    // This value stands for all desktops in the window manager hints standard.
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
    for (const char* name : {"_NET_WM_STATE_STICKY", "_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                             "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t wanted = atom(c, name);
        // Only missing atoms are appended, so a repeated call does not make the list grow.
        if (std::find(states.begin(), states.end(), wanted) == states.end()) states.push_back(wanted);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stateAtom, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());

    // The protocols Qt offers, less the one that would make the strip take the keyboard.
    const xcb_atom_t protocolsAtom = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t takeFocus = atom(c, "WM_TAKE_FOCUS");
    std::vector<xcb_atom_t> protocols;
    const xcb_get_property_cookie_t asked = xcb_get_property(c, 0, id, protocolsAtom, XCB_ATOM_ATOM, 0, 32);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, asked, nullptr)) {
        if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            protocols.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
    }
    // The property is rewritten only when the atom was in it; the other protocols, such as the
    // close request, keep their places.
    if (std::find(protocols.begin(), protocols.end(), takeFocus) != protocols.end()) {
        protocols.erase(std::remove(protocols.begin(), protocols.end(), takeFocus), protocols.end());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, protocolsAtom, XCB_ATOM_ATOM, 32, uint32_t(protocols.size()),
                            protocols.data());
    }
    xcb_flush(c);
}

// Gives `none` without a connection or a living window manager, `honoured` when the manager lists
// both struts and the work area as supported, and `ignored` when one is living but lacks either.
DockSupport windowManagerDockSupport() {
    xcb_connection_t* c = connection();
    if (!c) return DockSupport::none;
    const xcb_window_t root = rootWindow(c);
    if (root == XCB_WINDOW_NONE) return DockSupport::none;
    // A window manager names a window of its own on the root window, and that window
    // names itself; a name left behind by one that has ended points nowhere.
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<quint32> named = cardinals(c, root, check, XCB_ATOM_WINDOW, 1);
    if (named.empty()) return DockSupport::none;
    xcb_generic_error_t* error = nullptr;  // a window that is gone: no error for Qt to report
    xcb_get_property_reply_t* own = xcb_get_property_reply(
        c, xcb_get_property(c, 0, named.front(), check, XCB_ATOM_WINDOW, 0, 1), &error);
    std::free(error);
    // An id can be given to a new window after its owner has ended, so it is not enough that the
    // window exists: it must carry the property and name itself.
    const bool alive = own && own->format == 32 && own->type == XCB_ATOM_WINDOW &&
                       xcb_get_property_value_length(own) == 4 &&
                       *static_cast<const quint32*>(xcb_get_property_value(own)) == named.front();
    std::free(own);
    if (!alive) return DockSupport::none;
    const std::vector<quint32> supported = cardinals(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    const auto lists = [&](const char* name) {
        return std::find(supported.begin(), supported.end(), atom(c, name)) != supported.end();
    };
    const bool struts = lists("_NET_WM_STRUT_PARTIAL") || lists("_NET_WM_STRUT");
    // Struts alone do not suffice: a manager that takes them but publishes no work area counts as
    // `ignored`.
    return struts && lists("_NET_WORKAREA") ? DockSupport::honoured : DockSupport::ignored;
}

void writeStrut(QWidget* window, const TopStrut& strut) {
    xcb_connection_t* c = connection();
    // Asking for winId() would create the native window, so a widget that has none yet is left
    // alone; writeDockHints gives it its first strut.
    if (!c || !window || !window->testAttribute(Qt::WA_WState_Created)) return;
    putStrut(c, xcb_window_t(window->winId()), strut);
    xcb_flush(c);
}

// Selects no events itself. It relies on property changes of the root window being selected on
// this shared connection, as RootPropertyWatch does.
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
    // The event says that the property was written, not that its value differs, so the callback
    // can run with the desktop unchanged.
    if (notify->window == root_ && notify->atom == atom_ && changed_) changed_();
    return false;
}

}  // namespace quillon::strip
