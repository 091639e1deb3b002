/*
 * Checks the inline message shown in a panel: its height, the row each line is drawn in, and its
 * optional action button. Expected geometry is worked out from the numbers in message(): an inset
 * of 23 at each side and 18 px lines, with 8 px of padding above and below. Drawing is judged from
 * pixels, by rendering onto a white image and scanning it with rowHasInk or drawsColor. The last
 * test wraps the view in a PanelHost, so that a change of appearance in the settings reaches the
 * button.
 */
#include <QImage>
#include <cstdlib>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/appearance/FakeDesktopAppearance.h"
#include "ui-kit/messages/PanelInlineMessage.h"
#include "ui-kit/panel/PanelHost.h"

using namespace quillon;

namespace {

PanelInlineMessageContent message(QStringList lines, std::optional<QString> action = std::nullopt) {
    PanelInlineMessageContent content;
    // The third value is the width kept for the action: 40 px with a title, 0 without one.
    content.layout = {std::move(lines), 18, action ? 40.0 : 0.0};
    content.fontSize = 12.5;
    content.inset = 23;
    content.color = Qt::black;
    content.actionTitle = std::move(action);
    return content;
}

// Scans the image's full width, not just the band's, so ink in the side insets counts too. The
// bottom is exclusive: a band from 8 to 26 reads y = 8 to 25 and shares no pixel with the next
// row.
bool rowHasInk(const QImage& image, const QRectF& band) {
    for (int y = int(band.top()); y < int(band.bottom()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
        }
    }
    return false;
}

TEST(PanelInlineMessage, HeightIsLinesTimesLineHeightPlusPadding) {
    EXPECT_EQ(PanelInlineMessage::heightFor({{}, 18, 0}), 18 + 16);  // empty still takes one line
    EXPECT_EQ(PanelInlineMessage::heightFor({{"a", "b", "c"}, 18, 0}), 3 * 18 + 16);
    PanelInlineMessage view(message({"a", "b"}));
    EXPECT_EQ(view.height(), 2 * 18 + 16);
    EXPECT_EQ(view.sizeHint().height(), 2 * 18 + 16);
}

TEST(PanelInlineMessage, DrawsEveryGivenLineInItsOwnRowWithoutRewrapping) {
    // Far wider than the 74 px a row offers here (120 - 2 * 23), so a view that wrapped it again
    // would need more than one row.
    const QString longLine = QStringLiteral("存储失败，请检查磁盘空间后重试。存储失败，请检查磁盘空间后重试。");
    PanelInlineMessage view(message({"same", "same", longLine}));
    view.resize(120, view.height());
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // text only, no background
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(view.lineRect(index), QRectF(23, 8 + 18 * index, 120 - 46, 18)) << index;
        EXPECT_TRUE(rowHasInk(image, view.lineRect(index))) << "line " << index;
    }
    EXPECT_FALSE(rowHasInk(image, QRectF(0, 8 + 18 * 3, 120, 8)));  // nothing wrapped below
    EXPECT_EQ(view.actionButton(), nullptr);
}

TEST(PanelInlineMessage, ReservesTheActionWidthAndRunsTheAction) {
    int runs = 0;
    auto content = message({"no space left"}, QStringLiteral("Retry"));
    content.action = [&] { ++runs; };
    PanelInlineMessage view(std::move(content));
    view.resize(300, view.height());
    view.show();
    ASSERT_NE(view.actionButton(), nullptr);
    EXPECT_EQ(view.actionButton()->geometry(), QRect(300 - 23 - 40, 8, 40, 18));
    EXPECT_EQ(view.actionButton()->text(), "Retry");
    // The text gives up the button's 40 px and a gap of 8: it is 206 px wide and ends at x = 229,
    // and the button starts at 237.
    EXPECT_EQ(view.lineRect(0).width(), 300 - 46 - 8 - 40);
    view.actionButton()->click();
    EXPECT_EQ(runs, 1);

    view.setContent(message({"no space left"}));
    EXPECT_EQ(view.actionButton(), nullptr);
}

// Whether some pixel of `image` is `color` within 2 per channel (the cores of
// large glyphs are drawn at full coverage).
bool drawsColor(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - color.red()) <= 2 && std::abs(pixel.green() - color.green()) <= 2 &&
                std::abs(pixel.blue() - color.blue()) <= 2) {
                return true;
            }
        }
    }
    return false;
}

TEST(PanelInlineMessage, TheActionIsTheSharedBlueOfThePanelsScheme) {
    StyleSettings settings;
    FakeDesktopAppearance desktop{false};
    settings.setDesktopAppearance(&desktop);
    settings.setAppearance(AppAppearance::light);
    auto content = message({"no space left"}, QStringLiteral("Retry"));
    // Large glyphs have fully covered pixels; in small text, antialiasing could blend every pixel
    // with the background and leave no exact match.
    content.fontSize = 28;
    content.layout = {{"no space left"}, 36, 90};
    auto* view = new PanelInlineMessage(std::move(content));
    PanelHost host(settings, view);
    host.resize(320, view->height());
    // Asks for the button anew at each call, so no pointer is kept across the change of
    // appearance.
    const auto actionPicture = [&] {
        QImage image(view->actionButton()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view->actionButton()->render(&image);
        return image;
    };
    const QColor lightBlue = VisualStyle::palette(ColorScheme::light).blue;
    const QColor darkBlue = VisualStyle::palette(ColorScheme::dark).blue;
    // The checks for the opposite colour mean something only while the two blues differ by more
    // than 2 in some channel.
    ASSERT_EQ(darkBlue, QColor(0x0A, 0x84, 0xFF));
    EXPECT_TRUE(drawsColor(actionPicture(), lightBlue));
    EXPECT_FALSE(drawsColor(actionPicture(), darkBlue));

    settings.setAppearance(AppAppearance::dark);
    EXPECT_TRUE(drawsColor(actionPicture(), darkBlue));
    EXPECT_FALSE(drawsColor(actionPicture(), lightBlue));
}

}  // namespace
