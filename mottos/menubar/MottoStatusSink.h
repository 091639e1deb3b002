#pragma once
// Where the motto status item's pictures go: the shell's motto item. The motto
// view hands it every frame with the ink the item is spaced by, and asks it what
// only the bar knows (its scale, the pointer, whether widths are frozen, how ink
// is measured).
#include <QImage>
#include <QRectF>
#include <optional>

#include "platform/menubar/StatusImage.h"
#include "platform/menubar/StatusMarquee.h"

namespace quillon {

class MottoStatusSink {
public:
    virtual ~MottoStatusSink() = default;

    // The motto item and its button exist and are shown; no frames are made otherwise.
    virtual bool isAvailable() const = 0;
    // Shows `picture` (a template) as the item's image, with `ink` (in the
    // picture's points) 3.5 points from the left edge; the item is the ink's width
    // plus 7 long, or its frozen width when that is larger. No title.
    virtual void show(const StatusImage& picture, const QRectF& ink) = 0;
    // What the item says of itself, on the bar and to assistive technology: the
    // tooltip and the accessibility label of the motto now shown (MottoMenuBarText).
    virtual void describe(const QString& toolTip, const QString& accessibilityLabel) = 0;
    // The bar reports the pointer entering and leaving the item by itself (the
    // view's setHovered follows it), so a running marquee need not ask every 0.1 s.
    virtual bool reportsHover() const { return false; }
    // The bar shows moving pictures (not the tray, which shows each picture still): where
    // it does not, the motto stands still as with reduced motion, so nothing wakes to
    // make frames no one is shown.
    virtual bool showsMotion() const { return true; }
    // Whether the item runs a marquee band by itself (the strip): a looping
    // marquee is then shown once as a still picture with its band, and each
    // frame only moves the band. Otherwise every frame comes whole through show().
    virtual bool runsMarquee() const { return false; }
    // Like show(), with `band` (device pixels of `picture`) running over it, its
    // first copy at `column`. The next show() ends the band.
    virtual void showMarquee(const StatusImage& picture, const QRectF& ink, const StatusMarquee& band, int column) {
        (void)picture;
        (void)ink;
        (void)band;
        (void)column;
    }
    // Moves the band shown last: its first copy's left edge to `column`.
    virtual void moveMarquee(int column) { (void)column; }
    // The horizontal extent of `image`'s visible pixels at its full height, or none.
    virtual std::optional<QRectF> inkBounds(const QImage& image) const = 0;
    // Pixels per point of the pictures: the largest scale among the screens.
    virtual double scale() const = 0;
    // The pointer is inside the item's button now.
    virtual bool pointerInside() const = 0;
    // The item's width is frozen (a panel is open): the layout text stays as it was.
    virtual bool isWidthLocked() const = 0;
};

}  // namespace quillon
