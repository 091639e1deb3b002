/*
 * Gathers evidence about focus as it happens and weighs it when asked. The focus signal records
 * the last of our windows with the keyboard, the application-wide event filter notes windows shown
 * or hidden since, and isNow adds a fresh reading of the active window before passing it all to
 * isOwn. The object must exist before the deactivation it judges, because earlier events cannot be
 * recovered.
 */
#include "platform/session/desktop/OwnDeactivation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include "platform/session/x11/X11Session.h"

namespace quillon {

// A closed focus window outweighs another program being active, but a mere show or hide does not:
// hadFocus with `another` and ownWindowCameOrWent gives false.
bool OwnDeactivation::isOwn(const Facts& facts) {
    if (facts.active == ActiveWindow::ours) return true;
    if (!facts.hadFocus) return false;
    if (facts.focusWindowGone) return true;
    const bool noneActive = facts.active == ActiveWindow::none || facts.active == ActiveWindow::unknown;
    return noneActive && facts.ownWindowCameOrWent;
}

OwnDeactivation::OwnDeactivation(QObject* parent) : QObject(parent) {
    if (!qGuiApp) return;
    lastFocusWindow_ = QGuiApplication::focusWindow();
    hadFocus_ = !lastFocusWindow_.isNull();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // Null means the focus was lost; storing it would erase the very window isNow has to look
        // at.
        if (!window) return;
        lastFocusWindow_ = window;
        hadFocus_ = true;
        // Shows and hides count only from the latest focus onwards.
        ownWindowCameOrWent_ = false;
    });
    qGuiApp->installEventFilter(this);
}

OwnDeactivation::~OwnDeactivation() {
    if (qGuiApp) qGuiApp->removeEventFilter(this);
}

bool OwnDeactivation::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWindowType()) return false;
    const auto* window = static_cast<QWindow*>(watched);
    // A tooltip or a window that never takes the keyboard cannot have taken it away.
    const Qt::WindowFlags flags = window->flags();
    if (window->type() == Qt::ToolTip || flags.testFlag(Qt::WindowDoesNotAcceptFocus) ||
        flags.testFlag(Qt::WindowTransparentForInput)) {
        return false;
    }
    // Only noted, never consumed: the filter returns false so that the window still gets its
    // event.
    ownWindowCameOrWent_ = true;
    return false;
}

OwnDeactivation::ActiveWindow OwnDeactivation::activeWindow() {
    ActiveWindow result = ActiveWindow::unknown;
    for (const session::x11::WindowId root : session::x11::roots()) {
        const std::optional<session::x11::WindowId> active = session::x11::activeWindow(root);
        if (!active) continue;
        if (!*active) {
            // Over several roots, `ours` beats `another`, which beats `none`, which beats
            // `unknown`. An empty root therefore must not overwrite an `another` found earlier.
            if (result == ActiveWindow::unknown) result = ActiveWindow::none;
            continue;
        }
        if (session::x11::isOwnWindow(*active)) return ActiveWindow::ours;
        result = ActiveWindow::another;
    }
    return result;
}

bool OwnDeactivation::isNow() const {
    Facts facts;
    // A null lastFocusWindow_ alone could mean destroyed or never set; hadFocus_ tells the two
    // apart.
    facts.hadFocus = hadFocus_;
    // A focused window that was destroyed was closed as well.
    facts.focusWindowGone = hadFocus_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
    facts.ownWindowCameOrWent = ownWindowCameOrWent_;
    facts.active = activeWindow();
    return isOwn(facts);
}

}  // namespace quillon
