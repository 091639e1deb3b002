// Shortcut names made of combining marks (a base letter with thousands of accents) are
// measured and drawn as shown: their first marks, which is all that piles up on the
// letter. Measured whole, each mark cost tens of microseconds at every start.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "quick-launch/menubar/ShortcutLabelDrawing.h"
#include "quick-launch/menubar/ShortcutMenuLayout.h"
#include "quick-launch/panel/QuickLaunchTileFace.h"
#include "ui-kit/text/TextHeadFit.h"

namespace quillon::test {
namespace {

QString markedLetters(int count, qsizetype perBase) {
    QString text;
    for (int i = 0; i < count; ++i) text += QLatin1Char('a') + QString(perBase, QChar(0x0301));
    return text;
}

TEST(MarkNames, AreMeasuredAsShown) {
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"a letter with a million marks", QLatin1Char('a') + QString(999999, QChar(0x0301))},
        {"a million marks alone", QString(1000000, QChar(0x0301))},
        {"a hundred letters of 10,000 marks", markedLetters(100, 10000)},
        {"ordinary", QStringLiteral("Mail")},
    };
    for (const auto& c : cases) {
        // The name as a label and a caption show it: at most 64 units per character.
        const QString shown = TextHeadFit::shownHead(c.name);
        for (const QuickLaunchDisplayMode mode : {QuickLaunchDisplayMode::iconWithText, QuickLaunchDisplayMode::cornerLabel}) {
            EXPECT_EQ(ShortcutMenuLayout::labelWidth(c.name, mode), ShortcutMenuLayout::labelWidth(shown, mode)) << c.what;
        }
        const QFont& font = ShortcutMenuLayout::menuFont();
        EXPECT_EQ(ShortcutMenuLayout::fittedText(c.name, font, 64), ShortcutMenuLayout::fittedText(shown, font, 64))
            << c.what;
        EXPECT_EQ(QuickLaunchTileFace::captionTruncates(c.name), QuickLaunchTileFace::captionTruncates(shown)) << c.what;

        // Drawn in the menu bar as the label picture does.
        QImage image(64, 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawShortcutLabel(painter, c.name, QRectF(0, 0, 64, 22), false, Qt::black);
    }
}

}  // namespace
}  // namespace quillon::test
