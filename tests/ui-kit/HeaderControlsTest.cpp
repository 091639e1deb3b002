/*
 * Tests the two clickable controls of a panel header through their rendered pixels, their sizes
 * and texts, and simulated clicks. `renderAtScale2` turns a widget into a transparent picture that
 * is compared directly or measured with `inkOf`. Tests that click first show the widget and wait
 * until it is exposed, then count signals with a QSignalSpy.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/panel/HeaderIcon.h"
#include "ui-kit/panel/PanelBackTitle.h"

using namespace quillon;
using namespace quillon::test;

namespace {

QImage renderAtScale2(QWidget& widget) {
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background. With it the whole widget would
    // count as ink and the empty-icon test could not expect zero pixels.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

TEST(HeaderIcon, TheGlyphWinsOverTheSymbol) {
    HeaderIcon both(QStringLiteral("xmark"), QuillonIcon::archive, std::nullopt, 18, QStringLiteral("Archive"));
    HeaderIcon glyph(std::nullopt, QuillonIcon::archive, std::nullopt, 18, QStringLiteral("Archive"));
    HeaderIcon symbol(QStringLiteral("xmark"), std::nullopt, std::nullopt, 18, QStringLiteral("Close"));
    EXPECT_EQ(both.size(), QSize(30, 32));
    EXPECT_EQ(renderAtScale2(both), renderAtScale2(glyph));
    EXPECT_NE(renderAtScale2(both), renderAtScale2(symbol));
    // Shows that the symbol alone does draw. Without this, the inequality above would also hold if
    // the symbol came out blank.
    EXPECT_GT(inkOf(renderAtScale2(symbol)).pixels, 0);
    EXPECT_EQ(both.toolTip(), QStringLiteral("Archive"));
    EXPECT_EQ(both.accessibleName(), QStringLiteral("Archive"));
}

TEST(HeaderIcon, WithNothingItIsStillAClickableButton) {
    HeaderIcon empty(std::nullopt, std::nullopt, std::nullopt, 18, QStringLiteral("Nothing"));
    empty.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&empty));
    EXPECT_EQ(inkOf(renderAtScale2(empty)).pixels, 0);
    EXPECT_EQ(empty.size(), QSize(30, 32));
    EXPECT_EQ(empty.toolTip(), QStringLiteral("Nothing"));
    QSignalSpy clicked(&empty, &QAbstractButton::clicked);
    // The button is 30 by 32, so (1, 31) is its bottom row, near the left corner: the click area
    // is the full frame, not the drawn ink.
    QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(1, 31));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(PanelBackTitle, ChevronThenTitleAllClickable) {
    PanelBackTitle title(QStringLiteral("归档"), QStringLiteral("返回待办"));
    title.resize(title.sizeHint());
    title.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&title));
    EXPECT_EQ(title.height(), 32);
    EXPECT_GT(title.width(), 30);
    EXPECT_EQ(title.toolTip(), QStringLiteral("返回待办"));
    EXPECT_EQ(title.accessibleName(), QStringLiteral("返回待办"));
    EXPECT_EQ(PanelBackTitle::leadingPadding, -6);

    // Ink in the chevron's frame and in the title's.
    const QImage image = renderAtScale2(title);
    // These are device pixels at scale 2: 60 by 64 is a frame of 30 by 32, and the title's part
    // starts at 64 / 2 = 32, leaving a gap of 2 between them.
    EXPECT_GT(inkOf(image.copy(0, 0, 60, 64)).pixels, 0);
    EXPECT_GT(inkOf(image.copy(64, 0, image.width() - 64, 64)).pixels, 0);

    QSignalSpy clicked(&title, &QAbstractButton::clicked);
    QTest::mouseClick(&title, Qt::LeftButton, {}, QPoint(2, 2));
    // The two clicks land near opposite ends, one on the chevron's side and one on the title's,
    // and both must reach the same button.
    QTest::mouseClick(&title, Qt::LeftButton, {}, QPoint(title.width() - 2, 16));
    EXPECT_EQ(clicked.count(), 2);
}
