// What the desktop's tray host decides for the bar: which end a new icon goes to, so
// that the icons show in Menu Bar order on every host, and whether anything shows at all.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/menubar/tray/DesktopTrayHost.h"
#include "tests/platform-menubar/TrayTestRig.h"

namespace quillon {
namespace {

using test::TrayRig;

// waybar adds new icons on the right and sends a click's place inside the icon; the
// others add on the left and send places on the screen.
TEST(TrayHostOrder, TheHostsProgramSaysWhereANewIconGoesAndWhatItsClickPlacesMean) {
    const std::vector<std::pair<const char*, bool>> programs{
        {"waybar", true}, {".waybar-wrapped", true}, {"xfce4-panel", false}, {"swaybar", false},
        {"plasmashell", false}, {"gnome-shell", false}, {"", false},
    };
    for (const auto& [program, waybar] : programs) {
        EXPECT_EQ(trayHostPlacesNewIconsRight(QString::fromUtf8(program)), waybar) << program;
        EXPECT_EQ(trayHostReportsClicksInsideTheIcon(QString::fromUtf8(program)), waybar) << program;
    }
}

TEST(TrayHostOrder, IconsShowInMenuBarOrderWhicheverEndTheHostAddsThemTo) {
    TrayRig rig;
    rig.host->setPlacesNewIconsRight(true);
    // As the shell makes them: the app's item, then each module left of it.
    TrayStatusItem* app = rig.create(QStringLiteral("QuillonApp"));
    TrayStatusItem* motto = rig.create(QStringLiteral("QuillonModule-motto"));
    TrayStatusItem* todo = rig.create(QStringLiteral("QuillonModule-todo"));
    const QList<StatusItem*> leftToRight{todo, motto, app};
    ASSERT_EQ(rig.bar.orderedItems(), leftToRight);
    rig.settle(1);
    // A host that adds on the right gets them left to right.
    EXPECT_EQ(rig.bar.iconOrder(), leftToRight);

    // Another bar takes over (one that adds on the left): all are made anew, right to left.
    rig.host->set(false, false);
    rig.host->setPlacesNewIconsRight(false);
    rig.host->set(true, false);
    rig.settle(1);
    EXPECT_EQ(rig.bar.iconOrder(), (QList<StatusItem*>{app, motto, todo}));
}

TEST(TrayHostOrder, TheBarShowsItemsOnlyWhileATrayIsThereAndNoFasterThanItsPace) {
    TrayRig rig(false, false);
    QSignalSpy shown(&rig.bar, &StatusBar::itemsShownChanged);
    EXPECT_FALSE(rig.bar.showsItems());
    EXPECT_GT(rig.bar.picturePeriod(), 0.0);
    rig.host->set(true, false);
    EXPECT_TRUE(rig.bar.showsItems());
    rig.host->set(false, false);
    EXPECT_FALSE(rig.bar.showsItems());
    EXPECT_EQ(shown.count(), 2);
}

}  // namespace
}  // namespace quillon
