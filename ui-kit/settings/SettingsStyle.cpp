#include "ui-kit/settings/SettingsStyle.h"

#include <QApplication>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include "ui-kit/style/Contrast.h"
#include "ui-kit/style/StyleSettings.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon::settingsStyle {

namespace {

bool dark() { return StyleSettings::shared().colorScheme() == ColorScheme::dark; }
const SystemColors& colors() { return SystemColors::of(StyleSettings::shared().colorScheme()); }
// White words on the selection at 4.5:1 as drawn, with room for their antialiased
// strokes and for the light focus frame the style lays over the selected row while the
// sidebar has the keyboard focus (it lifts the highlight and dims the words): the titles
// then read about 5:1, as the row menus' words do.
constexpr double kSelectionRatio = 6.2;

}  // namespace

QFont font(int pixelSize, QFont::Weight weight) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor ink() { return colors().label; }
QColor secondary() { return colors().secondaryLabel; }
QColor separator() { return colors().separator; }
QColor groupFill() { return dark() ? QColor(255, 255, 255, 13) : QColor(0, 0, 0, 10); }
QColor background() { return dark() ? QColor(30, 30, 30) : QColor(255, 255, 255); }
QColor sidebarBackground() { return dark() ? QColor(40, 40, 42) : QColor(242, 242, 245); }
QColor accent() { return colors().blue; }
QColor orange() { return colors().orange; }
QColor red() { return colors().red; }
QColor selectionFill() { return legibleInk(accent(), Qt::white, kSelectionRatio); }

void applyPalette(QWidget& window) {
    // Built from the application's palette, not the window's current one, so that
    // leaving the dark appearance takes every dark role away again.
    QPalette palette = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, background());
        palette.setColor(group, QPalette::Base, background());
        palette.setColor(group, QPalette::PlaceholderText, colors().tertiaryLabel);
        if (dark()) {
            palette.setColor(group, QPalette::Button, QColor(60, 60, 62));
            palette.setColor(group, QPalette::AlternateBase, QColor(45, 45, 47));
            palette.setColor(group, QPalette::Light, QColor(80, 80, 82));
            palette.setColor(group, QPalette::Midlight, QColor(70, 70, 72));
            palette.setColor(group, QPalette::Mid, QColor(50, 50, 52));
            palette.setColor(group, QPalette::Dark, QColor(20, 20, 22));
            palette.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
        }
    }
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(group, role, ink());
        // A selection (the sidebar's current page) in the accent, deep enough for white words.
        palette.setColor(group, QPalette::Highlight, selectionFill());
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // Disabled controls draw their text (and a switch its fill) in the disabled colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colors().disabledControlText);
    window.setPalette(palette);
}

QPushButton* actionButton(const QString& title) {
    auto* button = new QPushButton(title);
    button->setFont(font(13));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setAutoDefault(false);
    return button;
}

}  // namespace quillon::settingsStyle
