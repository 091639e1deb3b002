// What a tray host is sent for an item whose picture and words change all the time (the
// system figures), counted over a simulated minute on the bar's clock: a host reads the
// whole item again for any change it is told of, so the picture and the words go out
// together, and the app wakes for the item only when something goes out.
#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <vector>

#include "platform/menubar/StatusButton.h"
#include "tests/platform-menubar/TrayTestRig.h"

namespace quillon {
namespace {

using test::TrayRig;

StatusSquareForm paceFigure(int value) {
    return StatusSquareForm{QStringLiteral("figure:%1").arg(value), true,
                            [value](int side) {
                                QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
                                image.fill(Qt::transparent);
                                for (int x = 0; x < side; ++x) {
                                    for (int y = side - 1 - (value % side); y < side; ++y) image.setPixel(x, y, qRgba(0, 0, 0, 255));
                                }
                                return image;
                            },
                            QStringLiteral("CPU，%1%").arg(value)};
}

TEST(TrayPace, AFiguresPictureAndWordsGoOutTogetherAndNothingWakesInBetween) {
    TrayRig rig;
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonModule-systemStatus"));
    item->button()->setSquareForm(paceFigure(0));
    rig.settle(1);
    ASSERT_TRUE(item->hasIcon());
    const QSystemTrayIcon* icon = item->findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);

    std::vector<double> pictures;
    std::vector<double> words;
    qint64 picture = item->icon().cacheKey();
    QString tip = icon->toolTip();
    const int wakesBefore = rig.time.wakeCount();
    // A new figure every two seconds for a minute, looked at every 50 ms.
    for (int step = 1; step <= 1200; ++step) {
        if (step % 40 == 0) item->button()->setSquareForm(paceFigure(step / 40));
        rig.time.advance(0.05);
        const double at = step * 0.05;
        if (item->icon().cacheKey() != picture) {
            picture = item->icon().cacheKey();
            pictures.push_back(at);
        }
        if (icon->toolTip() != tip) {
            tip = icon->toolTip();
            words.push_back(at);
        }
    }
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures, words) << "the picture and the words went out at different moments";
    // The pictures' pace: three at once, then one every ten seconds.
    EXPECT_LE(pictures.size(), 3u + 6u);
    // The bar woke for the item only to send: one wake for each moment something went out.
    EXPECT_LE(rig.time.wakeCount() - wakesBefore, int(pictures.size())) << pictures.size() << " sends";
}

}  // namespace
}  // namespace quillon
