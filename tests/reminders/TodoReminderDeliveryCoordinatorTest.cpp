/*
 * Checks when reminders are handed to the notification centre, depending on permission, on changes
 * of the list and on waking. The coordinator keeps the latest list and passes it through a
 * scheduler and a transport to a fake centre, which records its calls. Permission arrives either
 * as a delivery status or as the answer to a request that the fixture holds back until a test
 * gives it. Work is put off to a later pass, so a test calls runLaterPasses before it looks at the
 * outcome. Errors come back through onError, where an empty value means the last one is over.
 */
#include "reminders/delivery/TodoReminderDeliveryCoordinator.h"

#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

using A = AuthorizationStatus;
using S = NotificationSetting;

// Alerts, sounds and style are fully enabled, so the permission is the only thing that differs
// between these statuses.
TodoReminderDeliveryStatus statusOf(A authorization) {
    return {authorization, S::enabled, S::enabled, AlertStyle::alert};
}

// The coordinator must stay below time, logs, center and askings: its transport, scheduler and
// request callback use them, and members are constructed in the order of declaration.
class CoordinatorTest : public ::testing::Test {
protected:
    FakeTime time{utc(9, 0)};
    LogCapture logs;
    FakeNotificationCenter center{&time};
    // Answers still owed to the coordinator. A test decides when, and whether, each one is given,
    // which lets other events happen while the user is being asked.
    std::vector<std::function<void(AuthorizationResult)>> askings;
    TodoReminderDeliveryCoordinator coordinator{
        std::make_unique<TodoReminderScheduler>(std::make_unique<SystemTodoReminderTransport>(center, time, logs.log),
                                                time),
        [this](std::function<void(AuthorizationResult)> answer) { askings.push_back(std::move(answer)); }};
    std::vector<std::optional<QString>> errors;
    const QList<TodoItem> reminders{reminded('A', utc(10, 0)), reminded('B', utc(11, 0))};

    void SetUp() override {
        coordinator.onError = [this](const std::optional<QString>& text) { errors.push_back(text); };
    }
    void answerLast(AuthorizationResult result) {
        // The answer is taken out of the list before it is called, so a new request made from
        // within it would find the list in order. There must be an open request, since back() on
        // an empty vector is undefined.
        auto answer = std::move(askings.back());
        askings.pop_back();
        answer(result);
    }
};

TEST_F(CoordinatorTest, WhileThePermissionIsUnknownTheListIsKeptButNotScheduled) {
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    EXPECT_EQ(coordinator.items(), reminders);
    EXPECT_TRUE(center.calls().isEmpty());
    // Waking forces a reconciliation once permission is there, but does not get around an unknown
    // permission.
    coordinator.machineDidWake(reminders);
    runLaterPasses();
    EXPECT_TRUE(center.calls().isEmpty());
}

TEST_F(CoordinatorTest, AllowingHandsOverTheOpenToDosAndRefusingTheEmptyList) {
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    EXPECT_EQ(center.pending().size(), 2);

    // Withdrawn in the desktop's settings: every pending and delivered reminder goes.
    center.seedDelivered({todoReminderFormat::encode(TodoReminderScheduler::wantedRequests(reminders).first(), 1),
                          utc(9, 0)});
    // Denied counts as a refusal here because serviceAway is not set, so the delivered reminder
    // goes along with the two pending ones.
    coordinator.deliveryStatusChanged(statusOf(A::denied));
    runLaterPasses();
    EXPECT_EQ(coordinator.allowed(), false);
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_TRUE(center.delivered().isEmpty());

    // Provisional permission is enough to schedule. The list is not sent again, so the two
    // requests come from the one the coordinator kept through the refusal.
    coordinator.deliveryStatusChanged(statusOf(A::provisional));
    runLaterPasses();
    EXPECT_EQ(center.pending().size(), 2);
}

TEST_F(CoordinatorTest, AServiceThatIsAwayWithdrawsNothingAndItsReturnReconcilesEverythingAhead) {
    // An absent service reports denied just as a refusal does; only this flag keeps the reminders
    // from being withdrawn.
    TodoReminderDeliveryStatus away = statusOf(A::denied);
    away.serviceAway = true;
    coordinator.itemsChanged(reminders);
    // At a start without the service, and when it goes later: the reminders stay in the centre.
    coordinator.deliveryStatusChanged(away);
    runLaterPasses();
    EXPECT_EQ(coordinator.allowed(), true);
    EXPECT_EQ(center.pending().size(), 2);
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    coordinator.deliveryStatusChanged(away);
    runLaterPasses();
    EXPECT_EQ(center.pending().size(), 2);
    EXPECT_TRUE(center.callsStartingWith(QStringLiteral("removePending todo")).isEmpty());

    // Back, with an unchanged list: reconciled once more, so whatever the centre lost meanwhile stands again.
    center.removePendingRequests({reminderID('A')});
    center.clearCalls();
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("add")), QStringList{QStringLiteral("add ") + reminderID('A')});
    EXPECT_EQ(center.pending().size(), 2);
    // A later read that says the same does nothing.
    center.clearCalls();
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    EXPECT_TRUE(center.calls().isEmpty());
}

TEST_F(CoordinatorTest, AnAbsentStatusChangesNothing) {
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    // A status that could not be read is no refusal: the permission known before stays in force.
    coordinator.deliveryStatusChanged(std::nullopt);
    runLaterPasses();
    EXPECT_EQ(coordinator.allowed(), true);
}

TEST_F(CoordinatorTest, WakingForcesAReconciliationOfAnUnchangedList) {
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    center.clearCalls();
    // The same list after a successful run causes no call at all, so the one read of the pending
    // requests further down is due to waking alone.
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    EXPECT_TRUE(center.calls().isEmpty());
    coordinator.machineDidWake(reminders);
    runLaterPasses();
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("getPending")).size(), 1);
}

TEST_F(CoordinatorTest, SavingAReminderAsksOnceAndAppliesTheAnswerToTheListAsItIsThen) {
    coordinator.itemsChanged({});
    runLaterPasses();
    coordinator.reminderSaved();
    runLaterPasses();
    // The first request is still open, so this second save must not ask the user again.
    coordinator.reminderSaved();
    runLaterPasses();
    ASSERT_EQ(askings.size(), 1u);
    EXPECT_TRUE(coordinator.isAuthorizing());

    coordinator.itemsChanged(reminders);  // the list changed while the user was asked
    answerLast(true);
    runLaterPasses();
    EXPECT_FALSE(coordinator.isAuthorizing());
    EXPECT_EQ(coordinator.allowed(), true);
    EXPECT_EQ(center.pending().size(), 2);

    // With the permission granted, a further save has nothing to ask.
    coordinator.reminderSaved();
    runLaterPasses();
    EXPECT_TRUE(askings.empty());
}

TEST_F(CoordinatorTest, ARefusalLeavesNotificationsOffWithoutAnError) {
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    coordinator.reminderSaved();
    runLaterPasses();
    answerLast(false);
    runLaterPasses();
    EXPECT_EQ(coordinator.allowed(), false);
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_TRUE(errors.empty());
    // Not known to be granted: the next saved reminder asks again.
    coordinator.reminderSaved();
    runLaterPasses();
    // answerLast removed the first request, so the one counted here is new.
    EXPECT_EQ(askings.size(), 1u);
}

TEST_F(CoordinatorTest, AFailingRequestShowsItsTextUntilTheNextSuccessfulOne) {
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    coordinator.reminderSaved();
    runLaterPasses();
    answerLast(Error{QStringLiteral("Notifications"), 9, QStringLiteral("服务出错")});
    runLaterPasses();
    const QString text = QStringLiteral("提醒已保存，但系统通知不可用：服务出错");
    EXPECT_EQ(coordinator.lastError(), text);
    // A failed request says nothing about the user's choice: the permission stays unknown instead
    // of becoming false, and the centre is not touched.
    EXPECT_EQ(coordinator.allowed(), std::nullopt);
    EXPECT_TRUE(center.calls().isEmpty());

    coordinator.reminderSaved();
    runLaterPasses();
    answerLast(Error{QStringLiteral("Notifications"), 9, QStringLiteral("服务出错")});
    runLaterPasses();
    EXPECT_EQ(errors, (std::vector<std::optional<QString>>{text}));  // never twice in a row

    // Success reports an empty value once, which takes back the text shown before.
    coordinator.reminderSaved();
    runLaterPasses();
    answerLast(true);
    runLaterPasses();
    EXPECT_EQ(errors, (std::vector<std::optional<QString>>{text, std::nullopt}));
}

TEST_F(CoordinatorTest, SchedulerFailuresArePassedOnUnchanged) {
    // The next add is the only one to fail, so the retry further down can succeed and clear the
    // error.
    center.failNextAdd(Error{QStringLiteral("Notifications"), 2, QStringLiteral("拒绝")});
    coordinator.itemsChanged(reminders);
    runLaterPasses();
    coordinator.deliveryStatusChanged(statusOf(A::authorized));
    runLaterPasses();
    const QString text = QStringLiteral("提醒已保存，但系统通知未能安排：拒绝");
    EXPECT_EQ(errors, (std::vector<std::optional<QString>>{text}));

    coordinator.itemsChanged(reminders);  // unchanged, but the last run failed: retried
    runLaterPasses();
    EXPECT_EQ(errors, (std::vector<std::optional<QString>>{text, std::nullopt}));
}

TEST_F(CoordinatorTest, AnAnswerAfterTheCoordinatorIsGoneIsIgnored) {
    auto owned = std::make_unique<TodoReminderDeliveryCoordinator>(
        std::make_unique<TodoReminderScheduler>(std::make_unique<SystemTodoReminderTransport>(center, time, logs.log),
                                                time),
        [this](std::function<void(AuthorizationResult)> answer) { askings.push_back(std::move(answer)); });
    owned->reminderSaved();
    runLaterPasses();
    // The answer is held in askings and outlives the coordinator that asked. Calling it afterwards
    // must not reach the destroyed object, nor schedule anything.
    owned.reset();
    answerLast(true);
    runLaterPasses();
    EXPECT_TRUE(center.calls().isEmpty());
}

}  // namespace
}  // namespace quillon::test
