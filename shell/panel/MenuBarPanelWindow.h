#pragma once
// The window of a module panel: a frameless Qt::Tool window that stays on top, carries
// window level 25 (the menu bar's) in its "level" property, can take the keyboard (so
// text fields and Escape work), and closes through `dismiss` on an Escape that no
// widget inside it used. Its corners are rounded with radius 20: with a compositing
// window manager the window is translucent and its backdrop paints the rounded shape;
// in every case a rounded mask cuts the corners, so that content painted up to the
// edges (the surface colour of the simple theme) cannot show square corners.
//
// The frame is kept as a QRectF model in logical y-down screen coordinates: panel
// geometry lands on device pixels, which can be half points on a 2× screen, while a
// QWidget's geometry is whole logical pixels. frame() is the model; the widget gets
// its nearest whole rectangle.
#include <QRectF>
#include <QWidget>
#include <functional>

namespace quillon {

class MenuBarPanelWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLevel = 25;
    static constexpr double kCornerRadius = 20;

    MenuBarPanelWindow();

    // Called on Escape (and by nothing else); the panel sets it to its close.
    std::function<void()> dismiss;

    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);

    // The device pixel ratio and refresh rate of the window's screen (1 and 60 without one).
    double backingScale() const;
    double refreshRate() const;
    bool hasScreen() const;

    bool isTranslucent() const { return translucent_; }

    // Whole logical pixels for a frame: rounded edges, never smaller than 1 × 1.
    static QRect widgetRect(const QRectF& frame);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

signals:
    void resized();

private:
    void updateMask();

    QRectF frame_;
    bool translucent_ = false;
    QSize maskSize_;
};

// Whether a compositing manager runs on the X display (the owner of _NET_WM_CM_S0);
// false off X11.
bool desktopComposites();

}  // namespace quillon
