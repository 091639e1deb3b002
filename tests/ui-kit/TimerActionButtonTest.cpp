/*
 * Checks the timer action button in two layers: the layout arithmetic on fixed numbers, then real
 * widgets driven by synthetic clicks, palette changes and rendered images. The layout places the
 * symbol, the title baseline and a guide line that the button reports as its ink bottom. Buttons
 * that ask for alignment end the guide at the title's ink, the others at the frame's bottom edge.
 * Colour tests need the buttons inside a panel host, as the expected colours come from its
 * settings.
 */
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/controls/TimerActionButton.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/Contrast.h"

using namespace quillon;
using namespace quillon::test;

TEST(TimerActionLayout, InkOffsetIsHowFarTheInkReachesBelowTheBaseline) {
    const QFont& font = TimerActionStyle::font();
    const QFontMetricsF metrics(font);
    // Both letters have descenders, so the result must be clearly positive; the upper bound allows
    // one unit beyond the font's own descent.
    const double descender = TimerActionLayout::inkOffset(QStringLiteral("gy"), font);
    EXPECT_GT(descender, 1);
    EXPECT_LE(descender, metrics.descent() + 1);
    // Ink that stays above the baseline gives 0, and so does an empty title.
    EXPECT_EQ(TimerActionLayout::inkOffset(QStringLiteral("—"), font), 0);
    EXPECT_EQ(TimerActionLayout::inkOffset(QString(), font), 0);
    // Only the sign is checked, since whether these characters dip below the baseline depends on
    // the font.
    EXPECT_GE(TimerActionLayout::inkOffset(QStringLiteral("开始"), font), 0);
}

TEST(TimerActionLayout, PlacesSymbolWordAndGuide) {
    const auto aligned = TimerActionLayout::compute(28, 13, 3, 1.5, true, QStringLiteral("play.fill"));
    // In a frame 36 high, an 18 high symbol centres at (36 - 18) / 2 = 9; the shift makes it 10.
    EXPECT_EQ(aligned.symbolRect, QRectF(5, 10, 16, 18));  // centred, then one point down
    EXPECT_EQ(aligned.titleBaseline, QPointF(27, 23));
    // The guide is the baseline plus the ink offset passed in: 23 + 1.5 = 24.5.
    EXPECT_EQ(aligned.timerInkBottom, 24.5);

    const auto plain = TimerActionLayout::compute(28, 13, 3, 1.5, false, QStringLiteral("play.fill"));
    EXPECT_EQ(plain.symbolRect.top(), 9);
    EXPECT_EQ(plain.timerInkBottom, 36);  // the frame's bottom edge

    // Alignment alone does not lower a symbol: the bell stays at 9 because its name is not among
    // those that shift.
    const auto bell = TimerActionLayout::compute(28, 13, 3, 1.5, true, QStringLiteral("bell"));
    EXPECT_EQ(bell.symbolRect.top(), 9);
    for (const char* moving : {"play.fill", "pause.fill", "stop.fill"})
        EXPECT_TRUE(TimerActionLayout::shiftsWithInkLine(QString::fromLatin1(moving)));
    // The match is on the full name, so the variant without the suffix stays put.
    EXPECT_FALSE(TimerActionLayout::shiftsWithInkLine(QStringLiteral("play")));
}

TEST(TimerActionButton, ClickableEverywhereInItsTarget) {
    TimerActionButton button(QStringLiteral("开始"), QStringLiteral("play.fill"), TimerActionStyle::primary(), false, false);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    EXPECT_EQ(button.size(), QSize(60, 36));
    EXPECT_EQ(button.accessibleName(), QStringLiteral("开始"));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    // In a 60 by 36 button this is the last pixel of the far corner, so the two clicks span the
    // whole target, well outside symbol and word.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(59, 35));
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 3);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(30, 18));
    EXPECT_EQ(clicked.count(), 3);
}

TEST(TimerActionButton, DisabledColourUnlessPreserved) {
    StyleSettings settings;
    settings.setAppearance(AppAppearance::dark);
    auto* content = new QWidget;
    auto* plain = new TimerActionButton(QStringLiteral("结束"), QStringLiteral("stop.fill"), TimerActionStyle::secondary(),
                                        false, false, content);
    auto* keeps = new TimerActionButton(QStringLiteral("暂停"), QStringLiteral("pause.fill"), TimerActionStyle::primary(),
                                        false, true, content);
    // The colours are read only after the content sits in a host with the dark settings. The host
    // is declared after the settings, so it is destroyed before them.
    PanelHost host(settings, content);
    const VisualPalette& dark = VisualStyle::palette(ColorScheme::dark);
    // The blue as its words read on the panel.
    const auto readingBlue = [](const VisualPalette& colors) { return legibleInk(colors.blue, colors.surface, kSmallTextRatio); };
    EXPECT_EQ(plain->currentColor(), dark.secondary);
    EXPECT_EQ(keeps->currentColor(), readingBlue(dark));

    content->setEnabled(false);  // disabled through the surrounding controls
    EXPECT_EQ(plain->currentColor(), dark.disabled);
    EXPECT_EQ(keeps->currentColor(), readingBlue(dark));

    // The content is still disabled here, so this shows that a preserved colour follows a change
    // of appearance instead of keeping the dark value.
    settings.setAppearance(AppAppearance::light);
    EXPECT_EQ(keeps->currentColor(), readingBlue(VisualStyle::palette(ColorScheme::light)));

    // The word is drawn in that colour.
    QImage image(keeps->size(), QImage::Format_ARGB32_Premultiplied);
    // White has a red value of 255, so the background can never pass the test for blue ink below,
    // which wants red under 80.
    image.fill(Qt::white);
    keeps->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    bool blueInk = false;
    // Starting at x = 25 leaves out the symbol, which ends at 5 + 16 = 21 in the layout test, so
    // the ink found belongs to the word.
    for (int x = 25; x < 60 && !blueInk; ++x)
        for (int y = 0; y < 36 && !blueInk; ++y) {
            const QColor c = pixel(image, x, y);
            blueInk = c.blue() > 200 && c.red() < 80;
        }
    EXPECT_TRUE(blueInk);
}

TEST(TimerActionButton, AlignedButtonsDeclareTheirInkLineAndLowerTheSymbol) {
    TimerActionButton aligned(QStringLiteral("开始"), QStringLiteral("play.fill"), QColor(Qt::black), true, false);
    TimerActionButton plain(QStringLiteral("开始"), QStringLiteral("play.fill"), QColor(Qt::black), false, false);
    EXPECT_EQ(timerInkBottom(plain), 36);
    const TimerActionLayout layout = aligned.currentLayout();
    EXPECT_EQ(timerInkBottom(aligned), layout.titleBaseline.y() +
                                           TimerActionLayout::inkOffset(QStringLiteral("开始"), TimerActionStyle::font()));
    EXPECT_LT(timerInkBottom(aligned), 36);

    // Renders at two pixels per point and returns the top row of the symbol's ink. The crop is in
    // image pixels, hence the right edge times 2; without it the title's ink could decide the
    // result.
    auto symbolTop = [](TimerActionButton& button) {
        QImage image(button.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const double symbolRight = button.currentLayout().symbolRect.right();
        return inkOf(image.copy(0, 0, int(symbolRight * 2), image.height()), 128).bounds.top();
    };
    EXPECT_EQ(symbolTop(aligned) - symbolTop(plain), 2);  // one point at scale 2
}
