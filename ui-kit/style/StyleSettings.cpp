/*
 * Holds the style choices and emits `changed` when one of them alters what is drawn. Setters store
 * the new value before calling `changeIf`, because receivers may run inside the emit and read the
 * settings back. The colour scheme is not stored but resolved on each call.
 */
#include "ui-kit/style/StyleSettings.h"

#include <QThread>

namespace quillon {

ColorScheme resolveColorScheme(AppAppearance appearance, bool desktopPrefersDark) {
    switch (appearance) {
    case AppAppearance::light: return ColorScheme::light;
    case AppAppearance::dark: return ColorScheme::dark;
    case AppAppearance::system: break;
    }
    return desktopPrefersDark ? ColorScheme::dark : ColorScheme::light;
}

StyleSettings::StyleSettings(QObject* parent) : QObject(parent) {}

StyleSettings& StyleSettings::shared() {
    // Allocated once and not deleted, so it outlasts static destruction at exit.
    static StyleSettings* instance = new StyleSettings();
    return *instance;
}

ColorScheme StyleSettings::colorScheme() const {
    return resolveColorScheme(appearance_, desktop_ && desktop_->prefersDark());
}

void StyleSettings::setPanelTheme(PanelTheme theme) {
    const bool differs = theme != theme_;
    theme_ = theme;
    changeIf(differs);
}

// Compares schemes, not settings: going from light to system on a light desktop emits nothing.
void StyleSettings::setAppearance(AppAppearance appearance) {
    const ColorScheme before = colorScheme();
    appearance_ = appearance;
    changeIf(colorScheme() != before);
}

void StyleSettings::setEnglish(bool english) {
    const bool differs = english != english_;
    english_ = english;
    changeIf(differs);
}

void StyleSettings::setDesktopAppearance(DesktopAppearance* desktop) {
    const ColorScheme before = colorScheme();
    // Without this the previous desktop would go on triggering `changed`. On the first call the
    // connection is empty and nothing happens.
    disconnect(desktopConnection_);
    desktop_ = desktop;
    if (desktop) {
        // Under a fixed light or dark setting the desktop's preference has no effect on the
        // scheme, so its signal is dropped.
        desktopConnection_ = connect(desktop, &DesktopAppearance::changed, this, [this] {
            if (appearance_ == AppAppearance::system) emit changed();
        });
    }
    changeIf(colorScheme() != before);
}

void StyleSettings::changeIf(bool differs) {
    // Panels repaint synchronously from `changed`: only the GUI thread may change the style.
    Q_ASSERT(QThread::currentThread() == thread());
    if (differs) emit changed();
}

}  // namespace quillon
