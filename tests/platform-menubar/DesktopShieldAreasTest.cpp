/*
 * Runs desktopShieldAreas over a table of screens, work areas and windows of our own, and expects
 * back the part of the screen that lies outside the work area and under none of those windows. One
 * loop compares the results as regions, then looks at the list itself for faults a region would
 * hide: empty, off-screen or overlapping rectangles.
 */
#include <gtest/gtest.h>

#include <QRegion>

#include "platform/menubar/DesktopShieldAreas.h"

namespace quillon {
namespace {

struct ShieldCase {
    const char* name;
    QRect screen;
    QRect workArea;
    QList<QRect> ownWindows;
    QList<QRect> expected;  // as a region: any split into rectangles will do
};

// Unites the rectangles, so order, splits and overlaps vanish from the comparison.
QRegion regionOf(const QList<QRect>& rects) {
    QRegion region;
    for (const QRect& rect : rects) region += rect;
    return region;
}

TEST(DesktopShieldAreas, CoverTheScreenOutsideTheWorkAreaLessOurOwnWindows) {
    const QRect screen(0, 0, 1440, 900);
    // Example: the bottom panel leaves a band from y = 856 to 900. Our window spans x = 1000 to
    // 1404 and reaches into it, so 1000 px stay on its left and 1440 - 1404 = 36 on its right.
    const ShieldCase cases[] = {
        {"a top bar with our strip under it at the right", screen, QRect(0, 56, 1440, 844), {QRect(1184, 32, 256, 24)},
         {QRect(0, 0, 1440, 32), QRect(0, 32, 1184, 24)}},
        {"a panel at the bottom, nothing of ours there", screen, QRect(0, 0, 1440, 856), {},
         {QRect(0, 856, 1440, 44)}},
        {"a top bar and a dock at the left", screen, QRect(48, 32, 1392, 868), {},
         {QRect(0, 0, 1440, 32), QRect(0, 32, 48, 868)}},
        {"a panel of ours reaching into the bottom panel's room", screen, QRect(0, 0, 1440, 856),
         {QRect(1000, 500, 404, 400)}, {QRect(0, 856, 1000, 44), QRect(1404, 856, 36, 44)}},
        {"our strip taking the whole band", screen, QRect(0, 24, 1440, 876), {QRect(0, 0, 1440, 24)}, {}},
        {"no panels at all", screen, screen, {}, {}},
        {"a work area wider than the screen (two screens, one root)", screen, QRect(0, 32, 3360, 1048), {},
         {QRect(0, 0, 1440, 32)}},
        {"a work area on another screen only", screen, QRect(1440, 0, 1920, 1080), {}, {}},
        {"no screen", QRect(), QRect(0, 32, 1440, 868), {}, {}},
    };
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<QRect> areas = desktopShieldAreas(c.screen, c.workArea, c.ownWindows);
        EXPECT_EQ(regionOf(areas), regionOf(c.expected));
        for (qsizetype i = 0; i < areas.size(); ++i) {
            EXPECT_FALSE(areas[i].isEmpty());
            EXPECT_TRUE(c.screen.contains(areas[i])) << areas[i].x() << "," << areas[i].y();
            // Starting at i + 1 compares each pair once and no rectangle with itself.
            for (qsizetype j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].intersects(areas[j]));
        }
    }
}

}  // namespace
}  // namespace quillon
