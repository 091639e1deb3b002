/*
 * Checks that the watcher treats overlapping menus as one stretch of tracking: began comes with
 * the first to open, ended when none is left.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>

#include "platform/menubar/MenuTrackingWatcher.h"

namespace quillon {
namespace {

TEST(MenuTrackingWatcher, BeginsWithTheFirstOpenMenuAndEndsWithTheLast) {
    MenuTrackingWatcher watcher;
    QSignalSpy began(&watcher, &MenuTrackingWatcher::began);
    QSignalSpy ended(&watcher, &MenuTrackingWatcher::ended);
    QMenu first;
    first.addAction(QStringLiteral("Settings…"));
    // On the heap without a parent, so the test can delete it while it is open.
    auto* second = new QMenu;
    second->addAction(QStringLiteral("Quit"));

    first.popup(QPoint(10, 10));
    second->popup(QPoint(40, 40));
    EXPECT_EQ(began.count(), 1);
    first.hide();
    EXPECT_EQ(ended.count(), 0);
    delete second;  // a menu deleted while open closes too
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(watcher.isTracking());

    QWidget notAMenu;
    notAMenu.show();
    EXPECT_EQ(began.count(), 1);
}

}  // namespace
}  // namespace quillon
