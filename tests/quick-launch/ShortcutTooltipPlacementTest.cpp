#include <gtest/gtest.h>

#include "quick-launch/menubar/ShortcutTooltipPlacement.h"
#include "quick-launch/menubar/ShortcutTooltipText.h"

namespace quillon::test {
namespace {

// Frames are y-up: a rectangle's y is its bottom edge.
const QSizeF kTooltip(200, 40);
const QRectF kLaptopVisible(0, 0, 1440, 875);

ScreenInfo screen(QRectF frame, QRectF visible) { return {QStringLiteral("s"), frame, visible}; }

TEST(ShortcutTooltipPlacement, BoundsAreTheVisibleFrameOfTheFirstScreenMeetingTheTarget) {
    const QList<ScreenInfo> screens{screen(QRectF(0, 0, 1440, 900), kLaptopVisible),
                                    screen(QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1055))};
    EXPECT_EQ(ShortcutTooltipPlacement::bounds(screens, QRectF(700, 876, 30, 22)), kLaptopVisible);
    EXPECT_EQ(ShortcutTooltipPlacement::bounds(screens, QRectF(2000, 1060, 30, 22)), QRectF(1440, 0, 1920, 1055));
    // Across both: the first in the screens' order wins.
    EXPECT_EQ(ShortcutTooltipPlacement::bounds(screens, QRectF(1430, 500, 30, 22)), kLaptopVisible);
    // On no screen: the target grown by 200 on every side.
    EXPECT_EQ(ShortcutTooltipPlacement::bounds(screens, QRectF(5000, 100, 30, 22)), QRectF(4800, -100, 430, 422));
    EXPECT_EQ(ShortcutTooltipPlacement::bounds({}, QRectF(10, 10, 20, 20)), QRectF(-190, -190, 420, 420));
    EXPECT_EQ(ShortcutTooltipPlacement::maximumWidth(kLaptopVisible), 1424);
}

TEST(ShortcutTooltipPlacement, BelowAStatusItemCentredAndEightPointsInsideTheEdges) {
    struct Case {
        const char* what;
        QRectF target;
        QRectF bounds;
        QPointF origin;
    };
    const Case cases[] = {
        {"centred 6 below", QRectF(700, 876, 30, 22), kLaptopVisible, QPointF(615, 830)},
        {"near the right edge", QRectF(1420, 876, 20, 22), kLaptopVisible, QPointF(1232, 830)},
        {"near the left edge", QRectF(0, 876, 20, 22), kLaptopVisible, QPointF(8, 830)},
        {"low on the screen", QRectF(500, 10, 30, 22), kLaptopVisible, QPointF(415, 8)},
        {"screen narrower than the tooltip: right limit wins", QRectF(60, 876, 20, 22), QRectF(0, 0, 150, 875),
         QPointF(-58, 830)},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ShortcutTooltipPlacement::frame(kTooltip, each.target, std::nullopt, each.bounds),
                  QRectF(each.origin, kTooltip))
            << each.what;
    }
}

TEST(ShortcutTooltipPlacement, CaptionTooltipKeepsClearOfThePanel) {
    struct Case {
        const char* what;
        QRectF target;
        QRectF panel;
        QRectF bounds;
        QPointF origin;
    };
    const Case cases[] = {
        {"right of the panel, centred on the caption", QRectF(450, 400, 80, 16), QRectF(400, 300, 360, 500),
         kLaptopVisible, QPointF(768, 388)},
        {"no room on the right: left of it", QRectF(1150, 400, 80, 16), QRectF(1100, 300, 320, 500), kLaptopVisible,
         QPointF(892, 388)},
        {"no room on either side: centred and below", QRectF(200, 400, 80, 16), QRectF(100, 300, 400, 500),
         QRectF(0, 0, 600, 875), QPointF(140, 252)},
        {"no room below: above", QRectF(200, 400, 80, 16), QRectF(100, 30, 400, 500), QRectF(0, 0, 600, 875),
         QPointF(140, 538)},
        {"no room below nor above: left overlapping", QRectF(200, 400, 80, 16), QRectF(100, 30, 400, 820),
         QRectF(0, 0, 600, 875), QPointF(140, 388)},
        {"caption near the top: kept 8 below the usable top", QRectF(450, 860, 80, 16), QRectF(400, 300, 360, 570),
         kLaptopVisible, QPointF(768, 827)},
        {"caption near the bottom: kept 8 above the usable bottom", QRectF(450, 2, 80, 16),
         QRectF(400, 0, 360, 500), kLaptopVisible, QPointF(768, 8)},
    };
    for (const Case& each : cases) {
        const QRectF placed = ShortcutTooltipPlacement::frame(kTooltip, each.target, each.panel, each.bounds);
        EXPECT_EQ(placed, QRectF(each.origin, kTooltip)) << each.what;
    }
}

TEST(ShortcutTooltipText, TitleIsTheFirstLineAndDetailTheRest) {
    struct Case {
        QString text;
        QString title;
        std::optional<QString> detail;
    };
    const Case cases[] = {
        {"GitHub\nhttps://github.com/", "GitHub", QString("https://github.com/")},
        {"Downloads", "Downloads", std::nullopt},
        {"\n\nReports\n/home/me/Reports", "Reports", QString("/home/me/Reports")},
        {"Title\n", "Title", std::nullopt},
        {"Title\n\nmore\nlines", "Title", QString("\nmore\nlines")},
        {"Notes\r\n/home/me/notes.txt", "Notes", QString("/home/me/notes.txt")},
        {"", "", std::nullopt},
        {"\n\n", "\n\n", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ShortcutTooltipText::split(each.text), (ShortcutTooltipText{each.title, each.detail}))
            << each.text.toStdString();
    }
}

TEST(ShortcutTooltipText, WidthIsContentPlusPaddingWithinFortyToFourHundredTwenty) {
    EXPECT_EQ(ShortcutTooltipText::width(100.2, 1424), 127);  // 101 + 6 + 20
    EXPECT_EQ(ShortcutTooltipText::width(2000, 1424), 420);
    EXPECT_EQ(ShortcutTooltipText::width(2000, 300), 300);    // a narrow screen offers less
    EXPECT_EQ(ShortcutTooltipText::width(2000, 10), 40);      // never below 40
    EXPECT_EQ(ShortcutTooltipText::width(0, 1424), 26);
}

}  // namespace
}  // namespace quillon::test
