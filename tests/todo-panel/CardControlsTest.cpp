// The small drawn controls of the to-do rows: glyph geometry, the completion circle's
// check mark, and the add rows' title colours.
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "todo-panel/card/CircleControl.h"
#include "todo-panel/card/TodoAddButton.h"
#include "todo-panel/card/TodoControlGlyph.h"

using namespace quillon;

namespace {

// Calls the static size, path and colour functions of the row controls and compares the results
// with fixed numbers, without painting anything. The last test works differently: it shows a real
// add button, sends it a hover event and reads its state back, because that state depends on the
// live button. Any change to a size or grey in the controls has to be repeated here.
TEST(CardControlsTest, GlyphsHaveTheirBoxesAndThePlusFollowsItsSize) {
    using Kind = TodoControlGlyph::Kind;
    EXPECT_EQ(TodoControlGlyph::boxSide(Kind::add), 17);
    for (Kind kind : {Kind::expand, Kind::collapse, Kind::confirm, Kind::cancel}) EXPECT_EQ(TodoControlGlyph::boxSide(kind), 20);

    EXPECT_EQ(TodoControlGlyph::path(Kind::add, 1.5).boundingRect().size(), QSizeF(0, 0));  // a plus of zero length
    // The arms are 1.5 shorter than the given size and centred in the 17-wide box: 11.5 gives a
    // length of 10, from 8.5 - 5 = 3.5 to 8.5 + 5 = 13.5.
    EXPECT_EQ(TodoControlGlyph::path(Kind::add, 11.5).boundingRect(), QRectF(QPointF(3.5, 3.5), QPointF(13.5, 13.5)));
    // Chevron down for shown subtasks, right for hidden ones.
    EXPECT_EQ(TodoControlGlyph::path(Kind::expand, 0).boundingRect(), QRectF(QPointF(4.5, 7.5), QPointF(15.5, 13)));
    // The bounds of the other chevron with x and y swapped, so both look the same size when a card
    // toggles.
    EXPECT_EQ(TodoControlGlyph::path(Kind::collapse, 0).boundingRect(), QRectF(QPointF(7.5, 4.5), QPointF(13, 15.5)));
}

TEST(CardControlsTest, CheckMarkSizeRoundsToTheNearestHalfPoint) {
    // Before rounding these are 9/17 of the diameter; 20 gives 10.59, which goes down to 10.5 and
    // not up to 11.
    EXPECT_EQ(CircleControl::checkmarkPointSize(17), 9);
    EXPECT_EQ(CircleControl::checkmarkPointSize(18), 9.5);   // 9.53
    EXPECT_EQ(CircleControl::checkmarkPointSize(20), 10.5);  // 10.59
    // The circle stands in the middle of its 28-wide column, which takes the clicks.
    CircleControl circle(18, 30);
    EXPECT_EQ(circle.size(), QSize(28, 30));
    // Centred both ways: (28 - 18) / 2 = 5 across and (30 - 18) / 2 = 6 down.
    EXPECT_EQ(CircleControl::circleRect(18, 30), QRectF(5, 6, 18, 18));
}

TEST(CardControlsTest, AddTitleGreysFollowTheSchemeAndInteraction) {
    const QColor ink(20, 20, 20);
    EXPECT_EQ(TodoAddButton::titleColor(ColorScheme::light, TodoAddInteraction::idle, ink), QColor(104, 104, 104));
    EXPECT_EQ(TodoAddButton::titleColor(ColorScheme::light, TodoAddInteraction::hovered, ink), QColor(77, 77, 77));
    EXPECT_EQ(TodoAddButton::titleColor(ColorScheme::light, TodoAddInteraction::pressed, ink), QColor(72, 72, 72));
    EXPECT_EQ(TodoAddButton::titleColor(ColorScheme::dark, TodoAddInteraction::hovered, ink), ink);
    // In Dark a press makes the ink slightly transparent instead of changing its grey; the
    // tolerance allows for alpha being stored as an integer.
    EXPECT_NEAR(TodoAddButton::titleColor(ColorScheme::dark, TodoAddInteraction::pressed, ink).alphaF(), 0.92, 0.01);
}

TEST(CardControlsTest, ADisabledAddButtonStaysIdleUnderThePointer) {
    QWidget panel;
    auto* button = new TodoAddButton(QStringLiteral("添加待办"), false, &panel);
    button->setGeometry(0, 0, 200, 55);
    panel.show();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QEvent hoverEnter(QEvent::HoverEnter);
    // Sent directly, so the state changes before the next line, with no real pointer and no event
    // loop.
    QCoreApplication::sendEvent(button, &hoverEnter);
    EXPECT_EQ(button->interaction(), TodoAddInteraction::hovered);
    button->setDown(true);
    EXPECT_EQ(button->interaction(), TodoAddInteraction::pressed);
    button->setDown(false);
    // No leave event comes first, so disabling alone has to end the hover.
    button->setEnabled(false);
    EXPECT_EQ(button->interaction(), TodoAddInteraction::idle);
}

}  // namespace
