// The reminders joined to a real to-do store, the system integration and the fake
// notification centre, as the app configures them.
#include "reminders/wiring/TodoReminderWiring.h"

#include <QCoreApplication>

#include "tests/reminders/ReminderTestSupport.h"
#include "tests/support/TempFolders.h"

namespace quillon::test {
namespace {

using A = AuthorizationStatus;
using S = NotificationSetting;

const NotificationSettings kAuthorized{A::authorized, S::enabled, S::enabled, AlertStyle::alert};
// Banners are allowed but do not stay on screen, so the store gives advice here although there is
// no warning.
const NotificationSettings kBannerAllowed{A::authorized, S::enabled, S::enabled, AlertStyle::banner};
const NotificationSettings kUndecided{};

// Members are destroyed in reverse order, so the wiring goes before the integration, store and
// centre it was given, and those go before the logs and the clock.
class WiringTest : public ::testing::Test {
protected:
    TempFolder temp;
    FakeTime time{utc(9, 0)};
    LogCapture logs;
    FakeNotificationCenter center{&time};
    std::unique_ptr<AppStore> store;
    std::unique_ptr<SystemIntegration> integration;
    std::unique_ptr<TodoReminderWiring> wiring;
    int settingsOpened = 0;
    QList<QUuid> revealed;
    QStringList tokens;

    // The settings are given to the centre before anything is built, and the later passes let the
    // start-up work finish, so a test begins with the settings already read.
    void launch(NotificationSettings settings) {
        center.setSettings(settings);
        store = std::make_unique<AppStore>(temp.file(QStringLiteral("tasks.sqlite")), false, logs.log, time, time);
        integration = std::make_unique<SystemIntegration>(true, center, logs.log);
        wiring = std::make_unique<TodoReminderWiring>(
            *store, *integration, center, time, logs.log,
            TodoReminderWiring::Actions{[this] { ++settingsOpened; }, [this](QUuid id, const QString& token) {
                                            // Both lists grow together, so an id and its
                                            // activation token share an index.
                                            revealed.append(id);
                                            tokens.append(token);
                                        }});
        runLaterPasses();
    }

    // The new id is found by title, so titles have to be unique within a test.
    QUuid addToDo(const QString& title) {
        EXPECT_TRUE(store->add(title));
        for (const TodoItem& entry : store->snapshot().active) {
            if (entry.title == title) return entry.id;
        }
        return {};
    }

    // Builds the answer a user would give to the reminder's current notification, encoded by the
    // scheduler's own format. The revision is fixed at this moment, so the reminder must be set
    // first, and a later change makes the answer stale.
    NotificationResponse answerFor(QUuid itemID, const QString& action) const {
        const TodoItem* found = nullptr;
        for (const TodoItem& entry : store->snapshot().active) {
            if (entry.id == itemID) found = &entry;
        }
        EXPECT_TRUE(found && found->reminder);
        const auto wanted = TodoReminderScheduler::wantedRequests({*found});
        return {DeliveredNotification{todoReminderFormat::encode(wanted.first(), 1), time.now()}, action, {}};
    }
};

TEST_F(WiringTest, WithPermissionEverySavedReminderBecomesAPendingNotification) {
    launch(kBannerAllowed);
    EXPECT_EQ(store->reminderDeliveryWarning(), std::nullopt);
    EXPECT_EQ(store->reminderDeliveryAdvice(), QStringLiteral("为避免错过，建议在系统通知设置中选择「持续」提醒。"));

    const QUuid milk = addToDo(QStringLiteral("买牛奶"));
    // The seconds are dropped on the way to the centre: 09:30:20 becomes 09:30, 1800 seconds from
    // 09:00.
    ASSERT_TRUE(store->setReminder(milk, utc(9, 30, 20), time.now()));
    runLaterPasses();
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().identifier, todoReminderFormat::identifier(milk));
    EXPECT_DOUBLE_EQ(center.pending().first().trigger->seconds, 1800);
    EXPECT_EQ(center.authorizationRequests(), 0);

    store->removeReminder(milk);
    runLaterPasses();
    EXPECT_TRUE(center.pending().isEmpty());
}

TEST_F(WiringTest, WithoutAKnownPermissionTheFirstSavedReminderAsksAndThenSchedules) {
    launch(kUndecided);
    EXPECT_EQ(store->reminderDeliveryWarning(),
              QStringLiteral("尚未允许系统通知，到点后仍会显示菜单栏提醒，并按声音设置响铃。"));
    const QUuid milk = addToDo(QStringLiteral("买牛奶"));
    // The answer has to be in place before the reminder is saved, because saving is what asks for
    // permission.
    center.setAuthorizationAnswer(true, kAuthorized);
    ASSERT_TRUE(store->setReminder(milk, utc(10, 0), time.now()));
    runLaterPasses();

    EXPECT_EQ(center.authorizationRequests(), 1);
    // The reminder was saved before permission was given, and it is scheduled once the answer
    // comes.
    EXPECT_EQ(center.pending().size(), 1);
    EXPECT_EQ(store->reminderDeliveryWarning(), std::nullopt);
}

TEST_F(WiringTest, ASnoozeAnswerMovesTheReminderTenMinutesAndReschedulesIt) {
    launch(kAuthorized);
    const QUuid milk = addToDo(QStringLiteral("买牛奶"));
    store->setReminder(milk, utc(9, 1), time.now());
    // 61 seconds bring the clock to 09:01:01, past the reminder's minute, so it is due when
    // answered.
    time.advance(61);
    const NotificationResponse snooze = answerFor(milk, QStringLiteral("todo-reminder.snooze-10"));

    EXPECT_TRUE(center.respond(snooze));
    runLaterPasses();
    const TodoItem& item = store->snapshot().active.first();
    EXPECT_EQ(item.reminder->date, utc(9, 11));  // 09:01:01 + 10 minutes, floored
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().content.userInfo.value(QStringLiteral("reminderRevision")),
              QVariant(uuidString(item.reminder->revision)));
    // Snoozing works without bringing the to-do into view; that belongs to the view answer.
    EXPECT_TRUE(revealed.isEmpty());

    // The old notification's revision is stale now: answering it again changes nothing.
    EXPECT_TRUE(center.respond(snooze));
    EXPECT_EQ(store->snapshot().active.first().reminder->date, utc(9, 11));
}

TEST_F(WiringTest, AViewAnswerRevealsTheToDo) {
    launch(kAuthorized);
    const QUuid milk = addToDo(QStringLiteral("买牛奶"));
    store->setReminder(milk, utc(9, 1), time.now());
    time.advance(61);
    NotificationResponse view = answerFor(milk, kDefaultActionIdentifier);
    view.activationToken = QStringLiteral("token-7");
    center.respond(view);
    EXPECT_EQ(revealed, QList<QUuid>{milk});
    EXPECT_EQ(tokens, QStringList{QStringLiteral("token-7")});
    // A view answer has two effects: the shell's action gets the id and token, and the store
    // records where the to-do is to be shown.
    ASSERT_TRUE(store->reminderLocation());
    EXPECT_EQ(store->reminderLocation()->itemID, milk);
}

TEST_F(WiringTest, PermissionWithdrawnWhileRunningRemovesEveryReminderOnTheNextActivation) {
    launch(kAuthorized);
    store->setReminder(addToDo(QStringLiteral("买牛奶")), utc(10, 0), time.now());
    runLaterPasses();
    ASSERT_EQ(center.pending().size(), 1);

    // Changing the centre's settings tells nobody; the wiring reads them again when the app
    // becomes active.
    center.setSettings({A::denied, S::disabled, S::disabled, AlertStyle::none});
    wiring->applicationDidBecomeActive();
    runLaterPasses();
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_EQ(store->reminderDeliveryWarning(),
              QStringLiteral("系统通知已关闭，到点后仍会显示菜单栏提醒，并按声音设置响铃。"));

    center.setSettings(kAuthorized);
    // No reminder is saved again: the store kept it while permission was missing, so the next read
    // alone brings the request back.
    wiring->applicationDidBecomeActive();
    runLaterPasses();
    EXPECT_EQ(center.pending().size(), 1);
}

TEST_F(WiringTest, SchedulingFailuresBecomeTheStoresReminderErrorUntilACleanRun) {
    launch(kAuthorized);
    const QUuid milk = addToDo(QStringLiteral("买牛奶"));
    center.failNextAdd(Error{QStringLiteral("Notifications"), 2, QStringLiteral("服务拒绝")});
    store->setReminder(milk, utc(10, 0), time.now());
    runLaterPasses();
    EXPECT_EQ(store->reminderError(), QStringLiteral("提醒已保存，但系统通知未能安排：服务拒绝"));

    // The to-do list has not changed, but waking starts another run, which retries the failed
    // addition and clears the error.
    wiring->machineDidWake();
    runLaterPasses();
    EXPECT_EQ(store->reminderError(), std::nullopt);
    EXPECT_EQ(center.pending().size(), 1);
}

TEST_F(WiringTest, TheStoreOpensTheNotificationSettingsThroughTheShellsAction) {
    launch(kAuthorized);
    // The call travels from the store through the wiring to the action given in launch().
    store->openReminderSettings();
    EXPECT_EQ(settingsOpened, 1);
}

}  // namespace
}  // namespace quillon::test
