/*
 * Follows one root window property and calls back when its number changes. The constructor
 * subscribes to each root and stores a starting value; the native event filter then reads the
 * property again at each notice and compares. The destructor removes the filter only if watching_
 * says it was installed.
 */
#include "platform/session/desktop/X11CurrentDesktopWatch.h"

#include <QCoreApplication>
#include <xcb/xcb.h>

#include "platform/session/x11/X11Session.h"

namespace quillon {

namespace {

// Desktop numbers are never negative, which leaves -1 free to mean that the property could not be
// read.
std::int64_t readDesktop(std::uint32_t root, std::uint32_t property) {
    const auto value = session::x11::cardinalProperty(root, property);
    return value ? std::int64_t(*value) : -1;
}

}  // namespace

X11CurrentDesktopWatch::X11CurrentDesktopWatch(std::function<void()> switched) : switched_(std::move(switched)) {
    if (!session::x11::connection()) return;
    currentDesktopAtom_ = session::x11::atom("_NET_CURRENT_DESKTOP");
    if (!currentDesktopAtom_) return;
    for (const auto root : session::x11::roots()) {
        // Subscribing before reading leaves no gap: a switch between the two steps still produces
        // an event.
        session::x11::selectPropertyChanges(root);
        lastDesktop_.insert(root, readDesktop(root, currentDesktopAtom_));
    }
    session::x11::flush();
    QCoreApplication::instance()->installNativeEventFilter(this);
    watching_ = true;
}

X11CurrentDesktopWatch::~X11CurrentDesktopWatch() {
    if (watching_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11CurrentDesktopWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it lets both kinds match.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->atom != currentDesktopAtom_) return false;
    const auto last = lastDesktop_.find(notify->window);
    // Only windows stored by the constructor, the roots, have an entry here.
    if (last == lastDesktop_.end()) return false;

    const std::int64_t before = *last;
    // The notice carries no value, so the property is read again. Going from 0 to 1 calls back; 1
    // to 1, -1 to 0 and 1 to -1 only update the stored number.
    const std::int64_t now = readDesktop(notify->window, currentDesktopAtom_);
    *last = now;
    // A window manager starting or leaving sets or removes the property: no switch.
    if (before >= 0 && now >= 0 && now != before) switched_();
    return false;  // Qt may want the event too
}

}  // namespace quillon
