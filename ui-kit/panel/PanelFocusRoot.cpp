/*
 * Finds a panel's keyboard root through a dynamic property on its widgets and moves the focus
 * there when an editor leaves.
 */
#include "ui-kit/panel/PanelFocusRoot.h"

#include <QApplication>

namespace quillon::PanelFocusRoot {

namespace {
constexpr const char* kProperty = "quillonPanelFocusRoot";
}

void mark(QWidget* root) { root->setProperty(kProperty, true); }

QWidget* of(QWidget* widget) {
    // Starts at the parent, so a marked widget is not its own root unless it has no parent and is
    // returned as the window.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->property(kProperty).toBool()) return w;
        if (w->isWindow()) return w;
    }
    return widget ? widget->window() : nullptr;
}

void takeBackFrom(QWidget* leaving) {
    if (!leaving) return;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != leaving && !leaving->isAncestorOf(focus))) return;
    QWidget* root = of(leaving);
    if (!root || root == leaving || !root->isVisible()) return;
    root->setFocus(Qt::OtherFocusReason);
}

}  // namespace quillon::PanelFocusRoot
