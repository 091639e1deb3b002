#pragma once
// The wrapper of every module panel's view. It hands the panel theme, colour
// scheme and language of the style settings down to the view (through
// PanelEnvironment, a palette resolved for the scheme and a change event) and,
// when any of them changes while the panel is shown, repaints the panel at once,
// in the same turn of the event loop.
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon {

class PanelHost : public QWidget {
    Q_OBJECT
public:
    // Takes `content` as its child, filling the host.
    PanelHost(StyleSettings& settings, QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    const PanelEnvironment& environment() const { return environment_; }

    // The widget palette of a scheme: text in ink, windows in the surface grey,
    // highlights in blue.
    static QPalette paletteFor(ColorScheme scheme);

signals:
    void environmentChanged();

private:
    void apply();

    QPointer<StyleSettings> settings_;
    QWidget* content_;
    PanelEnvironment environment_;
};

}  // namespace quillon
