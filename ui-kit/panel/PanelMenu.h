#pragma once
// Runs a menu opened from inside a panel as a window the panel owns. A menu is a
// separate top-level popup; without an owner the shell would take a click on one
// of its entries for a click outside the panel and close the panel under it. Being a
// window of its own, a menu is also out of reach of the panel's change of appearance
// or language: `follow` fills it again in the panel's new look while it is open.
#include <QPoint>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quillon {
struct PanelEnvironment;
}

namespace quillon::PanelMenu {

// Makes `menu` a transient child of `owner`'s window (the panel), then shows it at
// `globalPosition` and waits for the choice, as QMenu::exec does.
QAction* exec(QMenu& menu, const QWidget& owner, const QPoint& globalPosition);

// Only the ownership step, for a caller that shows the menu itself.
void attach(QMenu& menu, const QWidget& owner);

// Gives `menu` the colours of the panel `owner` sits in and fills it with `fill`, now
// and, emptied first, again after each change of that panel's appearance or language
// (on the next turn of the event loop) for as long as the menu and the panel live, so
// that an open menu's colours, icons and titles follow the panel's. Outside any panel
// it follows the shared style settings while `owner` lives. `fill` is handed the
// panel's environment of the moment and must hold what it needs by value: a panel may
// remake the owner in its new look while the menu is open. An entry it makes stands for
// its command through its data or its own connections (with the menu as their context),
// as the entries of an earlier filling are gone.
void follow(QMenu& menu, const QWidget& owner, std::function<void(QMenu&, const PanelEnvironment&)> fill);

}  // namespace quillon::PanelMenu
