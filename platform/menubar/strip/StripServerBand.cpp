/*
 * Puts an image into a pixmap on the X server and copies rectangles of it onto one window. An
 * upload drops what was held, makes its checks and only then creates ids, so a false return leaves
 * nothing held. Copies reuse the connection, window and graphics context that the upload stored.
 */
#include "platform/menubar/strip/StripServerBand.h"

#include <QSysInfo>
#include <QWidget>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

#include "platform/menubar/strip/StripX11.h"

namespace quillon::strip {

namespace {

// Whether `depth` is stored as 32 bits a pixel, least significant byte first: the
// layout of a QImage in RGB32 on this machine.
bool storesLikeRgb32(xcb_connection_t* c, uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        return false;
    }
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        // Depth 24 can also be packed into 24 bits a pixel, and then the rows of an RGB32 image
        // would not fit.
        if (it.data->depth == depth) return it.data->bits_per_pixel == 32 && it.data->scanline_pad == 32;
    }
    return false;
}

}  // namespace

ServerBand::~ServerBand() {
    release();
}

void ServerBand::release() {
    xcb_connection_t* c = connection();
    if (c && pixmap_) xcb_free_pixmap(c, pixmap_);
    if (c && gc_) xcb_free_gc(c, gc_);
    pixmap_ = gc_ = window_ = 0;
    connection_ = nullptr;
}

bool ServerBand::upload(QWidget* window, const QImage& pixels) {
    release();
    xcb_connection_t* c = connection();
    // The attribute is tested before winId(), which would otherwise create a native window as a
    // side effect.
    if (!c || !window || pixels.isNull() || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const auto target = xcb_window_t(window->winId());
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, target), nullptr);
    // A failed request gives no reply; depth 0 then fails the test below.
    const uint8_t depth = geometry ? geometry->depth : 0;
    std::free(geometry);
    if ((depth != 24 && depth != 32) || !storesLikeRgb32(c, depth)) return false;

    const QImage image = pixels.convertToFormat(QImage::Format_RGB32);
    pixmap_ = xcb_generate_id(c);
    xcb_create_pixmap(c, depth, pixmap_, target, uint16_t(image.width()), uint16_t(image.height()));
    gc_ = xcb_generate_id(c);
    // With exposures on, the server would answer each copy with an event.
    const uint32_t noExposures = 0;
    xcb_create_gc(c, gc_, pixmap_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    window_ = target;
    connection_ = c;
    // In slices of whole rows that fit one request.
    const size_t limit = size_t(xcb_get_maximum_request_length(c)) * 4 - 64;
    // The limit counts 4-byte units: 65535 units less 64 bytes leave 262076 bytes, so rows of 8000
    // bytes go 32 at a time.
    const int rowsPerRequest = std::max(1, int(limit / size_t(image.bytesPerLine())));
    for (int row = 0; row < image.height(); row += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - row);
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, uint16_t(image.width()), uint16_t(rows), 0,
                      int16_t(row), 0, depth, uint32_t(image.bytesPerLine() * rows), image.constScanLine(row));
    }
    return true;
}

void ServerBand::copy(const QRect& source, const QPoint& target) const {
    xcb_connection_t* c = connection_;
    if (!c || !pixmap_) return;
    xcb_copy_area(c, pixmap_, window_, gc_, int16_t(source.x()), int16_t(source.y()), int16_t(target.x()),
                  int16_t(target.y()), uint16_t(source.width()), uint16_t(source.height()));
    // Requests wait in xcb's buffer until a flush.
    xcb_flush(c);
}

}  // namespace quillon::strip
