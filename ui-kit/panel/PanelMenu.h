#pragma once
// Runs a menu opened from inside a panel as a window the panel owns. A menu is a
// separate top-level popup; without an owner the shell would take a click on one
// of its entries for a click outside the panel and close the panel under it.
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace quillon::PanelMenu {

// Makes `menu` a transient child of `owner`'s window (the panel), then shows it at
// `globalPosition` and waits for the choice, as QMenu::exec does.
QAction* exec(QMenu& menu, const QWidget& owner, const QPoint& globalPosition);

// Only the ownership step, for a caller that shows the menu itself.
void attach(QMenu& menu, const QWidget& owner);

}  // namespace quillon::PanelMenu
