#pragma once
// Menus of the panels whose destructive entries are drawn in red: a menu cannot
// colour one item's text by itself, so a style keyed on the entries' marker does it.
#include <QColor>

class QAction;
class QMenu;

namespace quillon::PanelMenuStyle {

// Gives `menu` a style (owned by the menu) that draws marked entries in `red`.
void install(QMenu& menu, const QColor& red);
// Marks an entry as destructive.
void markDestructive(QAction& action, bool destructive = true);
bool isDestructive(const QAction& action);

}  // namespace quillon::PanelMenuStyle
