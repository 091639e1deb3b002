/*
 * Supplies the fonts, colours and palette of the settings window. Each colour is looked up on call
 * from the shared style's current scheme and none is cached here, so a widget keeps the colour it
 * was given until someone asks again and sets it anew.
 */
#include "windows/settings/SettingsStyle.h"

#include <QPalette>
#include <QWidget>

#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon::settingsStyle {

namespace {

bool dark() { return StyleSettings::shared().colorScheme() == ColorScheme::dark; }
const SystemColors& colors() { return SystemColors::of(StyleSettings::shared().colorScheme()); }

}  // namespace

QFont font(int pixelSize, QFont::Weight weight) {
    QFont font;
    // The size is in pixels, not points, and must be above zero, as Qt ignores other values.
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor ink() { return colors().label; }
QColor secondary() { return colors().secondaryLabel; }
QColor separator() { return colors().separator; }
// Translucent, so the tone depends on what lies beneath: alpha 13 of 255 is about 5% white, and 10
// of 255 about 4% black.
QColor groupFill() { return dark() ? QColor(255, 255, 255, 13) : QColor(0, 0, 0, 10); }
QColor background() { return dark() ? QColor(30, 30, 30) : QColor(255, 255, 255); }
QColor sidebarBackground() { return dark() ? QColor(40, 40, 42) : QColor(242, 242, 245); }
QColor accent() { return colors().blue; }
QColor orange() { return colors().orange; }
QColor red() { return colors().red; }

void applyPalette(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background());
    palette.setColor(QPalette::Base, background());
    palette.setColor(QPalette::WindowText, ink());
    palette.setColor(QPalette::Text, ink());
    palette.setColor(QPalette::ButtonText, ink());
    if (dark()) {
        palette.setColor(QPalette::Button, QColor(60, 60, 62));
        palette.setColor(QPalette::AlternateBase, QColor(45, 45, 47));
    }
    window.setPalette(palette);
}

}  // namespace quillon::settingsStyle
