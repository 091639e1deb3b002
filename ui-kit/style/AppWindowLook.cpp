/*
 * Colours a dialog or menu at once and again at each `StyleSettings::changed`. The window is the
 * context object of its connection, so the connection ends with it and the captured pointer is not
 * used afterwards.
 */
#include "ui-kit/style/AppWindowLook.h"

#include <QMenu>
#include <QWidget>

#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon::AppWindowLook {

namespace {

// Submenus are looked up afresh on each call, so one added later gets its colours at the next
// change.
void paintMenu(QMenu& menu, ColorScheme scheme) {
    PanelMenuStyle::install(menu, scheme);
    // Submenus are windows of their own: each takes the colours itself.
    for (QMenu* submenu : menu.findChildren<QMenu*>()) PanelMenuStyle::install(*submenu, scheme);
}

}  // namespace

void followInDialog(QWidget& dialog) {
    settingsStyle::applyPalette(dialog);
    QObject::connect(&StyleSettings::shared(), &StyleSettings::changed, &dialog,
                     [target = &dialog] { settingsStyle::applyPalette(*target); });
}

void followInMenu(QMenu& menu, StyleSettings& style) {
    paintMenu(menu, style.colorScheme());
    QObject::connect(&style, &StyleSettings::changed, &menu,
                     [target = &menu, source = &style] { paintMenu(*target, source->colorScheme()); });
}

}  // namespace quillon::AppWindowLook
