#pragma once
// The panel's material behind its content, filling the window (whose mask rounds the
// corners). On a compositing desktop it is a slightly translucent fill of the window
// colour (there is no real blur on X11); otherwise the same colour, opaque.
#include <QWidget>

namespace quillon {

class PanelBackdrop final : public QWidget {
    Q_OBJECT

public:
    PanelBackdrop(bool translucent, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool translucent_;
};

}  // namespace quillon
