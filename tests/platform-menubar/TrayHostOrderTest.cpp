// What the desktop's tray host decides for the bar: which end a new icon goes to, so
// that the icons show in Menu Bar order on every host, and whether anything shows at all.
#include <gtest/gtest.h>

#include <QChildEvent>
#include <QSignalSpy>
#include <vector>

#include "platform/menubar/tray/DesktopTrayHost.h"
#include "tests/platform-menubar/TrayTestRig.h"
#include "tests/support/QStringPrinter.h"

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

// Plasma's tray (its watcher is kded's, or plasmashell's own) sorts the icons by Title.
TEST(TrayHostOrder, PlasmasWatcherSaysTheIconsAreSortedByTitle) {
    const std::vector<std::pair<const char*, bool>> programs{
        {"kded5", true}, {"kded6", true}, {"plasmashell", true}, {"waybar", false},
        {"xfce4-panel", false}, {"swaybar", false}, {"", false},
    };
    for (const auto& [program, sorts] : programs) {
        EXPECT_EQ(trayHostSortsItemsByTitle(QString::fromUtf8(program)), sorts) << program;
    }
}

// The row of icons a tray host shows: it takes each icon in as the bar makes it and puts
// it at the end its program adds new icons to; an icon the bar drops leaves the row. It
// sees the icons themselves being made (an item's only child made after it is its tray
// icon), with the bar's time, so icons made in one turn, which a real host could take
// in either order, show as well.
class HostRow final : public QObject {
public:
    explicit HostRow(test::TrayRig& rig) : rig_(rig) {}
    void watch(std::initializer_list<StatusItem*> items) {
        for (StatusItem* item : items) item->installEventFilter(this);
    }

    QList<StatusItem*> row;
    std::vector<Date> madeAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* item = static_cast<StatusItem*>(watched);
        if (event->type() == QEvent::ChildRemoved) row.removeAll(item);
        if (event->type() == QEvent::ChildAdded) {
            row.removeAll(item);
            if (rig_.host->placesNewIconsRight()) {
                row.append(item);
            } else {
                row.prepend(item);
            }
            madeAt.push_back(rig_.time.now());
        }
        return false;
    }

private:
    test::TrayRig& rig_;
};

// The items' names, left to right.
QString namesOf(const QList<StatusItem*>& items) {
    QStringList names;
    for (StatusItem* item : items) names.append(item->autosaveName());
    return names.join(u' ');
}

// Each icon reached the host at a moment of its own.
::testing::AssertionResult madeOneAtATime(const std::vector<Date>& madeAt) {
    for (size_t i = 1; i < madeAt.size(); ++i) {
        if (madeAt[i] <= madeAt[i - 1]) {
            return ::testing::AssertionFailure() << "icons " << i << " and " << i + 1 << " were made in the same turn";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(TrayHostOrder, IconsShowInMenuBarOrderWhicheverEndTheHostAddsThemTo) {
    TrayRig rig;
    HostRow host(rig);
    rig.host->setPlacesNewIconsRight(true);
    // As the shell makes them: the app's item, then each module left of it.
    TrayStatusItem* app = rig.create(QStringLiteral("QuillonApp"));
    TrayStatusItem* motto = rig.create(QStringLiteral("QuillonModule-motto"));
    TrayStatusItem* todo = rig.create(QStringLiteral("QuillonModule-todo"));
    host.watch({app, motto, todo});
    const QList<StatusItem*> leftToRight{todo, motto, app};
    ASSERT_EQ(rig.bar.orderedItems(), leftToRight);
    for (int step = 0; step < 20; ++step) rig.settle(0.05);
    // A host that adds on the right (waybar).
    EXPECT_EQ(namesOf(host.row), namesOf(leftToRight));

    // Another bar takes over, one that adds on the left (xfce4-panel, swaybar, Plasma).
    rig.host->set(false, false);
    EXPECT_TRUE(host.row.isEmpty()) << "icons left after the tray went: " << namesOf(host.row).toStdString();
    rig.host->setPlacesNewIconsRight(false);
    rig.host->set(true, false);
    for (int step = 0; step < 20; ++step) rig.settle(0.05);
    EXPECT_EQ(namesOf(host.row), namesOf(leftToRight));

    // An item that comes later, between two others, takes its place among them.
    TrayStatusItem* pomodoro = rig.create(QStringLiteral("QuillonModule-pomodoro"), StatusItemPlacement::justLeftOf(motto));
    host.watch({pomodoro});
    for (int step = 0; step < 20; ++step) rig.settle(0.05);
    EXPECT_EQ(namesOf(host.row), namesOf({todo, pomodoro, motto, app}));
    EXPECT_TRUE(madeOneAtATime(host.madeAt));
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
