// The to-do item on the real strip while a panel is open: its width is frozen, so
// completing a to-do, undoing it and the clock's ticks may widen the item but never
// narrow it, and the selected to-do keeps its title.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/foundation/FakeTime.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/strip/StripStatusBar.h"
#include "platform/menubar/strip/StripX11.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "reminders/menubar/TodoReminderAlertController.h"
#include "shell/app/MenuBarArtworkSource.h"
#include "shell/menubar/MenuBarStatusItems.h"
#include "tests/support/TempFolders.h"

using namespace quillon;

namespace {

// Runs a real AppStore and the real menu bar items on an X11 strip, with time, frames and reduced
// motion faked, and measures the to-do item after each change. A store change emits statusUpdates,
// which makes the fixture push a full snapshot into the items; the event loop must then run before
// a width is read. Both tests lock the widths first and compare every later width with the widest
// seen so far.
class FrozenTodoItemX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the pointers below are never
        // used while still null.
        if (!strip::runsOnX11()) GTEST_SKIP() << "needs an X11 display: run under xvfb-run";
        QDir().mkpath(folders.file(QStringLiteral("logs")));
        log = std::make_unique<DiagnosticLog>(folders.file(QStringLiteral("logs")), time);
        store = std::make_unique<AppStore>(folders.file(QStringLiteral("tasks.sqlite")), false, *log, time, time);
        bar = std::make_unique<StripStatusBar>(StripOptions{QString()});
        items = std::make_unique<MenuBarStatusItems>(*bar, menuBarArtwork(*bar), MenuBarStatusActions{}, time, time,
                                                     [](const QString&, const QString&, const LogFields&) {});
        items->setReminderAlert(std::make_unique<TodoReminderAlertController>(*bar, frames, motion));
        // Connected only once the items exist, because redraw() dereferences them.
        QObject::connect(store.get(), &AppStore::statusUpdates, store.get(), [this] { redraw(); });
        items->apply(preferences, false);
        // The signal reports later changes only, so the initial state is drawn by hand.
        redraw();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar->stripWindow()));
    }

    void redraw() {
        const QList<TodoItem> pending = store->pendingReminders();
        QStringList titles;
        // Titles are built from the same list that is passed on, so both keep the same order and
        // length.
        for (const TodoItem& item : pending) titles.append(item.title);
        items->updateTodo(TodoStatusInput{store->snapshot(), store->clock().now(), titles, pending});
    }

    void settle() {
        // Handling one event can queue another, so the queue is drained several times. This does
        // not wait for real time to pass.
        for (int pass = 0; pass < 6; ++pass) QCoreApplication::processEvents();
    }

    // Looked up afresh on each call by its autosave name; null when the strip has no such item,
    // which stripWidth() does not check for.
    StatusItem* todoItem() const {
        for (StatusItem* item : bar->orderedItems()) {
            if (item->autosaveName() == MenuBarStatusItems::kAutosavePrefix + QStringLiteral("Module-todo")) return item;
        }
        return nullptr;
    }
    // The width the strip gives the item: what it paints and what a click must hit.
    double stripWidth() const { return bar->slotRect(todoItem()).width(); }
    // A missing text and an empty one both come back as an empty string.
    QString shownTitle() { return items->titles().shownText(SettingsModule::todo).value_or(QString()); }

    test::ScopedXdg xdg;
    test::TempFolder folders;
    FakeTime time;
    FakeFrameClock frames;
    FakeReducedMotion motion;
    Preferences preferences;
    std::unique_ptr<DiagnosticLog> log;
    std::unique_ptr<AppStore> store;
    std::unique_ptr<StripStatusBar> bar;
    std::unique_ptr<MenuBarStatusItems> items;
};

TEST_F(FrozenTodoItemX11Test, FrozenWidthOnlyGrowsAndTheSelectedTitleStaysWhileThePanelIsOpen) {
    ASSERT_TRUE(store->add(QStringLiteral("Write the quarterly report")));
    ASSERT_TRUE(store->add(QStringLiteral("Go")));
    ASSERT_TRUE(store->add(QStringLiteral("Call the bank")));
    const QList<TodoItem> active = store->snapshot().active;
    ASSERT_EQ(active.size(), 3);
    // Picked by position rather than by title, so the other two entries are the unselected ones
    // whatever order the store lists them in.
    const TodoItem selected = active.first();
    store->select(selected.id);
    store->start(selected.id, ClockMode::stopwatch, std::nullopt, time.now());
    settle();
    ASSERT_NE(todoItem(), nullptr);
    ASSERT_FALSE(shownTitle().isEmpty());

    items->lockWidths();  // the to-do panel opens
    settle();
    double frozen = stripWidth();
    // Without a real starting width, the "never narrower" checks could pass on an item that shows
    // nothing.
    ASSERT_GT(frozen, 24);
    int steps = 0;
    const auto check = [&](const QString& step) {
        ++steps;
        settle();
        const double now = stripWidth();
        EXPECT_GE(now, frozen) << step.toStdString();
        // Once the selected to-do is completed there may be no selection, and then no title is
        // required.
        if (store->snapshot().selectedItem()) {
            EXPECT_FALSE(shownTitle().isEmpty()) << step.toStdString();
        }
        // The bar rises with each growth: from 100, a step to 130 passes, and a later 120 fails
        // although it is still above 100.
        frozen = std::max(frozen, now);
    };
    const auto tick = [&](const QString& step, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            // The clock moves before the store is ticked, so each tick sees a new second and gets
            // its own width check.
            time.advance(1);
            store->tick(time.now());
            check(step + QStringLiteral(", second %1").arg(second));
        }
    };
    tick(QStringLiteral("opened"), 3);
    for (const TodoItem& other : {active.at(1), active.at(2)}) {
        store->complete(other);
        check(QStringLiteral("completed ") + other.title);
        tick(QStringLiteral("after completing ") + other.title, 3);
        store->undo();
        check(QStringLiteral("undid ") + other.title);
        tick(QStringLiteral("after undoing ") + other.title, 3);
    }
    // Prefers the store's current copy, since the one taken earlier predates the start and the
    // ticks.
    store->complete(store->snapshot().selectedItem() ? *store->snapshot().selectedItem() : selected);
    check(QStringLiteral("completed the selected to-do"));
    tick(QStringLiteral("after completing the selected to-do"), 3);
    store->undo();
    check(QStringLiteral("undid the selected to-do's completion"));
    // Seventy seconds, so the run crosses a full minute of the fake clock.
    tick(QStringLiteral("after undoing the selected to-do's completion"), 70);
    // The steps add up to 94: 3 on opening, 8 for each of the two other to-dos, 4 after completing
    // the selected one and 71 after undoing that.
    EXPECT_GT(steps, 80);
    EXPECT_EQ(store->snapshot().selectedID, selected.id);
    EXPECT_FALSE(shownTitle().isEmpty());
}

TEST_F(FrozenTodoItemX11Test, FrozenWidthOnlyGrowsThroughReminderCapsulesAndAnExpiredCountdown) {
    ASSERT_TRUE(store->add(QStringLiteral("Write the quarterly report")));
    ASSERT_TRUE(store->add(QStringLiteral("Call the bank")));
    const QList<TodoItem> active = store->snapshot().active;
    ASSERT_EQ(active.size(), 2);
    const TodoItem selected = active.first();
    const TodoItem reminded = active.at(1);
    store->select(selected.id);
    ASSERT_TRUE(store->setReminder(reminded.id, time.now().addingSeconds(120), time.now()));
    store->start(selected.id, ClockMode::countdown, 1, time.now());
    settle();
    ASSERT_FALSE(shownTitle().isEmpty());

    items->lockWidths();
    settle();
    double frozen = stripWidth();
    ASSERT_GT(frozen, 24);
    int capsules = 0;
    const auto check = [&](const QString& step) {
        settle();
        const double now = stripWidth();
        EXPECT_GE(now, frozen) << step.toStdString();
        // Counts the checks that found an alert target, not separate alerts, so one alert lasting
        // several seconds adds several.
        if (items->reminderAlertTarget()) ++capsules;
        frozen = std::max(frozen, now);
    };
    const auto tick = [&](const QString& step, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            time.advance(1);
            store->tick(time.now());
            check(step + QStringLiteral(", second %1").arg(second));
        }
    };
    // The reminder is set 120 seconds ahead, so 190 steps leave 70 seconds in which its capsule
    // can appear and change the width.
    tick(QStringLiteral("countdown"), 190);  // the countdown expires, then the reminder falls due
    TodoItem due;
    for (const TodoItem& item : store->snapshot().active) {
        // Fetched again by id because the earlier copy was made before the reminder was set.
        if (item.id == reminded.id) due = item;
    }
    store->complete(due);
    check(QStringLiteral("completed the reminded to-do"));
    tick(QStringLiteral("after the completion"), 3);
    store->undo();
    check(QStringLiteral("undid the completion"));
    tick(QStringLiteral("after the undo"), 12);
    store->stop();
    check(QStringLiteral("stopped the countdown"));
    tick(QStringLiteral("after the stop"), 3);
    // Proves that a reminder was really showing during some of the width checks; otherwise the
    // test could pass without covering capsules.
    EXPECT_GT(capsules, 0);
}

}  // namespace
