#include "platform/session/desktop/OwnDeactivation.h"

#include <QGuiApplication>

namespace quillon {

OwnDeactivation::OwnDeactivation(QObject* parent) : QObject(parent) {
    if (!qGuiApp) return;
    lastFocusWindow_ = QGuiApplication::focusWindow();
    hadFocus_ = !lastFocusWindow_.isNull();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (!window) return;
        lastFocusWindow_ = window;
        hadFocus_ = true;
    });
}

bool OwnDeactivation::isNow() const {
    // A focused window that was destroyed was closed as well.
    return hadFocus_ && (!lastFocusWindow_ || !lastFocusWindow_->isVisible());
}

}  // namespace quillon
