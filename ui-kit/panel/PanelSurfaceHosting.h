#pragma once
// Marks the panel window's container widget: the one that holds the panel's
// content over the window's translucent background. A PanelBackground inside it
// paints this container: opaque surface grey for the simple theme, transparent
// for the frosted one. The container itself never changes that colour.
class QWidget;

namespace quillon {

class PanelSurfaceHosting {
public:
    virtual ~PanelSurfaceHosting() = default;
};

// The nearest ancestor of `widget` (not the widget itself) that is a panel
// surface host, or null.
QWidget* nearestPanelSurfaceHost(const QWidget* widget);

}  // namespace quillon
