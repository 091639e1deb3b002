/*
 * Checks small controls of the panel: the add icon, the sort grip, the keycap and the validation
 * message. Sizes and positions are compared in points, while ink is judged on pictures rendered at
 * a higher scale. Controls that follow language or appearance are put in a PanelHost with settings
 * local to the test, which are then switched while the control exists. The keycap test instead
 * changes the shared settings and has to set them back.
 */
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ImageProbe.h"
#include "ui-kit/controls/InlineKeyboardKeycap.h"
#include "ui-kit/controls/InputValidationMessage.h"
#include "ui-kit/controls/PanelAddIcon.h"
#include "ui-kit/controls/PanelSortGrip.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/style/SystemColors.h"

using namespace quillon;
using namespace quillon::test;

TEST(PanelAddIcon, RoundCapsReachTheCanvasEdges) {
    const QRectF canvas = PanelAddIcon::canvasRect();
    // The canvas sits in the middle of the 20 by 30 icon, with 4 points free at each side and 9
    // above and below.
    EXPECT_EQ(canvas, QRectF(4, 9, 12, 12));
    PanelAddIcon icon;
    EXPECT_EQ(icon.size(), QSize(20, 30));
    QPalette palette = icon.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    icon.setPalette(palette);
    QImage picture(icon.size() * 4, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(4);
    picture.fill(Qt::transparent);
    // Passing only DrawChildren leaves out the window background. With it the whole picture would
    // be filled, and the ink bounds would be those of the widget and not of the plus.
    icon.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // Each arm reaches 1 point beyond its end points: the ink spans the full 12 points.
    const Ink ink = inkOf(picture, 128);
    EXPECT_NEAR(ink.bounds.left() / 4.0, 4, 0.3);
    // The right edge of an integer rectangle is its last pixel, so 1 is added to get the outer
    // border: pixel 63 means 64 / 4 = 16 points.
    EXPECT_NEAR((ink.bounds.right() + 1) / 4.0, 16, 0.3);
    EXPECT_NEAR(ink.bounds.top() / 4.0, 9, 0.3);
    EXPECT_NEAR((ink.bounds.bottom() + 1) / 4.0, 21, 0.3);
}

TEST(PanelSortGrip, TwoCapsulesCentredInTheFrame) {
    const auto capsules = PanelSortGrip::capsuleRects(40);
    // The capsules are 12 wide, so they start at (40 - 12) / 2 = 14. Two heights of 2 and a gap of
    // 3 make 7, and (30 - 7) / 2 = 11.5 centres them in the 30-point frame.
    EXPECT_EQ(capsules[0], QRectF(14, 11.5, 12, 2));
    EXPECT_EQ(capsules[1], QRectF(14, 16.5, 12, 2));
    PanelSortGrip grip(40);
    EXPECT_EQ(grip.size(), QSize(40, 30));
    EXPECT_EQ(grip.accessibleName(), QStringLiteral("拖拽排序"));

    StyleSettings settings;
    settings.setEnglish(true);
    auto* content = new PanelSortGrip(24);
    PanelHost host(settings, content);
    EXPECT_EQ(content->accessibleName(), QStringLiteral("Drag to reorder"));
    // Switching back shows that the name follows each change and not just the first.
    settings.setEnglish(false);
    EXPECT_EQ(content->accessibleName(), QStringLiteral("拖拽排序"));
}

TEST(InlineKeyboardKeycap, ShowsCtrlInItsOwnScheme) {
    EXPECT_EQ(InlineKeyboardKeycap::keyLabel(), QStringLiteral("Ctrl"));
    const VectorImage& light = InlineKeyboardKeycap::lightCommand();
    const VectorImage& dark = InlineKeyboardKeycap::darkCommand();
    EXPECT_EQ(light.size().height(), 18);
    EXPECT_GE(light.size().width(), 20);
    EXPECT_FALSE(light.isTemplate());
    // The addresses are compared, so forScheme has to return the same object as darkCommand and
    // not an equal copy.
    EXPECT_EQ(&InlineKeyboardKeycap::forScheme(ColorScheme::dark), &dark);

    const QImage lightPicture = light.render(2);
    const QImage darkPicture = dark.render(2);
    EXPECT_NE(lightPicture, darkPicture);
    // Inside the border the text is the strongest ink: dark on the light cap, light on the dark one.
    auto strongestInnerPixel = [](const QImage& picture) {
        // At scale 2 the 4 pixels cut from each side are 2 points, enough to drop the border. In
        // ARGB32 the colour is not multiplied by alpha, so lightness can be read directly.
        const QImage inner = picture.copy(QRect(QPoint(0, 0), picture.size()).adjusted(4, 4, -4, -4))
                                 .convertToFormat(QImage::Format_ARGB32);
        QColor strongest(0, 0, 0, 0);
        for (int y = 0; y < inner.height(); ++y)
            for (int x = 0; x < inner.width(); ++x)
                if (qAlpha(inner.pixel(x, y)) > strongest.alpha()) strongest = QColor::fromRgba(inner.pixel(x, y));
        return strongest;
    };
    const QColor lightText = strongestInnerPixel(lightPicture);
    const QColor darkText = strongestInnerPixel(darkPicture);
    // A blank picture would return the transparent black that the search starts with, which would
    // pass the lightness check below. The alpha check rules that out.
    EXPECT_GT(lightText.alpha(), 100);
    EXPECT_LT(lightText.lightness(), 60);
    EXPECT_GT(darkText.lightness(), 200);

    // The shared scheme changing does not alter either image.
    StyleSettings::shared().setAppearance(AppAppearance::dark);
    EXPECT_EQ(InlineKeyboardKeycap::lightCommand().render(2), lightPicture);
    // The shared settings outlive this test, so a dark appearance left here would reach the tests
    // that run after it.
    StyleSettings::shared().setAppearance(AppAppearance::system);
}

TEST(InputValidationMessage, RedElevenPointVerbatim) {
    StyleSettings settings;
    settings.setAppearance(AppAppearance::light);
    auto* message = new InputValidationMessage(QStringLiteral("<b>标题</b>不能为空"));
    PanelHost host(settings, message);
    // As plain text the tags are shown as typed, so a message that quotes user input cannot turn
    // into markup.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("<b>标题</b>不能为空"));
    EXPECT_NEAR(QFontInfo(message->font()).pixelSize(), 11, 0.6);
    EXPECT_EQ(message->palette().color(QPalette::WindowText), VisualStyle::palette(ColorScheme::light).red);
    settings.setAppearance(AppAppearance::dark);
    EXPECT_EQ(message->palette().color(QPalette::WindowText), VisualStyle::palette(ColorScheme::dark).red);

    InputValidationMessage empty(QString{});
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_EQ(empty.font(), message->font());
}
