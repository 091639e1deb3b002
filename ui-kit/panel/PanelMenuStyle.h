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
// style (owned by the menu) that draws marked entries in the scheme's red. Icons of
// its entries are to be tinted with the same scheme's ink.
void install(QMenu& menu, ColorScheme scheme);
// Marks an entry as destructive.
void markDestructive(QAction& action, bool destructive = true);
bool isDestructive(const QAction& action);

}  // namespace quillon::PanelMenuStyle
