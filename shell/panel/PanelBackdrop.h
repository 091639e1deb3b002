#pragma once
// The panel's material behind its content, filling the window (whose mask rounds the
// corners): the material colour of the app's current appearance. On a compositing
// desktop it is slightly translucent (there is no real blur on X11); otherwise opaque.
// It repaints when the appearance changes.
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
