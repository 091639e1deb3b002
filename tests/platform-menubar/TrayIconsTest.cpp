// The tray's icons as the desktop's panel receives them: their pace, their order,
// nothing while no tray is there, and their ink for the panel's own background.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QSystemTrayIcon>
#include <cmath>

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "tests/platform-menubar/TrayTestRig.h"

namespace quillon {
namespace {

using test::TrayRig;

QImage glyph(int shade) {
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 4; y < 32; ++y) {
        for (int x = 4; x < 4 + shade % 28 + 1; ++x) image.setPixelColor(x, y, Qt::black);
    }
    image.setDevicePixelRatio(2);
    return image;
}

// Counts the pictures the tray is given: each setIcon makes a new QIcon.
struct IconChanges {
    explicit IconChanges(TrayStatusItem* item) : item(item), last(item->icon().cacheKey()) {}
    // Records a change seen now, at `time`.
    void look(double time) {
        const qint64 key = item->icon().cacheKey();
        if (key == last) return;
        last = key;
        times.push_back(time);
    }
    // The most changes within any one second.
    int mostInOneSecond() const {
        int most = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            int in = 0;
            for (size_t j = i; j < times.size() && times[j] < times[i] + 1.0 - 1e-9; ++j) ++in;
            most = std::max(most, in);
        }
        return most;
    }
    TrayStatusItem* item;
    qint64 last;
    std::vector<double> times;
};

QColor inkAt(const TrayStatusItem* item) {
    const QImage icon = item->icon().pixmap(QSize(48, 48)).toImage();
    return icon.pixelColor(24, 24);
}

TEST(TrayIcons, AStreamOfChangesCostsThePanelAPictureEveryTenSecondsAndItsLastIsNotLost) {
    // Each picture costs the desktop's panel a D-Bus transfer it decodes and paints (Plasma:
    // about 6 % of a core per picture a second): a few go out at once, then one every ten
    // seconds however fast the item changes.
    struct Case {
        const char* what;
        double step;     // seconds between two changes
        double seconds;  // how long they go on
    };
    for (const Case& c : {Case{"a picture every 40 ms", 0.04, 60}, Case{"a figure that changes every second", 1, 120}}) {
        SCOPED_TRACE(c.what);
        TrayRig rig;
        TrayStatusItem* item = rig.create(QStringLiteral("QuillonModule-systemStatus"));
        rig.settle(30);
        ASSERT_TRUE(item->hasIcon());
        IconChanges changes(item);
        const double start = rig.time.uptime();
        const int steps = int(c.seconds / c.step);
        for (int step = 1; step <= steps; ++step) {
            item->button()->setImage(StatusImage{glyph(step), true});
            rig.time.advance(c.step);
            changes.look(rig.time.uptime() - start);
        }
        // Within any stretch of W seconds: at most the three at once and one per ten seconds
        // (changes are looked at once a step: a stretch may be a step longer than seen).
        for (size_t i = 0; i < changes.times.size(); ++i) {
            for (size_t j = i + 1; j < changes.times.size(); ++j) {
                const double stretch = changes.times[j] - changes.times[i];
                EXPECT_LE(double(j - i + 1), 3 + (stretch + c.step) / 10 + 1e-6)
                    << (j - i + 1) << " pictures within " << stretch << " s, from " << changes.times[i] << " s";
            }
        }
        EXPECT_LE(changes.mostInOneSecond(), 2);
        // Still flowing: a picture about every ten seconds, not frozen.
        EXPECT_GE(double(changes.times.size()), c.seconds / 10);
        // The last picture is the one the tray has once the pace allows.
        rig.settle(10);
        const QImage shown = item->icon().pixmap(QSize(48, 48)).toImage();
        const QImage last = tray::trayArtwork(item->button()->cellContent(), item->button()->image(), 48, QColor(0, 0, 0));
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), last);

        // After a quiet spell a change (a reminder falling due, then handled) shows at once.
        rig.settle(30);
        for (int change = 0; change < 2; ++change) {
            const qint64 before = item->icon().cacheKey();
            item->button()->setImage(StatusImage{glyph(1000 + change), true});
            rig.settle(0.5);
            EXPECT_NE(item->icon().cacheKey(), before) << "change " << change << " waited";
        }
    }
}

TEST(TrayIcons, ChangesInOneTurnGoOutTogetherAndTheSamePictureNotAtAll) {
    TrayRig rig;
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonModule-todo"));
    rig.settle(1);
    IconChanges changes(item);
    // Image and title set in one go: one picture, on the next turn.
    item->button()->setImage(StatusImage{glyph(3), true});
    item->button()->setTitle(StatusItemTitle(QStringLiteral("  12:34")));
    changes.look(0);
    EXPECT_TRUE(changes.times.empty());
    rig.settle();
    changes.look(0);
    EXPECT_EQ(changes.times.size(), 1u);
    // The same picture again, as callers write on every tick: the tray gets nothing.
    for (int tick = 1; tick <= 10; ++tick) {
        item->button()->setImage(StatusImage{glyph(3), true});
        item->button()->setTitle(StatusItemTitle(QStringLiteral("  12:34")));
        item->redraw();
        rig.settle(1);
        changes.look(tick);
    }
    EXPECT_EQ(changes.times.size(), 1u);
}

TEST(TrayIcons, NothingIsDrawnWhileNoTrayIsThereAndAllComeBackWithOne) {
    TrayRig rig(false, false);  // no tray at all (GNOME without an extension)
    int drawn = 0;
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonModule-systemStatus"));
    item->button()->setSquareForm(StatusSquareForm{QStringLiteral("figure"), true, [&drawn](int side) {
                                                       ++drawn;
                                                       QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
                                                       image.fill(Qt::black);
                                                       return image;
                                                   }});
    for (int second = 0; second < 10; ++second) {
        item->button()->setImage(StatusImage{glyph(second), true});
        rig.settle(1);
    }
    EXPECT_FALSE(item->hasIcon());
    EXPECT_EQ(drawn, 0);

    rig.host->set(true, false);  // a tray appears: the icon is made once it settled
    rig.settle(1);
    ASSERT_TRUE(item->hasIcon());
    EXPECT_EQ(drawn, int(tray::iconSides.size()));

    rig.host->set(false, false);  // the panel quits: no icon, no more drawing
    EXPECT_FALSE(item->hasIcon());
    drawn = 0;
    for (int second = 0; second < 5; ++second) {
        item->button()->setSquareForm(StatusSquareForm{QStringLiteral("figure") + QString::number(second), true,
                                                       [&drawn](int side) {
                                                           ++drawn;
                                                           return QImage(side, side, QImage::Format_ARGB32_Premultiplied);
                                                       }});
        rig.settle(1);
    }
    EXPECT_EQ(drawn, 0);
}

// WCAG contrast of two opaque colours.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(TrayIcons, TemplatesAreInkedForThePanelNotForTheAppsAppearance) {
    // xfce4-panel 4.18's backgrounds as measured on screen (Adwaita): light, and in its dark mode.
    const QColor lightPanel(0xf6, 0xf5, 0xf4);
    const QColor darkPanel(0x35, 0x35, 0x35);
    struct Case {
        bool panelDark;
        BarAppearance app;
        QColor panel;
    };
    for (const Case& c : {Case{false, BarAppearance::dark, lightPanel}, Case{false, BarAppearance::light, lightPanel},
                          Case{true, BarAppearance::light, darkPanel}, Case{true, BarAppearance::dark, darkPanel}}) {
        SCOPED_TRACE(std::string(c.panelDark ? "dark" : "light") + " panel, app " +
                     (c.app == BarAppearance::dark ? "dark" : "light"));
        TrayRig rig(true, false, c.panelDark);
        TrayStatusItem* item = rig.create(QStringLiteral("QuillonApp"));
        item->button()->setImage(StatusImage{glyph(27), true});
        rig.bar.setAppearance(c.app);
        rig.settle(1);
        EXPECT_EQ(rig.bar.appearance(), c.panelDark ? BarAppearance::dark : BarAppearance::light);
        const QColor ink = inkAt(item);
        EXPECT_EQ(ink.alpha(), 255);
        EXPECT_GE(contrast(ink, c.panel), 3.0) << qPrintable(ink.name());
    }

    // The panel turns dark while the app stays light: the icon follows the panel.
    TrayRig rig(true, false, false);
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonApp"));
    item->button()->setImage(StatusImage{glyph(27), true});
    rig.settle(1);
    EXPECT_EQ(inkAt(item), QColor(0, 0, 0));
    rig.background->setDark(true);
    rig.settle(1);
    EXPECT_EQ(inkAt(item), QColor(255, 255, 255));
    EXPECT_GE(contrast(inkAt(item), darkPanel), 3.0);
}

}  // namespace
}  // namespace quillon
