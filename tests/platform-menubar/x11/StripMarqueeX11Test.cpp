// The strip's marquee band on a real X server: a move is a copy on the server, and
// what it leaves on screen is what the strip paints itself for the same column.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QTest>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/menubar/StatusMarquee.h"
#include "platform/menubar/strip/StripX11.h"
#include "tests/platform-menubar/StripTestSupport.h"

namespace quillon {
namespace {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's pixels in `area` (device pixels) once the server has done all that Qt sent.
QImage windowPixels(QWidget* window, const QRect& area) {
    xcb_connection_t* c = qtConnection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_drawable_t(window->winId()), int16_t(area.x()),
                      int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()), ~0u),
        nullptr);
    if (!reply) return {};
    const QImage image(xcb_get_image_data(reply), area.width(), area.height(), area.width() * 4,
                       QImage::Format_RGB32);
    const QImage copy = image.copy();
    std::free(reply);
    return copy;
}

class StripMarqueeX11Test : public ::testing::Test, protected test::StripFixture {
protected:
    void SetUp() override {
        if (!strip::runsOnX11()) GTEST_SKIP() << "needs an X11 display: run under xvfb-run";
    }
};

TEST_F(StripMarqueeX11Test, AMoveCopiesOnTheServerWhatTheStripWouldPaint) {
    const double ratio = window()->devicePixelRatioF();
    const auto pixels = [ratio](double points) { return int(std::lround(points * ratio)); };
    QImage segment(pixels(60), pixels(20), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < segment.height(); ++y) {
        for (int x = 0; x < segment.width(); ++x) segment.setPixel(x, y, qRgba(0, 0, 0, (x * 37 + y * 11) % 256));
    }
    segment.setDevicePixelRatio(ratio);
    QImage still(pixels(80), pixels(22), QImage::Format_ARGB32_Premultiplied);
    still.fill(Qt::transparent);
    still.setDevicePixelRatio(ratio);
    QPainter(&still).fillRect(QRectF(2, 4, 14, 14), Qt::black);

    StatusItem* item = add(QStringLiteral("QuillonModule-motto"), 90);
    item->button()->setImage(StatusImage{still, true});
    item->button()->setMarquee(
        StatusMarquee{segment, QRect(pixels(20), pixels(1), pixels(50), pixels(20)), segment.width(), pixels(1)});
    item->button()->setMarqueeColumn(pixels(20));
    QCoreApplication::processEvents();
    const QRectF slot = bar->slotRect(item);
    const QRect area(pixels(slot.x()), 0, pixels(slot.width()), pixels(slot.height()));
    test::PaintRecorder paints(window());
    paints.paintedAfterChange();

    QImage previous;
    for (int column : {pixels(20) - 1, pixels(20) - 8, pixels(20) - 33, pixels(20) - 59, pixels(20) - 60}) {
        item->button()->setMarqueeColumn(column);
        const QImage copied = windowPixels(window(), area);
        EXPECT_TRUE(paints.paintedAfterChange().isEmpty()) << "column " << column << " was painted, not copied";
        window()->repaint();  // the strip's own drawing of the same column
        EXPECT_EQ(copied, windowPixels(window(), area)) << "column " << column;
        EXPECT_NE(copied, previous);
        previous = copied;
    }

    // Under a highlight the band is painted, and still lands where the copies did.
    item->button()->setHighlighted(true);
    paints.paintedAfterChange();
    item->button()->setMarqueeColumn(pixels(20) - 21);
    EXPECT_FALSE(paints.paintedAfterChange().isEmpty());
}

}  // namespace
}  // namespace quillon
