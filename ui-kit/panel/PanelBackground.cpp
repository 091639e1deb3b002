/*
 * Keeps a colour layer behind a panel's content and gives the panel's surface host the same
 * colour. An event filter on the parent tracks its size, while environment changes, showing and
 * reparenting lead to refresh, which recolours the host and then this layer.
 */
#include "ui-kit/panel/PanelBackground.h"

#include <QPainter>

#include "ui-kit/panel/PanelSurfaceHosting.h"

namespace quillon {

PanelBackground::PanelBackground(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Called directly because the event override below does not run while the base class is being
    // constructed.
    followParent(parent);
}

QColor PanelBackground::surfaceColor(const PanelEnvironment& environment) {
    if (environment.theme == PanelTheme::frosted) return Qt::transparent;
    return PanelSurfaceColor::resolved(environment.scheme);
}

bool PanelBackground::paintSurfaceHost(const QWidget* widget, const QColor& color) {
    QWidget* host = nearestPanelSurfaceHost(widget);
    if (!host) return false;
    host->setAutoFillBackground(true);
    QPalette palette = host->palette();
    // Sets the palette only when the colour differs or was not set on the host itself; a matching
    // inherited colour could change later with its source.
    if (palette.color(QPalette::Window) != color || !palette.isBrushSet(QPalette::Active, QPalette::Window)) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::Window, color);
        host->setPalette(palette);
    }
    host->update();
    return true;
}

void PanelBackground::followParent(QWidget* parent) {
    if (followed_ == parent) return;
    // The old parent would otherwise keep sending its events here after a move.
    if (followed_) followed_->removeEventFilter(this);
    followed_ = parent;
    if (!parent) return;
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    // Puts the layer under the siblings that exist now; those added later are stacked above it
    // anyway.
    lower();
}

void PanelBackground::refresh() {
    paintSurfaceHost(this, surfaceColor(PanelEnvironment::of(this)));
    update();
}

bool PanelBackground::event(QEvent* event) {
    if (event->type() == PanelEnvironmentChangeEvent::type()) {
        refresh();
        return true;
    }
    switch (event->type()) {
    case QEvent::ParentChange:
        followParent(parentWidget());
        refresh();
        break;
    case QEvent::Show:
        refresh();
        break;
    default: break;
    }
    return QWidget::event(event);
}

bool PanelBackground::eventFilter(QObject* watched, QEvent* event) {
    // The parent's resize does not resize its children, so the layer copies the new rectangle
    // itself.
    if (watched == followed_ && event->type() == QEvent::Resize) setGeometry(followed_->rect());
    // Returning false lets the parent still handle its own event.
    return false;
}

void PanelBackground::paintEvent(QPaintEvent*) {
    const QColor color = surfaceColor(PanelEnvironment::of(this));
    if (color.alpha() == 0) return;
    QPainter painter(this);
    painter.fillRect(rect(), color);
}

}  // namespace quillon
