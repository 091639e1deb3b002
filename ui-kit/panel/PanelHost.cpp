/*
 * Holds the environment that a panel's widgets look up through their parents, and builds the
 * matching palette. A settings change runs through apply: compare, store, set the palette, send
 * the change to every part, emit the signal, then repaint. The environment must be stored before
 * delivery, because widgets answer the event by reading it back from the host.
 */
#include "ui-kit/panel/PanelHost.h"

#include <QApplication>
#include <QVBoxLayout>

#include "ui-kit/panel/PanelEnvironmentDelivery.h"
#include "ui-kit/panel/PanelSurfaceHosting.h"
#include "ui-kit/style/SystemColors.h"

namespace quillon {

PanelEnvironment PanelEnvironment::of(const QWidget* widget) {
    // parentWidget also crosses window borders, so a popup parented into the panel finds the same
    // host. The nearest host wins when hosts are nested.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = qobject_cast<const PanelHost*>(w)) return host->environment();
    }
    const StyleSettings& shared = StyleSettings::shared();
    return {PanelTheme::simple, shared.colorScheme(), shared.isEnglish()};
}

QEvent::Type PanelEnvironmentChangeEvent::type() {
    // Registered once and kept: each registration returns a new number, so sender and receiver
    // would no longer match.
    static const QEvent::Type value = static_cast<QEvent::Type>(QEvent::registerEventType());
    return value;
}

QPalette PanelHost::paletteFor(ColorScheme scheme) {
    const VisualPalette& colors = VisualStyle::palette(scheme);
    const SystemColors& system = SystemColors::of(scheme);
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, colors.surface);
        palette.setColor(group, QPalette::WindowText, colors.ink);
        // Transparent, so that text fields and lists show the panel's surface behind them.
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::AlternateBase, system.quaternaryFill);
        palette.setColor(group, QPalette::Text, colors.ink);
        palette.setColor(group, QPalette::Button, colors.controlSelection);
        palette.setColor(group, QPalette::ButtonText, colors.ink);
        palette.setColor(group, QPalette::BrightText, colors.red);
        palette.setColor(group, QPalette::Highlight, colors.blue);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::PlaceholderText, system.tertiaryLabel);
        palette.setColor(group, QPalette::ToolTipBase, colors.surface);
        palette.setColor(group, QPalette::ToolTipText, colors.ink);
        palette.setColor(group, QPalette::Link, colors.blue);
    }
    // Only the roles set below follow the scheme when disabled; the others keep the default
    // palette's values.
    palette.setColor(QPalette::Disabled, QPalette::Window, colors.surface);
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::transparent);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, colors.disabled);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, colors.disabled);
    return palette;
}

PanelHost::PanelHost(StyleSettings& settings, QWidget* content, QWidget* parent)
    : QWidget(parent), settings_(&settings), content_(content) {
    // The environment is in place before the content joins, so that it reads it on arrival.
    environment_ = {settings.panelTheme(), settings.colorScheme(), settings.isEnglish()};
    setPalette(paletteFor(environment_.scheme));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding the content to the layout makes it a child of this host, which then deletes it along
    // with itself.
    if (content_) layout->addWidget(content_);
    connect(&settings, &StyleSettings::changed, this, &PanelHost::apply);
}

void PanelHost::apply() {
    if (!settings_) return;
    const PanelEnvironment next{settings_->panelTheme(), settings_->colorScheme(), settings_->isEnglish()};
    // Stops here when a settings change leaves theme, scheme and language as they were, so parts
    // are not rebuilt for nothing.
    if (next == environment_) return;
    environment_ = next;
    setPalette(paletteFor(environment_.scheme));

    // Handlers of the event or the signal may delete this host, so the weak pointer is tested
    // after both before any member is used again.
    const QPointer<PanelHost> self(this);
    deliverPanelEnvironmentChange(*this);
    if (!self) return;
    emit environmentChanged();
    if (!self) return;

    // Paint now rather than on the next pass: the surface host holds the whole panel.
    QWidget* target = nearestPanelSurfaceHost(this);
    // Without a surface host, the panel repaints itself.
    if (!target) target = this;
    if (target->isVisible()) target->repaint();
}

}  // namespace quillon
