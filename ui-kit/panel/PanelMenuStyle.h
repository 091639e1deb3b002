#pragma once
// Menus of the panels: drawn in the panel's appearance (a menu is a window of its
// own and would otherwise take the desktop's, so that icons tinted for a dark panel
// vanish on a light menu), their destructive entries in red: a menu cannot colour one
// item's text by itself, so a style keyed on the entries' marker does it.
#include <QColor>

#include "ui-kit/style/ColorScheme.h"

class QAction;
class QMenu;

namespace quillon::PanelMenuStyle {

// Gives `menu` the colours of `scheme` (its surface, ink, selection and line) and a
// style (owned by the menu) that draws marked entries in destructiveInk(scheme). Icons
// of its entries are to be tinted with the same scheme's ink, a destructive entry's
// with destructiveInk.
void install(QMenu& menu, ColorScheme scheme);
// The red of destructive entries: the scheme's red, deepened (Light) or brightened
// (Dark) just enough to read at 4.5:1 on the menu's surface, its hue kept.
QColor destructiveInk(ColorScheme scheme);
// Marks an entry as destructive.
void markDestructive(QAction& action, bool destructive = true);
bool isDestructive(const QAction& action);

}  // namespace quillon::PanelMenuStyle
