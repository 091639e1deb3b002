#include "PanelMenu.h"

#include <QMenu>
#include <QWidget>
#include <QWindow>

namespace quillon::PanelMenu {

void attach(QMenu& menu, const QWidget& owner) {
    QWindow* panel = owner.window()->windowHandle();
    if (!panel) return;
    // The native window must exist before it can be given a transient parent.
    menu.winId();
    if (QWindow* handle = menu.windowHandle()) handle->setTransientParent(panel);
}

QAction* exec(QMenu& menu, const QWidget& owner, const QPoint& globalPosition) {
    attach(menu, owner);
    return menu.exec(globalPosition);
}

}  // namespace quillon::PanelMenu
