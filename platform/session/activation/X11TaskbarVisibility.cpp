#include "platform/session/activation/TaskbarVisibility.h"

#include "platform/session/x11/X11Session.h"

namespace quillon {

namespace x11 = session::x11;

void X11TaskbarVisibility::setShownInTaskbar(QWindow* window, bool shown) {
    if (!window || !x11::connection()) return;
    const auto id = x11::WindowId(window->winId());
    const x11::Atom state = x11::atom("_NET_WM_STATE");
    const x11::Atom skipTaskbar = x11::atom("_NET_WM_STATE_SKIP_TASKBAR");
    const x11::Atom skipPager = x11::atom("_NET_WM_STATE_SKIP_PAGER");
    if (!id || !state || !skipTaskbar || !skipPager) return;

    // A mapped window's state belongs to the window manager: ask it. Before the
    // window is mapped (or with no window manager at all) the property is ours to
    // write; Qt merges what it finds there when it maps the window.
    if (x11::isMapped(id) && x11::hasEwmhWindowManager(x11::rootOf(id))) {
        x11::requestNetWmState(id, !shown, skipTaskbar, skipPager);
        x11::flush();
        return;
    }
    QList<x11::Atom> atoms = x11::atomListProperty(id, state);
    const QList<x11::Atom> before = atoms;
    for (const x11::Atom atom : {skipTaskbar, skipPager}) {
        if (shown) {
            atoms.removeAll(atom);
        } else if (!atoms.contains(atom)) {
            atoms.append(atom);
        }
    }
    if (atoms == before) return;
    x11::setAtomListProperty(id, state, atoms);
    x11::flush();
}

}  // namespace quillon
