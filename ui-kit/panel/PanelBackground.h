#pragma once
// The layer behind a panel's content. It fills its parent widget (and follows its
// size), stays below the parent's other children and lets every click through. In
// the simple theme it is the surface grey; in the frosted theme it is clear. It
// also paints the panel window's surface host (PanelSurfaceHosting) in the same
// colour, transparent when frosted so that the window's translucent material
// shows, whenever the environment changes and when it is put into a window.
#include <QWidget>

#include "ui-kit/panel/PanelEnvironment.h"

namespace quillon {

class PanelBackground : public QWidget {
    Q_OBJECT
public:
    explicit PanelBackground(QWidget* parent);

    // The colour of the layer and of the surface host for an environment:
    // clear when frosted, else the surface grey of the scheme.
    static QColor surfaceColor(const PanelEnvironment& environment);
    // Paints the nearest surface host of `widget` in `color`; false when there is none.
    static bool paintSurfaceHost(const QWidget* widget, const QColor& color);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void followParent(QWidget* parent);

    QWidget* followed_ = nullptr;
};

}  // namespace quillon
