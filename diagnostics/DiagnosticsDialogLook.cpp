/*
 * Applies the settings palette at once and again on each style change.
 */
#include "diagnostics/DiagnosticsDialogLook.h"

#include <QWidget>

#include "ui-kit/settings/SettingsStyle.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

void followAppAppearance(QWidget& dialog) {
    settingsStyle::applyPalette(dialog);
    // With the dialog as context, destroying it ends the connection, so `target` cannot dangle.
    QObject::connect(&StyleSettings::shared(), &StyleSettings::changed, &dialog,
                     [target = &dialog] { settingsStyle::applyPalette(*target); });
}

}  // namespace quillon
