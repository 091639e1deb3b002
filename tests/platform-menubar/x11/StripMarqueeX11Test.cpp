// The strip's marquee band on a real X server: a move is a copy on the server, and
// what it leaves on screen is what the strip paints itself for the same column.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/menubar/StatusMarquee.h"
#include "platform/menubar/strip/StripX11.h"
#include "tests/platform-menubar/StripTestSupport.h"

namespace quillon {
namespace {

// The window's pixels in `area` (device pixels) once the server has done all that Qt sent.
QImage windowPixels(QWidget* window, const QRect& area) {
    xcb_connection_t* c = strip::connection();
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
    const test::MarqueeBandSample sample(window()->devicePixelRatioF());
    const auto pixels = [&sample](double points) { return sample.pixels(points); };

    StatusItem* item = add(QStringLiteral("QuillonModule-motto"), 90);
    item->button()->setImage(StatusImage{sample.still, true});
    item->button()->setMarquee(sample.band);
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
