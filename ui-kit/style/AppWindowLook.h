#pragma once
// Windows and menus the app opens of its own (dialogs, file choosers, alerts, the app
// item's menu) drawn in the app's appearance rather than the desktop's, and kept in it
// while they are open. Qt gives such a window the desktop's palette (a light dialog or
// menu in the app's Dark), and a palette set on one window never passes to another, so
// each is given its own and given it again at every change of the style settings.
// Main thread only.
class QMenu;
class QWidget;

namespace quillon {

class StyleSettings;

namespace AppWindowLook {

// A dialog or alert: the palette of the settings window in the shared style settings'
// scheme (the settings window and its sheets read the same), now and after each change.
void followInDialog(QWidget& dialog);
// A menu and the submenus it holds: the panels' menu colours in `style`'s scheme, now and
// after each change.
void followInMenu(QMenu& menu, StyleSettings& style);

}  // namespace AppWindowLook
}  // namespace quillon
