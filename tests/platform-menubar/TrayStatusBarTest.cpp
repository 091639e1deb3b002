#include <gtest/gtest.h>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayStatusBar.h"

namespace quillon {
namespace {

QImage filled(int width, int height, double ratio) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Columns of `icon` with any ink, in device pixels.
std::pair<int, int> inkColumns(const QImage& icon) {
    int first = icon.width();
    int last = -1;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) >= 64) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(TrayArtwork, WidePicturesShrinkIntoTheSquareAndSmallOnesKeepTheirSize) {
    const QImage wide = tray::fitIntoSquare(filled(176, 22, 2), 2);  // 88 x 11 logical
    ASSERT_EQ(wide.size(), QSize(44, 44));
    const auto [wideFirst, wideLast] = inkColumns(wide);
    EXPECT_EQ(wideFirst, 0);
    EXPECT_EQ(wideLast, 43);

    const QImage small = tray::fitIntoSquare(filled(20, 20, 2), 2);  // 10 x 10, centred
    const auto [first, last] = inkColumns(small);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(last, 31);
}

TEST(TrayArtwork, TemplatesAreTintedWithTheInk) {
    StatusCellContent content;
    content.imageSize = QSizeF(16, 16);
    content.font = StatusButton::defaultFont();
    const QImage icon = tray::trayArtwork(content, StatusImage{filled(32, 32, 2), true}, 2, QColor(255, 255, 255));
    EXPECT_EQ(icon.pixelColor(22, 22), QColor(255, 255, 255));
}

TEST(TrayStatusBar, SaysItHasNoGeometry) {
    TrayStatusBar bar;
    EXPECT_FALSE(bar.reportsGeometry());
    StatusItem* first = bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* second = bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::variable);
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{second, first}));
    ASSERT_NE(first->button(), nullptr);
    EXPECT_FALSE(first->button()->window().has_value());
    EXPECT_FALSE(first->button()->convertToScreen(QRectF(0, 0, 10, 10)).has_value());
    first->button()->setTitle(StatusItemTitle(QStringLiteral("  title")));
    first->setVisible(false);
    bar.removeItem(second);
    EXPECT_EQ(bar.orderedItems(), (QList<StatusItem*>{first}));
}

}  // namespace
}  // namespace quillon
