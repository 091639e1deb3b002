#pragma once
// Covers the desktop's own surfaces with invisible windows of ours while a panel is open,
// where a click on them would otherwise reach no X client at all: under GNOME Shell and
// KWin our windows live on XWayland, and the top bar, a Plasma panel and GNOME's empty
// desktop are the compositor's, so neither a press nor a focus change tells us of such a
// click. The covers take it instead: a press on one is a press in a window of ours that
// is none of the panels (it closes them as a click outside), and it goes no further, as
// with a click outside a menu of GNOME Shell's own.
//
// - Over the panels: one override-redirect window per rectangle of the primary screen
//   outside the window manager's work area, less our own shown windows (the strip, the
//   panels) (`desktopShieldAreas`). GNOME Shell stacks such windows above its top bar,
//   KWin above its panels. Other programs' windows live inside the work area and are never
//   covered.
// - Over GNOME's empty desktop (XDG_CURRENT_DESKTOP names GNOME): a transparent window of
//   type desktop over the primary screen, which the window manager keeps under every other
//   window. Plasma's desktop is a window of plasmashell that takes the keyboard on a click,
//   which already shows as a loss of activation.
//
// Only on XWayland (the screen's output is XWayland's) under a window manager that
// publishes a work area (GNOME Shell, KWin; not sway, which publishes none); on a real X
// server the desktop's panels and desktop are X windows whose presses already arrive.
#include <QList>
#include <QRect>
#include <memory>
#include <vector>

class QWidget;

namespace quillon {

class X11DesktopShield final {
public:
    // The property (true) that marks a cover window: a press there landed on the desktop.
    static constexpr const char* kWindowProperty = "quillonDesktopShield";

    X11DesktopShield();
    ~X11DesktopShield();
    X11DesktopShield(const X11DesktopShield&) = delete;
    X11DesktopShield& operator=(const X11DesktopShield&) = delete;

    // Whether the desktop's own surfaces need covering here (see above).
    static bool applies();

    // Shows the covers where they belong now (again, after a change); nothing where the
    // shield does not apply.
    void raise();
    // Hides them all.
    void lower();

private:
    std::vector<std::unique_ptr<QWidget>> panelCovers_;
    std::unique_ptr<QWidget> desktopCover_;
};

}  // namespace quillon
