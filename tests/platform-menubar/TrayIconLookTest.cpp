// The tray's icons on a bar whose colour nobody can tell (waybar's and swaybar's own
// style sheets): they must read on a black, a white and a mid-grey bar alike.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "tests/platform-menubar/TrayTestRig.h"

namespace quillon {
namespace {

using test::TrayRig;

// A ring, as thin as the app's outline glyphs, black on transparent at a ratio of 2.
QImage ringGlyph() {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(QRectF(6, 6, 24, 24));
    painter.end();
    image.setDevicePixelRatio(2);
    return image;
}

double luminance(const QColor& color) {
    const auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of `icon` laid on `bar` that stand out from it by 3:1 or more.
int readablePixels(const QImage& icon, const QColor& bar) {
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(bar);
    QPainter painter(&shown);
    painter.drawImage(0, 0, icon);
    painter.end();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) count += contrastRatio(shown.pixelColor(x, y), bar) >= 3.0;
    }
    return count;
}

int inkPixels(const QImage& icon) {
    int count = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) count += qAlpha(icon.pixel(x, y)) >= 128;
    }
    return count;
}

TEST(TrayIconLook, OnABarOfUnknownColourTheIconReadsOnBlackWhiteAndGrey) {
    TrayRig rig;
    rig.background->setLook(TrayLook::unknown);
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonApp"));
    item->button()->setImage(StatusImage{ringGlyph(), true});
    rig.settle(1);
    ASSERT_TRUE(item->hasIcon());
    for (int side : {16, 22, 48}) {
        const QImage icon = item->icon().pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(icon.width(), side);
        // What the glyph alone covers at this size.
        const int glyph = inkPixels(tray::fitIntoSquare(ringGlyph(), side));
        ASSERT_GT(glyph, 0);
        for (const QColor bar : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0x80, 0x80, 0x80), QColor(0x2b, 0x30, 0x3b)}) {
            EXPECT_GE(readablePixels(icon, bar), glyph) << side << " px on " << qPrintable(bar.name());
        }
    }

    // Once the bar's look is known, the plain ink comes back, without an edge.
    const int edged = inkPixels(item->icon().pixmap(QSize(48, 48)).toImage());
    rig.background->setLook(TrayLook::light);
    rig.settle(1);
    const QImage light = item->icon().pixmap(QSize(48, 48)).toImage();
    EXPECT_LT(inkPixels(light) * 3, edged * 2);
    EXPECT_GE(readablePixels(light, QColor(0xf6, 0xf5, 0xf4)), inkPixels(light) * 9 / 10);
}

}  // namespace
}  // namespace quillon
