/*
 * Checks that tinting a template image swaps its colour for the bar's ink while keeping its
 * transparency and pixel ratio, and that the cache hands back the same image until the ink
 * changes.
 */
#include <gtest/gtest.h>

#include "platform/menubar/BarAppearance.h"
#include "platform/menubar/TemplateTint.h"

namespace quillon {
namespace {

TEST(TemplateTint, ReplacesColourKeepsAlphaAndRatio) {
    QImage source(4, 2, QImage::Format_ARGB32);
    source.fill(Qt::transparent);
    source.setPixelColor(0, 0, QColor(0, 0, 0, 255));
    source.setPixelColor(1, 0, QColor(0, 0, 0, 64));
    source.setDevicePixelRatio(2);

    const QImage tinted = tintedTemplate(source, barInkColor(BarAppearance::dark));
    EXPECT_DOUBLE_EQ(tinted.devicePixelRatio(), 2);
    EXPECT_EQ(tinted.pixelColor(0, 0), QColor(255, 255, 255, 255));
    // Red is compared loosely because 8-bit premultiplied storage at alpha 64 leaves few colour
    // steps, so reading the colour back may round.
    const QColor half = tinted.pixelColor(1, 0);
    EXPECT_EQ(half.alpha(), 64);
    EXPECT_GE(half.red(), 250);
    EXPECT_EQ(tinted.pixelColor(2, 1).alpha(), 0);
}

TEST(TemplateTint, CacheRetintsOnlyForANewImageOrInk) {
    QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::black);
    TemplateTintCache cache;
    // QImage gives distinct contents distinct cache keys, so an equal key shows that no second
    // image was made.
    const qint64 first = cache.tinted(source, Qt::white).cacheKey();
    EXPECT_EQ(cache.tinted(source, Qt::white).cacheKey(), first);
    EXPECT_NE(cache.tinted(source, Qt::red).cacheKey(), first);
    EXPECT_EQ(cache.tinted(source, Qt::red).pixelColor(0, 0), QColor(Qt::red));
}

}  // namespace
}  // namespace quillon
