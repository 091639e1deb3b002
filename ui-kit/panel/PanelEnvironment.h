#pragma once
// What a panel's widgets draw with, handed down from the nearest PanelHost: the
// panel theme, the colour scheme and the interface language. A widget outside any
// PanelHost gets the simple theme and the shared settings' scheme and language.
#include <QEvent>

#include "preferences/SettingEnums.h"
#include "ui-kit/style/ColorScheme.h"
#include "ui-kit/style/VisualStyle.h"

class QWidget;

namespace quillon {

struct PanelEnvironment {
    PanelTheme theme = PanelTheme::simple;
    ColorScheme scheme = ColorScheme::light;
    bool english = false;

    const VisualPalette& colors() const { return VisualStyle::palette(scheme); }
    bool operator==(const PanelEnvironment&) const = default;

    static PanelEnvironment of(const QWidget* widget);
};

// Sent synchronously to a PanelHost and every widget inside it after the host's
// environment (and palette) changed; widgets that cache looks refresh on it.
class PanelEnvironmentChangeEvent : public QEvent {
public:
    PanelEnvironmentChangeEvent() : QEvent(type()) {}
    static QEvent::Type type();
};

}  // namespace quillon
