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

TEST(TrayIcons, AnIconChangesAtMostTwiceASecondAndItsLastPictureIsNotLost) {
    // A reminder capsule animating: a new picture every 40 ms for ten seconds.
    TrayRig rig;
    TrayStatusItem* item = rig.create(QStringLiteral("QuillonModule-todo"));
    rig.settle();
    ASSERT_TRUE(item->hasIcon());
    IconChanges changes(item);
    const double start = rig.time.uptime();
    for (int frame = 0; frame < 250; ++frame) {
        item->button()->setImage(StatusImage{glyph(frame), true});
        rig.time.advance(0.04);
        changes.look(rig.time.uptime() - start);
    }
    for (int step = 0; step < 20; ++step) {
        rig.time.advance(0.05);
        changes.look(rig.time.uptime() - start);
    }
    EXPECT_LE(changes.mostInOneSecond(), 2);
    EXPECT_GE(changes.times.size(), 19u);  // still about two a second, not fewer
    EXPECT_LE(changes.times.size(), 22u);
    // The burst's last picture is the one the tray has.
    const QImage shown = item->icon().pixmap(QSize(48, 48)).toImage();
    const QImage last = tray::trayArtwork(item->button()->cellContent(), item->button()->image(), 48, QColor(0, 0, 0));
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), last);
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
