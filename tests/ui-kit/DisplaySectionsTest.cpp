/*
 * Checks the measures and the drawing of the section heading, divider, tail and drag card. Sizes
 * are compared with fixed numbers, while appearance is judged by rendering a widget onto a
 * transparent image and looking at which pixels received ink and in what colour. The widgets are
 * rendered directly and never shown, so each test sizes its widget itself before taking a picture.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/sections/PanelDisplaySectionDivider.h"
#include "ui-kit/sections/PanelDisplaySectionHeading.h"
#include "ui-kit/sections/PanelDisplaySectionTail.h"
#include "ui-kit/sections/PanelDragCardBackground.h"
#include "ui-kit/sections/PanelSectionGeometry.h"

using namespace quillon;
using namespace quillon::test;

namespace {

// Passing DrawChildren alone leaves out the window background that render would otherwise fill in.
// What remains opaque was painted by the widget, which is what the ink checks depend on.
QImage picture(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

TEST(DisplaySections, Measures) {
    EXPECT_EQ(PanelSectionGeometry::headingHeight(), 26);
    EXPECT_EQ(PanelSectionGeometry::dividerHeight(), 16.5);
    // A 24 inset on both sides leaves 300 - 48 = 252 for the line. With 8 above it, 0.5 of
    // thickness and 8 below, the divider comes to the 16.5 checked above.
    EXPECT_EQ(PanelSectionGeometry::dividerLine(300), QRectF(24, 8, 252, 0.5));
    // The second flag stands for a hint text being there. With one the first flag chooses between
    // 36 and 48; without one it makes no difference and 4 remains.
    EXPECT_EQ(PanelSectionGeometry::tailMinimumHeight(true, true), 36);
    EXPECT_EQ(PanelSectionGeometry::tailMinimumHeight(false, true), 48);
    EXPECT_EQ(PanelSectionGeometry::tailMinimumHeight(true, false), 4);
    EXPECT_EQ(PanelSectionGeometry::tailMinimumHeight(false, false), 4);
}

TEST(DisplaySections, HeadingWithoutDetailShowsTheTitleAtTheLeadingEdge) {
    PanelDisplaySectionHeading heading(QStringLiteral("菜单栏展示"), std::nullopt);
    heading.resize(300, heading.height());
    EXPECT_EQ(heading.height(), 26);
    const Ink ink = inkOf(picture(heading), 40);
    EXPECT_GE(ink.bounds.left(), 24);
    // A little slack after the inset of 24, since a glyph's ink need not begin exactly at its
    // origin.
    EXPECT_LT(ink.bounds.left(), 30);
    EXPECT_LT(ink.bounds.right(), 150);
    EXPECT_LE(ink.bounds.bottom(), 18);  // the 8 points below stay empty

    heading.setDetail(QStringLiteral("3"));
    const Ink withDetail = inkOf(picture(heading), 40);
    // The detail is aligned to the trailing edge: its last ink column must fall within 267 to 276,
    // where 300 - 24 = 276 is the inset.
    EXPECT_GT(withDetail.bounds.right(), 300 - 24 - 10);
    EXPECT_LT(withDetail.bounds.right(), 300 - 24 + 1);
}

TEST(DisplaySections, TailKeepsItsSpaceWhenConcealed) {
    PanelDisplaySectionTail empty(true, std::nullopt, false);
    EXPECT_EQ(empty.minimumSizeHint().height(), 4);

    PanelDisplaySectionTail hidden(false, QStringLiteral("拖入此处，暂不展示"), false);
    hidden.resize(300, hidden.minimumSizeHint().height());
    EXPECT_EQ(hidden.height(), 48);
    EXPECT_EQ(hidden.accessibleName(), QStringLiteral("拖入此处，暂不展示"));
    EXPECT_GT(inkOf(picture(hidden)).pixels, 0);

    hidden.setConcealed(true);
    // Concealing takes away the ink and the accessible name but leaves the height at 48, so
    // content around the tail does not jump.
    EXPECT_EQ(hidden.minimumSizeHint().height(), 48);
    EXPECT_TRUE(hidden.accessibleName().isEmpty());
    EXPECT_EQ(inkOf(picture(hidden)).pixels, 0);

    PanelDisplaySectionTail shown(true, QStringLiteral("拖入此处，在菜单栏展示"), true);
    EXPECT_EQ(shown.minimumSizeHint().height(), 36);
}

TEST(DisplaySections, DividerIsAHairlineInset24) {
    PanelDisplaySectionDivider divider;
    divider.resize(200, divider.height());
    // Widget heights are whole numbers, so the measure of 16.5 is rounded up.
    EXPECT_EQ(divider.height(), 17);
    QImage image(divider.size() * 2, QImage::Format_ARGB32_Premultiplied);
    // At two device pixels per point the half-point line fills exactly one pixel row. The ink is
    // measured in device pixels: x 24 becomes 48, y 8 becomes 16 and the width 152 becomes 304.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    divider.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const Ink ink = inkOf(image);
    EXPECT_EQ(ink.bounds, QRect(48, 16, 304, 1));
}

TEST(DragCard, RaisedOnlyByItsFeedbackOpacity) {
    PanelDragCardBackground card(0);
    // The widget is larger than its card by the shadow margins, because a widget cannot paint
    // outside its own bounds.
    card.resize(200 + card.shadowMargins().left() + card.shadowMargins().right(),
                44 + card.shadowMargins().top() + card.shadowMargins().bottom());
    const QRect cardRect = card.cardRect().toRect();
    EXPECT_EQ(cardRect.size(), QSize(200, 44));

    auto inkOutsideCard = [&](const QImage& image) {
        QImage outside = image;
        QPainter eraser(&outside);
        // Clear mode really erases the card's pixels; painting transparent in the default mode
        // would leave them as they were. The work is done on a copy, so the caller's image stays
        // whole for the edge colour checks.
        eraser.setCompositionMode(QPainter::CompositionMode_Clear);
        eraser.fillRect(cardRect, Qt::transparent);
        eraser.end();
        return inkOf(outside);
    };

    const QImage flat = picture(card);
    EXPECT_EQ(inkOutsideCard(flat).pixels, 0);
    // A plain surface tile: its edge is the surface grey, not blue.
    const QColor edge = pixel(flat, cardRect.center().x(), cardRect.top());
    EXPECT_EQ(edge.red(), edge.blue());

    card.setFeedbackOpacity(1);
    const QImage raised = picture(card);
    const Ink shadow = inkOutsideCard(raised);
    EXPECT_GT(shadow.pixels, 0);
    // Ink below the card's lower edge shows that the shadow extends downwards.
    EXPECT_GT(shadow.bounds.bottom(), cardRect.bottom());
    // The outline tints the edge toward blue.
    const QColor tinted = pixel(raised, cardRect.center().x(), cardRect.top());
    EXPECT_GT(tinted.blue(), tinted.red());
}
