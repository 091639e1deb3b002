/*
 * Drives the menu bar alert for due reminders and expired countdowns, with fakes for the bar, the
 * frame clock and the reduced motion setting. A redraw takes the pending items and the time, and
 * returns a width while there is something to show, or nothing. The picture reaches the button
 * through the sink, and between redraws the clock's frames replace it. What is shown depends on
 * the earlier redraws too, so the tests step through time in order.
 */
#include "reminders/menubar/TodoReminderAlertController.h"

#include <gtest/gtest.h>

#include "platform/menubar/fake/FakeStatusBar.h"
#include "platform/motion/FakeFrameClock.h"
#include "platform/motion/FakeReducedMotion.h"
#include "reminders/menubar/StatusButtonAlertSink.h"
#include "tests/reminders/ReminderTestSupport.h"
#include "ui-kit/style/Units.h"

namespace quillon {
namespace {

using test::reminded;
using test::utc;

// The controller is declared after the three fakes because it is constructed from them, and it is
// destroyed before them. The button and the sink exist only once SetUp has run.
class TodoReminderAlertControllerTest : public ::testing::Test {
protected:
    FakeStatusBar bar;
    FakeFrameClock clock{100.0};
    FakeReducedMotion reduced{false};
    TodoReminderAlertController alert{bar, clock, reduced};
    FakeStatusButton* button = nullptr;
    std::shared_ptr<StatusButtonAlertSink> sink;

    void SetUp() override {
        ScreenInfo screen;
        screen.name = QStringLiteral("DP-1");
        screen.scale = 2;
        bar.setScreens({screen});
        auto* item = static_cast<FakeStatusItem*>(bar.createItem(QStringLiteral("QuillonTodo"), StatusItemLength::variable));
        button = item->fakeButton();
        button->setFont(fontOfPixelSize(13));
        button->setTitle(QStringLiteral("  写周报"));
        sink = std::make_shared<StatusButtonAlertSink>(button);
    }

    // Leaves out both optional arguments, so only the pending items can raise an alert; the
    // countdown test uses the overload that takes a snapshot.
    std::optional<double> redraw(const QList<TodoItem>& pending, Date now) {
        return alert.redraw(pending, now, std::nullopt, std::nullopt, sink);
    }
};

TEST_F(TodoReminderAlertControllerTest, NothingDueLeavesTheButtonToTheShell) {
    EXPECT_FALSE(redraw({}, utc(9, 0)));
    EXPECT_TRUE(button->image().isNull());
    EXPECT_EQ(button->title().text, QStringLiteral("  写周报"));
    EXPECT_FALSE(alert.view().isAnimating());
}

TEST_F(TodoReminderAlertControllerTest, ADueReminderPutsTheAnimatedCapsuleOnTheButton) {
    // An empty pass an hour earlier makes the reminder fall due between two redraws.
    redraw({}, utc(9, 0));
    const TodoItem due = reminded('A', utc(10, 0));
    const std::optional<double> width = redraw({due}, utc(10, 0, 0.5));
    ASSERT_TRUE(width);
    const QString text = QStringLiteral("A · 时间到");
    EXPECT_EQ(alert.menuState().text, text);
    EXPECT_EQ(*width, TodoReminderMenuArtwork::capsuleWidth(text, button->font()) + 7);
    EXPECT_EQ(button->image().size(), QSizeF(*width, 24));
    EXPECT_TRUE(button->title().isEmpty());
    EXPECT_EQ(button->imagePosition(), ImagePosition::imageOnly);
    EXPECT_TRUE(alert.view().isAnimating());

    // The cache key identifies an image's content, so a different key after 0.2 seconds shows that
    // the clock alone, without a redraw, produced a new picture.
    const qint64 shown = button->image().image.cacheKey();
    clock.advance(0.2);
    EXPECT_NE(button->image().image.cacheKey(), shown);

    // Eight seconds later the count replaces the announcement, still animating the same run.
    const std::optional<QUuid> run = alert.motionState().id;
    // The run's id was copied before this redraw; an equal id afterwards shows that the change of
    // text did not start the animation anew.
    ASSERT_TRUE(redraw({due}, utc(10, 0, 9)));
    EXPECT_EQ(alert.menuState().text, QStringLiteral("待处理 1"));
    EXPECT_EQ(alert.motionState().id, run);
}

TEST_F(TodoReminderAlertControllerTest, SilencingLeavesAStillCapsuleUntilAnotherReminderFallsDue) {
    redraw({}, utc(9, 0));
    const TodoItem a = reminded('A', utc(10, 0));
    redraw({a}, utc(10, 0));
    alert.silence();
    // A width is still returned here: silencing ends the movement and the clock's ticking, but the
    // capsule stays as long as the reminder is pending.
    ASSERT_TRUE(redraw({a}, utc(10, 0, 1)));
    EXPECT_FALSE(alert.view().isAnimating());
    EXPECT_FALSE(clock.isTicking());

    // The silence covers A only. B falls due at 10:05 and starts the animation again, although A
    // is still in the list.
    redraw({a, reminded('B', utc(10, 5))}, utc(10, 5));
    EXPECT_TRUE(alert.view().isAnimating());

    EXPECT_FALSE(redraw({}, utc(10, 6)));
    EXPECT_FALSE(alert.view().isAnimating());
    alert.stop();
}

TEST_F(TodoReminderAlertControllerTest, AnExpiredCountdownOfAnOpenToDoIsAnnouncedFromTheSnapshot) {
    TodoSnapshot snapshot;
    snapshot.active = {test::item('A'), test::item('B')};
    ClockSession session;
    session.id = test::idOf('S');
    // The session names its to-do by id only; the title in the announcement has to be found among
    // the active items, here the second one.
    session.itemID = test::idOf('B');
    session.mode = ClockMode::countdown;
    session.phase = ClockPhase::expired;
    snapshot.session = session;

    ASSERT_TRUE(alert.redraw({}, utc(10, 0), snapshot, sink));
    EXPECT_EQ(alert.menuState().text, QStringLiteral("B · 时间到"));
    EXPECT_TRUE(alert.view().isAnimating());

    // The session itself stays expired, but its id no longer matches an active item.
    snapshot.active.removeLast();  // its to-do was completed: nothing to show
    EXPECT_FALSE(TodoReminderAlertController::countdownItem(snapshot));
    EXPECT_FALSE(alert.redraw({}, utc(10, 0, 1), snapshot, sink));
    EXPECT_FALSE(alert.view().isAnimating());
}

}  // namespace
}  // namespace quillon
