#pragma once
// A marquee band moved on the X server: the band's pixels over the strip's background
// (one period of copies plus a window's width) are uploaded once into a pixmap of the
// server, and a move copies a window's worth of it, at the new phase, onto the strip
// window. No painting in the app, no shared-memory flush and no round trip per frame.
// Off X11 (offscreen tests, a native Wayland session) nothing can be held.
#include <QImage>
#include <QPoint>
#include <QRect>

class QWidget;
struct xcb_connection_t;

namespace quillon::strip {

class ServerBand {
public:
    ServerBand() = default;
    ServerBand(const ServerBand&) = delete;
    ServerBand& operator=(const ServerBand&) = delete;
    ~ServerBand();

    // Uploads `pixels` (opaque, 32 bits a pixel) for `window`'s native window;
    // false where the server or the window's depth does not allow it (then nothing is held).
    bool upload(QWidget* window, const QImage& pixels);
    bool isHeld() const { return pixmap_ != 0; }
    // Copies `source` of the held pixels to `target` (device pixels of the window).
    void copy(const QRect& source, const QPoint& target) const;
    void release();

private:
    xcb_connection_t* connection_ = nullptr;  // the one the pixmap lives on (asked once, not per copy)
    quint32 pixmap_ = 0;
    quint32 gc_ = 0;
    quint32 window_ = 0;
};

}  // namespace quillon::strip
