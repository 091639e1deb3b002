#pragma once
// The window of a module panel: a frameless Qt::Tool window (placed through sway's IPC under
// sway, an unmanaged plain one under another window manager that places windows itself, see
// PanelWindowKind.h) that stays on top, carries
// window level 25 (the menu bar's) in its "level" property, can take the keyboard (so
// text fields and Escape work), and closes through `dismiss` on an Escape that no
// widget inside it used. A rounded mask (radius 20) gives it its shape; with a
// compositing window manager it is also translucent, so the frosted theme's
// semi-transparent surface shows the desktop behind it.
//
// The frame is kept as a QRectF model in logical y-down screen coordinates: panel
// geometry lands on device pixels, which can be half points on a 2× screen, while a
// QWidget's geometry is whole logical pixels. frame() is the model; the window shows
// its nearest whole rectangle.
//
// Animations reserve the area they will cover first (reserve()): the X window then
// keeps that size for the whole animation and each frame only moves the content root
// and the mask. Resizing a window reallocates and clears its backing store on every
// frame; this keeps a resize to painting what it uncovers. release() returns the
// window to exactly its frame.
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>

#include "shell/panel/PanelWindowKind.h"

namespace quillon {

class SwayWindowPlacement;

class MenuBarPanelWindow final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kLevel = 25;
    static constexpr double kCornerRadius = 20;
    // How often, per place, sway is asked again to put the shown window back where it belongs.
    static constexpr int kSwayCorrections = 3;

    // What kind of window (see PanelWindowKind.h); asked of the desktop unless given.
    explicit MenuBarPanelWindow(PanelWindowKind kind = desktopPanelWindowKind());

    // Called on Escape (and by nothing else); the panel sets it to its close.
    std::function<void()> dismiss;

    // The widget that fills the visible frame (the panel's backdrop).
    void setContentRoot(QWidget* root);

    QRectF frame() const { return frame_; }
    void setFrame(const QRectF& frame);
    // The visible part of the window, in its own coordinates, and on screen.
    QRect contentRect() const { return contentRect_; }
    QRect visibleGeometry() const { return contentRect_.translated(geometry().topLeft()); }

    // Keep the X window covering `area` (and the current frame) until release().
    void reserve(const QRectF& area);
    void release();
    bool isReserved() const { return reserved_.has_value(); }

    // The device pixel ratio and refresh rate of the window's screen (1 and 60 without one).
    double backingScale() const;
    double refreshRate() const;
    bool hasScreen() const;

    bool isTranslucent() const { return translucent_; }
    PanelWindowKind kind() const { return kind_; }
    // Takes the keyboard while shown: a managed window is activated (under sway it has
    // sway's focus as a new window); an unmanaged one grabs the keyboard (the
    // compositor's window manager sets the X focus back where it had it when a client
    // moves it, but leaves a grab alone).
    // The keyboard goes to the control that had it, or else to the first Tab stop.
    void takeKeyboard();

    // Whole logical pixels for a frame: rounded edges, never smaller than 1 × 1.
    static QRect widgetRect(const QRectF& frame);
    // A rectangle of `size` with its corners rounded by `radius`.
    static QRegion roundedRegion(QSize size, int radius);

signals:
    // The visible content area changed size or place.
    void contentResized();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    // Leaves the keyboard on a control that holds it; otherwise gives it to the first Tab stop.
    void focusFirstControlUnlessOnOne();
    // Under sway: tells sway where the shown window goes.
    void placeThroughSway();
    // Under sway, when the shown window is not where it belongs and sway is not already
    // putting it there: asks sway again (a few times per place). True while the window
    // is on its way to its place.
    bool followSway();
    void swayPlacementFinished(bool placed);
    QRect pixels(const QRect& logical) const;
    void showContent(const QRect& content);

    QWidget* root_ = nullptr;
    QRectF frame_;
    std::optional<QRect> reserved_;
    QRect contentRect_;
    QRegion mask_;
    bool translucent_ = false;
    PanelWindowKind kind_ = PanelWindowKind::managed;
    SwayWindowPlacement* swayPlacement_ = nullptr;
    // Under sway: where the X window belongs, which sway alone puts it at while it is shown.
    QRect wanted_;
    int corrections_ = 0;
};

// Whether a compositing manager runs on the X display (the owner of _NET_WM_CM_S0);
// false off X11.
bool desktopComposites();

}  // namespace quillon
