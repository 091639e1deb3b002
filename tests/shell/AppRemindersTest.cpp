// To-do reminders as the delegate wires them at launch: only from an installed
// bundle, a saved reminder becomes a pending notification once notifications are
// allowed, a view answer opens the to-do panel ("reminder"), a snooze answer does
// not, and waking the machine reconciles the pending notifications again.
#include "platform/notifications/FakeNotificationCenter.h"
#include "reminders/scheduler/TodoReminderFormat.h"
#include "reminders/wiring/TodoReminderWiring.h"
#include "tests/shell/AppTestSupport.h"

using namespace quillon;
using namespace quillon::testing;

namespace {

const NotificationSettings kAllowed{AuthorizationStatus::authorized, NotificationSetting::enabled,
                                    NotificationSetting::enabled, AlertStyle::banner};

class AppRemindersTest : public AppTest {
protected:
    // The delegate goes before the centre it uses.
    ~AppRemindersTest() override { app.reset(); }

    void launchWithNotifications(bool bundled) {
        AppServices withCenter = services({QStringLiteral("quillon-todo")});
        withCenter.notifications = &center;
        withCenter.runsFromBundle = bundled;
        app = std::make_unique<QuillonTodoApp>(std::move(withCenter));
        app->startRunning();
        settle();
    }

    // A to-do with a reminder an hour from now; its id.
    QUuid addWithReminder(const QString& title) {
        EXPECT_TRUE(app->store().add(title));
        const QUuid id = app->store().snapshot().active.first().id;
        EXPECT_TRUE(app->store().setReminder(id, time.now().addingSeconds(3600), time.now()));
        settle();
        return id;
    }

    NotificationResponse answer(const QUuid& id, const QString& action) {
        const NotificationRequest* found = nullptr;
        for (const NotificationRequest& request : center.pending()) {
            if (request.identifier == todoReminderFormat::identifier(id)) found = &request;
        }
        EXPECT_NE(found, nullptr);
        return NotificationResponse{DeliveredNotification{found ? *found : NotificationRequest{}, time.now()}, action, {}};
    }

    FakeNotificationCenter center{&time};
};

TEST_F(AppRemindersTest, OutsideABundleNothingReachesTheNotificationCentre) {
    center.setSettings(kAllowed);
    launchWithNotifications(false);
    EXPECT_EQ(app->todoReminders(), nullptr);
    addWithReminder(QStringLiteral("Call the bank"));
    timeEvents.wake();
    desktopEvents.becomeActive();
    settle();
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_EQ(center.delegate(), nullptr);
    EXPECT_EQ(center.authorizationRequests(), 0);
}

TEST_F(AppRemindersTest, OutsideABundleOpeningTheToDoPanelAsksTheDesktopNothing) {
    center.setSettings(kAllowed);
    launchWithNotifications(false);
    item(SettingsModule::todo)->fakeButton()->click();
    settle();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_FALSE(center.calls().contains(QStringLiteral("getSettings")));
}

// Viewing a reminder while the to-do item is hidden: the panel hangs under the app's
// item only while that is shown, else under a shown module item, else nowhere, and an
// item that cannot hold a panel is refused as for any other opening.
TEST_F(AppRemindersTest, AViewAnswerWithTheToDoItemHiddenOpensUnderAShownItemOnly) {
    center.setSettings(kAllowed);
    launchWithNotifications(true);
    const QUuid id = addWithReminder(QStringLiteral("Call the bank"));
    const auto view = [&] {
        EXPECT_TRUE(center.respond(answer(id, kDefaultActionIdentifier)));
        settle();
    };
    const auto close = [&] {
        todoPanel().performClose();
        settle();
    };

    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::todo}; });
    view();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(todoPanel().shownUnder.back(), appItem()->fakeButton());
    close();

    // The app's item hidden too: under the first shown module item.
    changePreferences([](Preferences& value) { value.showAppIcon = false; });
    view();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(todoPanel().shownUnder.back(), item(SettingsModule::pomodoro)->fakeButton());
    close();

    // That item is not on screen: refused and recorded, nothing opens.
    changePreferences([](Preferences& value) {
        value.hiddenModules = {SettingsModule::todo, SettingsModule::motto, SettingsModule::quickLaunch,
                               SettingsModule::systemStatus};
    });
    item(SettingsModule::pomodoro)->fakeButton()->setWindow(std::nullopt);
    const size_t shownBefore = todoPanel().shownUnder.size();
    view();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_EQ(todoPanel().shownUnder.size(), shownBefore);
    EXPECT_EQ(reasons(QStringLiteral("panel.open_rejected")).last(), QStringLiteral("reminder"));

    // No shown item at all: nothing opens.
    changePreferences([](Preferences& value) { value.hiddenModules = {kFeatureModules.begin(), kFeatureModules.end()}; });
    view();
    EXPECT_FALSE(todoPanel().isVisible());
    EXPECT_FALSE(items().titles().isLocked());
}

// The tray's items have no windows; a view answer still opens the panel, under the
// to-do item or, with that hidden, under the app's item.
TEST_F(AppRemindersTest, AViewAnswerOpensTheToDoPanelWithTheTray) {
    bar.setReportsGeometry(false);
    center.setSettings(kAllowed);
    launchWithNotifications(true);
    const QUuid id = addWithReminder(QStringLiteral("Call the bank"));
    EXPECT_TRUE(center.respond(answer(id, kDefaultActionIdentifier)));
    settle();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(todoPanel().shownUnder.back(), item(SettingsModule::todo)->fakeButton());
    todoPanel().performClose();

    changePreferences([](Preferences& value) { value.hiddenModules = {SettingsModule::todo}; });
    EXPECT_TRUE(center.respond(answer(id, kDefaultActionIdentifier)));
    settle();
    ASSERT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(todoPanel().shownUnder.back(), appItem()->fakeButton());
    EXPECT_TRUE(entries(QStringLiteral("panel.open_rejected")).empty());
}

TEST_F(AppRemindersTest, ASavedReminderIsScheduledAndAViewAnswerOpensTheTodoPanel) {
    center.setSettings(kAllowed);
    launchWithNotifications(true);
    ASSERT_NE(app->todoReminders(), nullptr);
    const QUuid id = addWithReminder(QStringLiteral("Call the bank"));
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().identifier, todoReminderFormat::identifier(id));

    // Snoozing re-sets the reminder and opens nothing.
    EXPECT_TRUE(center.respond(answer(id, QStringLiteral("todo-reminder.snooze-10"))));
    settle();
    EXPECT_FALSE(todoPanel().isVisible());

    EXPECT_TRUE(center.respond(answer(id, kDefaultActionIdentifier)));
    settle();
    EXPECT_TRUE(todoPanel().isVisible());
    EXPECT_EQ(reasons(QStringLiteral("panel.opened")).last(), QStringLiteral("reminder"));
}

TEST_F(AppRemindersTest, NotYetAskedAsksOnceWhenAReminderIsSavedAndWakingReconcilesAgain) {
    // Never asked: the first save asks, the answer allows, the reminder is scheduled.
    center.setAuthorizationAnswer(true, kAllowed);
    launchWithNotifications(true);
    const QUuid id = addWithReminder(QStringLiteral("Water the plants"));
    EXPECT_EQ(center.authorizationRequests(), 1);
    ASSERT_EQ(center.pending().size(), 1);

    // A pending request lost while the machine slept comes back on wake.
    center.removePendingRequests({todoReminderFormat::identifier(id)});
    ASSERT_TRUE(center.pending().isEmpty());
    timeEvents.wake();
    settle();
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.authorizationRequests(), 1);
}

}  // namespace
