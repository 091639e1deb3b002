/*
 * Wraps the X11 requests the session code needs, on the xcb connection that Qt already holds.
 * connection() is the single way to it; away from X11 it is null, and then readers return an empty
 * result and writers do nothing. Readers wait for the server's reply, while writers only queue
 * their request, so a caller that needs it sent promptly ends with flush(). Window and atom 0
 * stand for "none" throughout.
 */
#include "platform/session/x11/X11Session.h"

#include <QGuiApplication>
#include <QHash>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace quillon::session::x11 {

namespace {

// xcb hands out replies allocated with malloc, so they must be released with free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

// Qt owns the returned connection; callers must not disconnect it.
xcb_connection_t* connection() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The server keeps an atom's number for its whole life, so each name costs one round trip.
// Failures return 0 and are not stored, so a later call asks again. The table has no lock, so
// calls belong on one thread.
Atom atom(const char* name) {
    static QHash<QByteArray, Atom> interned;
    const QByteArray key(name);
    if (const auto found = interned.constFind(key); found != interned.cend()) return *found;
    xcb_connection_t* c = connection();
    if (!c) return 0;
    // The 0 after the connection is only_if_exists: an unknown name is created rather than
    // answered with no atom.
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(key.size()), key.constData()), nullptr));
    if (!reply) return 0;
    interned.insert(key, reply->atom);
    return reply->atom;
}

QList<WindowId> roots() {
    QList<WindowId> result;
    xcb_connection_t* c = connection();
    if (!c) return result;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) result.append(it.data->root);
    return result;
}

WindowId rootOf(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return 0;
    Reply<xcb_query_tree_reply_t> reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return reply ? reply->root : 0;
}

std::optional<std::uint32_t> cardinalProperty(WindowId window, Atom property) {
    xcb_connection_t* c = connection();
    if (!c || !window || !property) return std::nullopt;
    // Offset 0 and length 1 count 32-bit units, so at most four bytes arrive. If the property has
    // another type, the server sends no value, and the length test below turns that into nullopt.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    std::uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

namespace {

std::optional<WindowId> windowProperty(WindowId window, Atom property) {
    xcb_connection_t* c = connection();
    if (!c || !window || !property) return std::nullopt;
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    WindowId value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

}  // namespace

QList<Atom> atomListProperty(WindowId window, Atom property) {
    QList<Atom> atoms;
    xcb_connection_t* c = connection();
    if (!c || !window || !property) return atoms;
    // Reads at most 1024 atoms; later ones are not returned.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr));
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return atoms;
    const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i) atoms.append(values[i]);
    return atoms;
}

void setAtomListProperty(WindowId window, Atom property, const QList<Atom>& atoms) {
    xcb_connection_t* c = connection();
    if (!c || !window || !property) return;
    // An empty list removes the property instead of leaving one with no entries.
    if (atoms.isEmpty()) {
        xcb_delete_property(c, window, property);
        return;
    }
    // With format 32 the count is in atoms, not bytes. The whole old list is replaced, so entries
    // to be kept must be in `atoms`.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());
}

void setUtf8Property(WindowId window, Atom property, const QByteArray& value) {
    xcb_connection_t* c = connection();
    const Atom utf8 = atom("UTF8_STRING");
    if (!c || !window || !property || !utf8) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, utf8, 8, uint32_t(value.size()), value.constData());
}

std::optional<WindowId> activeWindow(WindowId root) {
    return windowProperty(root, atom("_NET_ACTIVE_WINDOW"));
}

// The server gives each client a range of ids: the base is fixed and the mask marks the bits the
// client may choose. With base 0x04000000 and mask 0x001fffff, window 0x04000007 reduces to the
// base and is ours; 0x02600003 reduces to 0x02600000 and is not. No round trip is needed.
bool isOwnWindow(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

bool isMapped(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return false;
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // A mapped window under an unmapped ancestor counts as mapped too, so true does not mean that
    // it can be seen.
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

bool hasEwmhWindowManager(WindowId root) {
    const Atom check = atom("_NET_SUPPORTING_WM_CHECK");
    const auto child = windowProperty(root, check);
    if (!child || !*child) return false;
    // A stale property left by a window manager that is gone points at a window
    // that no longer carries the same property.
    const auto self = windowProperty(*child, check);
    return self && *self == *child;
}

void selectPropertyChanges(WindowId window) {
    xcb_connection_t* c = connection();
    if (!c || !window) return;
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!reply) return;
    // Setting the event mask replaces this client's previous one. Adding the bit to the current
    // mask keeps the events already selected on the window, including those Qt relies on.
    const uint32_t mask = reply->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (mask == reply->your_event_mask) return;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

// Asks the window manager to change the state rather than writing the property. `second` may be 0
// when only one state changes. Nothing reports whether the request was honoured.
void requestNetWmState(WindowId window, bool add, Atom first, Atom second) {
    xcb_connection_t* c = connection();
    const WindowId root = rootOf(window);
    if (!c || !root) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = add ? 1 : 0;  // _NET_WM_STATE_ADD / _NET_WM_STATE_REMOVE
    event.data.data32[1] = first;
    event.data.data32[2] = second;
    event.data.data32[3] = 1;  // source: an ordinary application
    // The message goes to the root with the substructure masks because that is where a window
    // manager listens; `event.window` names the window meant.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

void flush() {
    if (xcb_connection_t* c = connection()) xcb_flush(c);
}

}  // namespace quillon::session::x11
