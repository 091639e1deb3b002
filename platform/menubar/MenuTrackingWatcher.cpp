/*
 * Keeps the set of open menus from the Show and Hide events that pass through the application, and
 * signals only when that set stops or starts being empty. The events are watched, not consumed.
 */
#include "platform/menubar/MenuTrackingWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace quillon {

MenuTrackingWatcher::MenuTrackingWatcher(QObject* parent) : QObject(parent) {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

MenuTrackingWatcher::~MenuTrackingWatcher() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool MenuTrackingWatcher::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    if (!qobject_cast<QMenu*>(watched)) return false;
    if (type == QEvent::Show) {
        if (open_.contains(watched)) return false;
        // Read before the insert: a submenu opening while its parent is open finds tracking on and
        // emits no second began().
        const bool wasTracking = isTracking();
        open_.insert(watched);
        // A menu deleted while open closes too.
        connect(watched, &QObject::destroyed, this, [this](QObject* menu) {
            if (open_.contains(menu)) closed(menu);
        });
        if (!wasTracking) emit began();
    } else if (open_.contains(watched)) {
        closed(watched);
    }
    return false;
}

void MenuTrackingWatcher::closed(QObject* menu) {
    open_.remove(menu);
    // Dropped on each close, or a menu shown again would gather one more connection every time.
    disconnect(menu, &QObject::destroyed, this, nullptr);
    if (open_.isEmpty()) emit ended();
}

}  // namespace quillon
