/*
 * Checks the button from two sides. The static ItemMoreButtonLook functions are called with plain
 * values for geometry, highlight alpha and dot colours, and then real buttons are sent events,
 * rendered into an image and read back pixel by pixel to show that their state leads to the same
 * numbers. Keys are simulated straight on the widget. The Tab test is the one that shows a window,
 * because focus moves only inside an active one.
 */
#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/controls/ItemMoreButton.h"

using namespace quillon;
using namespace quillon::test;

TEST(ItemMoreButton, DefaultLook) {
    ItemMoreButton button;
    EXPECT_EQ(button.geometry(), QRect(0, 0, 28, 30));
    EXPECT_TRUE(button.text().isEmpty());
    // The middle dot sits at the centre of 28 x 30, which is (14, 15), and its neighbours lie 6 to
    // either side, at 8 and 20. With a diameter of 3 that leaves a gap of 3 between dots.
    const QRectF bounds(0, 0, 28, 30);
    const auto dots = ItemMoreButtonLook::dotCenters(bounds, button.dotSpacing());
    EXPECT_EQ(dots[0], QPointF(8, 15));
    EXPECT_EQ(dots[1], QPointF(14, 15));
    EXPECT_EQ(dots[2], QPointF(20, 15));
    EXPECT_EQ(button.dotDiameter(), 3);
    // The flag selects the tile variant. Without it the highlight is inset by 2 at top and bottom,
    // so its height is 30 - 2 * 2 = 26; with it the highlight fills the bounds and has a larger
    // corner radius.
    EXPECT_EQ(ItemMoreButtonLook::highlightRect(bounds, false), QRectF(0, 2, 28, 26));
    EXPECT_EQ(ItemMoreButtonLook::highlightRadius(false), 6);
    EXPECT_EQ(ItemMoreButtonLook::highlightRect(bounds, true), bounds);
    EXPECT_EQ(ItemMoreButtonLook::highlightRadius(true), 8);

    // Qt caches and owns the returned interface, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::ButtonMenu);
}

TEST(ItemMoreButton, HighlightRules) {
    struct Case {
        bool enabled, blocked, hovered, menuOpen, quickLaunch, pressed;
        // An empty value means that no highlight is drawn at all.
        std::optional<double> expected;
    };
    // The rows fix the precedence. Disabled or blocked beats everything, then a press on the tile
    // variant gives 0.14, then hover or an open menu gives 0.07. The last row sets every flag to
    // show that blocking still wins.
    const Case cases[] = {
        {true, false, false, false, false, false, std::nullopt},
        {true, false, true, false, false, false, 0.07},
        {true, false, false, true, false, false, 0.07},
        {true, false, false, false, false, true, std::nullopt},  // pressing only darkens the tile variant
        {true, false, false, false, true, true, 0.14},           // even without an entered event
        {true, false, true, false, true, false, 0.07},
        {false, false, true, true, false, false, std::nullopt},  // disabled: never
        {true, true, true, true, true, true, std::nullopt},      // blocked: never
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemMoreButtonLook::highlightAlpha(c.enabled, c.blocked, c.hovered, c.menuOpen, c.quickLaunch, c.pressed),
                  c.expected);
}

TEST(ItemMoreButton, DotColours) {
    // Without a colour of its own a dot takes the ink but drops its 0.85 alpha: 1.0 with the last
    // flag true, 0.35 with it false. A given colour keeps its alpha, and the false flag scales it:
    // 0.8 * 0.35 = 0.28. The tolerance absorbs QColor's 16-bit channels.
    const QColor ink = QColor::fromRgbF(0, 0, 0, 0.85f);
    EXPECT_FLOAT_EQ(ItemMoreButtonLook::dotColor(std::nullopt, ink, true).alphaF(), 1.0f);
    EXPECT_NEAR(ItemMoreButtonLook::dotColor(std::nullopt, ink, false).alphaF(), 0.35, 1e-3);
    const QColor white = QColor::fromRgbF(1, 1, 1, 0.8f);
    EXPECT_NEAR(ItemMoreButtonLook::dotColor(white, ink, false).alphaF(), 0.28, 1e-3);
    EXPECT_EQ(ItemMoreButtonLook::dotColor(white, ink, true), white);
}

TEST(ItemMoreButton, HoverAndMenuDrawTheHighlight) {
    ItemMoreButton button;
    // Rendering with DrawChildren alone leaves out the window background, so whatever the button
    // does not paint stays transparent and the pixel's alpha is that of the highlight.
    auto highlightAlphaAt = [&](int x, int y) {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return pixel(image, x, y).alpha();
    };
    // The point (2, 10) is inside the highlight, below its rounded corner (2 + 6 = 8) and left of
    // the first dot, which starts at 8 - 1.5 = 6.5. No dot can distort the reading there.
    EXPECT_EQ(highlightAlphaAt(2, 10), 0);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(button.currentHighlightAlpha(), 0.07);
    // 0.07 * 255 is 17.85, and the tolerance covers rounding to an 8-bit channel.
    EXPECT_NEAR(highlightAlphaAt(2, 10), 0.07 * 255, 1.5);
    EXPECT_EQ(highlightAlphaAt(14, 0), 0);  // the 2 points above the highlight

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.currentHighlightAlpha());

    // The pointer has left, so the open menu alone keeps the highlight. Disabling the button hides
    // it although the menu flag is still set.
    button.setMenuOpen(true);
    EXPECT_NEAR(highlightAlphaAt(2, 10), 0.07 * 255, 1.5);
    button.setEnabled(false);
    EXPECT_EQ(highlightAlphaAt(2, 10), 0);

    // The menu flag is cleared again so that the press is the one cause left for 0.14. The point
    // (14, 1) lies in the strip that the normal variant leaves empty, which proves that the tile's
    // highlight reaches the top.
    button.setEnabled(true);
    button.setQuickLaunchFeedback(true);
    button.setMenuOpen(false);
    button.setDown(true);
    EXPECT_EQ(button.currentHighlightAlpha(), 0.14);
    EXPECT_NEAR(highlightAlphaAt(14, 1), 0.14 * 255, 1.5);
}

TEST(ItemMoreButton, KeyboardClicksOnlyTheTileVariant) {
    struct Case {
        bool quickLaunch, blocked;
        Qt::Key key;
        int clicks;
    };
    const Case cases[] = {
        {true, false, Qt::Key_Return, 1}, {true, false, Qt::Key_Space, 1},  {true, false, Qt::Key_Down, 1},
        {true, true, Qt::Key_Return, 0},  {true, true, Qt::Key_Down, 0},    {false, false, Qt::Key_Return, 0},
        {false, false, Qt::Key_Down, 0},  {true, false, Qt::Key_Escape, 0},
    };
    // Each row gets a new button and spy, so neither flags nor click counts carry over.
    for (const auto& c : cases) {
        ItemMoreButton button;
        button.setQuickLaunchFeedback(c.quickLaunch);
        button.setInteractionBlocked(c.blocked);
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::keyClick(&button, c.key);
        EXPECT_EQ(clicked.count(), c.clicks) << "key " << c.key << " tile " << c.quickLaunch << " blocked " << c.blocked;
    }
}

TEST(ItemMoreButton, TabGoesToTheOwnerWhenAsked) {
    QWidget window;
    // The window owns both buttons. Their creation order is also their tab order, which makes the
    // second one the target of a plain Tab.
    auto* button = new ItemMoreButton(&window);
    auto* next = new ItemMoreButton(&window);
    next->move(40, 0);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::vector<bool> calls;
    button->setAdvanceFocus([&](bool backwards) { calls.push_back(backwards); });
    button->setFocus();
    // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab, and both must report
    // backwards. The focus stays on the button because the owner's function has taken over the
    // move.
    QTest::keyClick(button, Qt::Key_Tab);
    QTest::keyClick(button, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(calls, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(button->hasFocus());

    // Without an owner's function, Tab moves the focus as usual.
    button->setAdvanceFocus(nullptr);
    QTest::keyClick(button, Qt::Key_Tab);
    // Still three calls: the earlier function is no longer asked once it has been replaced by
    // null.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(next->hasFocus());
}
