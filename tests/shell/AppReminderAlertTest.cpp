// A reminder falling due shows on the to-do item as the orange capsule with its text
// in the picture (no title), and the item returns to its title once the reminder is
// dealt with.
#include "tests/shell/AppTestSupport.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

class AppReminderAlertTest : public AppTest {
protected:
    static bool hasOrange(const QImage& picture) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.alpha() > 200 && pixel.red() > 230 && pixel.green() > 120 && pixel.green() < 170 &&
                    pixel.blue() < 40) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST_F(AppReminderAlertTest, ADueReminderTurnsTheToDoItemIntoTheCapsuleAndBack) {
    launch();
    ASSERT_TRUE(app->store().add(QStringLiteral("Call the bank")));
    const QUuid id = app->store().snapshot().active.first().id;
    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(60), time.now()));
    settle();
    FakeStatusItem* todo = item(SettingsModule::todo);
    ASSERT_NE(todo, nullptr);
    ASSERT_NE(todo->button(), nullptr);
    EXPECT_FALSE(hasOrange(todo->button()->image().image));  // the glyph and the to-do's title

    time.advance(61);
    app->store().tick(time.now());
    settle();
    ASSERT_EQ(app->store().pendingReminders().size(), 1);
    // The alert: a wide orange capsule, drawn in colour (not a template).
    EXPECT_TRUE(hasOrange(todo->button()->image().image));
    EXPECT_FALSE(todo->button()->image().isTemplate);
    EXPECT_GT(todo->length(), 60);

    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(3600), time.now()));
    settle();
    EXPECT_TRUE(app->store().pendingReminders().isEmpty());
    EXPECT_FALSE(hasOrange(todo->button()->image().image));
}

// With no reminder waiting, an expired countdown's alert names itself in the
// tooltip and the accessibility label, not the idle "打开待办提醒".
TEST_F(AppReminderAlertTest, AnExpiredCountdownsAlertIsTheToDoItemsTooltip) {
    launch();
    ASSERT_TRUE(app->store().add(QStringLiteral("Call the bank")));
    const QUuid id = app->store().snapshot().active.first().id;
    app->store().select(id);
    app->store().start(id, ClockMode::countdown, 1, time.now());
    settle();
    FakeStatusItem* todo = item(SettingsModule::todo);
    ASSERT_NE(todo, nullptr);
    ASSERT_NE(todo->button(), nullptr);
    EXPECT_EQ(todo->button()->toolTip(), QStringLiteral("打开待办提醒"));  // running: nothing to announce

    time.advance(61);
    app->store().tick(time.now());
    settle();
    ASSERT_TRUE(app->store().pendingReminders().isEmpty());
    ASSERT_TRUE(app->store().snapshot().session);
    ASSERT_EQ(app->store().snapshot().session->phase, ClockPhase::expired);
    EXPECT_TRUE(hasOrange(todo->button()->image().image));
    EXPECT_EQ(todo->button()->toolTip(), QStringLiteral("Call the bank · 时间到"));
    const QString label = todo->button()->accessibilityLabel();
    EXPECT_TRUE(label == QStringLiteral("Call the bank · 时间到") || label.startsWith(QStringLiteral("Call the bank · 时间到；")))
        << label.toStdString();
}

}  // namespace

namespace {

// The audio system is readied once, about a minute before the first reminder or countdown
// may ring, and not at all while the to-do sound is off or nothing is coming.
TEST_F(AppReminderAlertTest, TheAlertSoundIsReadiedAMinuteBeforeItMayRing) {
    launch();
    ASSERT_TRUE(app->store().add(QStringLiteral("Call the bank")));
    const QUuid id = app->store().snapshot().active.first().id;
    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(600), time.now()));
    const Date due = app->store().snapshot().active.first().reminder->date;  // floored to the minute
    settle();
    time.advance(due.secondsSince(time.now()) - 70);
    app->store().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 0);
    time.advance(15);  // 55 s before
    app->store().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 1);
    time.advance(60);  // due, and a later reminder
    app->store().tick(time.now());
    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(90), time.now()));
    time.advance(50);
    app->store().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 1);
}

TEST_F(AppReminderAlertTest, NothingIsReadiedWhileTheToDoSoundIsOffOrForAReminderAlreadyDue) {
    launch();
    changePreferences([](Preferences& p) { p.todoSound.enabled = false; });
    ASSERT_TRUE(app->store().add(QStringLiteral("Call the bank")));
    const QUuid id = app->store().snapshot().active.first().id;
    ASSERT_TRUE(app->store().setReminder(id, time.now().addingSeconds(120), time.now()));
    app->store().select(id);
    app->store().start(id, ClockMode::countdown, 1, time.now());
    time.advance(90);
    app->store().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 0);
    time.advance(60);
    app->store().tick(time.now());
    settle();
    changePreferences([](Preferences& p) { p.todoSound.enabled = true; });
    settle();
    EXPECT_EQ(alertSoundPreparations, 0);  // both are due already and ring no more
}

// A countdown that ends within the minute readies it too.
TEST_F(AppReminderAlertTest, ACountdownEndingWithinTheMinuteReadiesTheAlertSound) {
    launch();
    ASSERT_TRUE(app->store().add(QStringLiteral("Tea")));
    const QUuid id = app->store().snapshot().active.first().id;
    app->store().select(id);
    app->store().start(id, ClockMode::countdown, 2, time.now());  // two minutes
    settle();
    EXPECT_EQ(alertSoundPreparations, 0);
    time.advance(65);
    app->store().tick(time.now());
    settle();
    EXPECT_EQ(alertSoundPreparations, 1);
}

}  // namespace
