// A bar that started as the strip because no tray was there moves its items into a
// tray that appears later, and the callers' items and buttons keep working; given a way
// to make the strip, it brings the strip back while the tray is away.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/menubar/tray/FakeTrayHost.h"
#include "platform/menubar/tray/SwitchToTrayStatusBar.h"
#include "tests/support/QStringPrinter.h"

namespace quillon {
namespace {

QStringList names(const QList<StatusItem*>& items) {
    QStringList list;
    for (const StatusItem* item : items) list.append(item->autosaveName());
    return list;
}

FakeStatusButton* fakeButton(StatusBar& bar, const QString& name) {
    return static_cast<FakeStatusBar&>(bar).item(name)->fakeButton();
}

TEST(SwitchToTrayStatusBar, ATrayThatAppearsLaterTakesEveryItemWithItsOrderAndLook) {
    auto owned = std::make_unique<FakeStatusBar>();
    QPointer<FakeStatusBar> strip = owned.get();
    auto ownedHost = std::make_unique<FakeTrayHost>(false, false);
    FakeTrayHost* host = ownedHost.get();
    SwitchToTrayStatusBar bar(std::move(owned), std::move(ownedHost), [] {
        auto tray = std::make_unique<FakeStatusBar>();
        tray->setReportsGeometry(false);
        return tray;
    });
    EXPECT_TRUE(bar.reportsGeometry());

    // As the shell makes them: the app's item, modules left of it, a shortcut beside one.
    StatusItem* app = bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* todo = bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::variable);
    StatusItem* motto = bar.createItem(QStringLiteral("QuillonModule-motto"), StatusItemLength::square);
    StatusItem* shortcut = bar.createItem(QStringLiteral("QuillonShortcut-1"), 30, StatusItemPlacement::justLeftOf(todo));
    const QStringList order{"QuillonModule-motto", "QuillonShortcut-1", "QuillonModule-todo", "QuillonApp"};
    EXPECT_EQ(names(bar.orderedItems()), order);
    EXPECT_EQ(names(strip->orderedItems()), order);

    QMenu menu;
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  Write 12:00")));
    todo->button()->setToolTip(QStringLiteral("打开待办提醒"));
    todo->button()->setSquareForm(StatusSquareForm{QStringLiteral("glyph"), true, {}, QStringLiteral("Write 12:00")});
    app->button()->setMenu(&menu);
    motto->setVisible(false);
    QSignalSpy clicks(todo->button(), &StatusButton::clicked);
    fakeButton(*strip, QStringLiteral("QuillonModule-todo"))->click();
    EXPECT_EQ(clicks.count(), 1);

    QSignalSpy screens(&bar, &StatusBar::screenParametersChanged);
    host->set(true, false);
    ASSERT_TRUE(bar.hasSwitched());
    EXPECT_TRUE(strip.isNull());
    EXPECT_FALSE(bar.reportsGeometry());
    EXPECT_EQ(screens.count(), 1);
    StatusBar& tray = bar.current();
    EXPECT_EQ(names(tray.orderedItems()), order);
    EXPECT_EQ(names(bar.orderedItems()), order);
    const StatusButton* moved = fakeButton(tray, QStringLiteral("QuillonModule-todo"));
    EXPECT_EQ(moved->title().text, QStringLiteral("  Write 12:00"));
    EXPECT_EQ(moved->toolTip(), QStringLiteral("打开待办提醒"));
    ASSERT_TRUE(moved->squareForm());
    EXPECT_EQ(moved->squareForm()->text, QStringLiteral("Write 12:00"));
    EXPECT_EQ(fakeButton(tray, QStringLiteral("QuillonApp"))->menu(), &menu);
    EXPECT_FALSE(static_cast<FakeStatusBar&>(tray).item(QStringLiteral("QuillonModule-motto"))->isVisible());
    EXPECT_EQ(static_cast<FakeStatusBar&>(tray).item(QStringLiteral("QuillonShortcut-1"))->length(), 30);

    // The callers' items keep working on the tray's.
    todo->button()->setTitle(StatusItemTitle(QStringLiteral("  Write 12:01")));
    EXPECT_EQ(moved->title().text, QStringLiteral("  Write 12:01"));
    fakeButton(tray, QStringLiteral("QuillonModule-todo"))->click();
    EXPECT_EQ(clicks.count(), 2);
    bar.removeItem(shortcut);
    EXPECT_EQ(static_cast<FakeStatusBar&>(tray).item(QStringLiteral("QuillonShortcut-1")), nullptr);

    // Once in the tray, it stays there.
    host->set(false, false);
    host->set(true, false);
    EXPECT_EQ(&bar.current(), &tray);
}

TEST(SwitchToTrayStatusBar, WhileTheTrayIsAwayTheStripShowsEveryItemAndAReturningTrayTakesThemAgain) {
    // As a start on sway with waybar: the tray first.
    auto ownedHost = std::make_unique<FakeTrayHost>(true, false);
    FakeTrayHost* host = ownedHost.get();
    auto makeTray = [] {
        auto tray = std::make_unique<FakeStatusBar>();
        tray->setReportsGeometry(false);
        return tray;
    };
    int stripsMade = 0;
    SwitchToTrayStatusBar bar(makeTray(), std::move(ownedHost), makeTray, [&stripsMade] {
        ++stripsMade;
        return std::make_unique<FakeStatusBar>();
    }, /*firstIsTray=*/true);
    bar.setAppearance(BarAppearance::light);
    ASSERT_TRUE(bar.hasSwitched());

    StatusItem* app = bar.createItem(QStringLiteral("QuillonApp"), StatusItemLength::square);
    StatusItem* todo = bar.createItem(QStringLiteral("QuillonModule-todo"), StatusItemLength::variable);
    StatusItem* figures = bar.createItem(QStringLiteral("QuillonModule-systemStatus"), StatusItemLength::square);
    const QStringList order{"QuillonModule-systemStatus", "QuillonModule-todo", "QuillonApp"};
    todo->button()->setToolTip(QStringLiteral("打开待办提醒"));
    figures->setVisible(false);
    QSignalSpy clicks(todo->button(), &StatusButton::clicked);
    QSignalSpy screens(&bar, &StatusBar::screenParametersChanged);
    QSignalSpy shown(&bar, &StatusBar::itemsShownChanged);

    // The bar is killed: the strip comes, with every item in order and its values.
    host->set(false, false);
    ASSERT_EQ(stripsMade, 1);
    EXPECT_FALSE(bar.hasSwitched());
    EXPECT_TRUE(bar.reportsGeometry());
    EXPECT_EQ(screens.count(), 1);
    EXPECT_EQ(shown.count(), 1);
    StatusBar& strip = bar.current();
    EXPECT_EQ(names(strip.orderedItems()), order);
    EXPECT_EQ(fakeButton(strip, QStringLiteral("QuillonModule-todo"))->toolTip(), QStringLiteral("打开待办提醒"));
    EXPECT_FALSE(static_cast<FakeStatusBar&>(strip).item(QStringLiteral("QuillonModule-systemStatus"))->isVisible());
    // The strip draws in the app's own look, and follows it.
    EXPECT_EQ(strip.appearance(), BarAppearance::light);
    bar.setAppearance(BarAppearance::dark);
    EXPECT_EQ(strip.appearance(), BarAppearance::dark);
    EXPECT_EQ(bar.appearance(), BarAppearance::dark);
    bar.setAppearance(BarAppearance::light);
    EXPECT_EQ(strip.appearance(), BarAppearance::light);
    fakeButton(strip, QStringLiteral("QuillonModule-todo"))->click();
    EXPECT_EQ(clicks.count(), 1);

    // The bar returns and takes the items again; it may go and come any number of times.
    for (int round = 0; round < 2; ++round) {
        host->set(true, false);
        ASSERT_TRUE(bar.hasSwitched());
        EXPECT_FALSE(bar.reportsGeometry());
        EXPECT_EQ(names(bar.current().orderedItems()), order);
        fakeButton(bar.current(), QStringLiteral("QuillonModule-todo"))->click();
        host->set(false, false);
        EXPECT_FALSE(bar.hasSwitched());
        EXPECT_EQ(names(bar.current().orderedItems()), order);
    }
    EXPECT_EQ(stripsMade, 3);
    EXPECT_EQ(clicks.count(), 3);
    app->button()->setToolTip(QStringLiteral("QuillonTodo"));
    EXPECT_EQ(fakeButton(bar.current(), QStringLiteral("QuillonApp"))->toolTip(), QStringLiteral("QuillonTodo"));
}

}  // namespace
}  // namespace quillon
