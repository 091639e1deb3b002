/*
 * Runs the reminder scheduler against a fake notification centre and checks the centre's contents,
 * the calls it received, the log and the reported errors. An update hands over the whole to-do
 * list; a run then reads the pending requests, removes those no longer wanted, withdraws stale
 * notifications and adds what is missing, one request after another. The fixture's update() also
 * runs the later passes in which this happens, while calling the scheduler directly leaves them to
 * the test. The clock starts at 09:00.
 */
#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

using SchedulerTest = SchedulerFixture;

TEST_F(SchedulerTest, SchedulesTheFlooredMinuteInTheOneRequestFormat) {
    // The seconds are dropped, so 09:30:45 becomes 09:30:00, which is 1800 seconds from the
    // clock's 09:00.
    update({reminded('A', utc(9, 30, 45))}, false);

    const NotificationRequest* request = pendingRequest('A');
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->content.title, QStringLiteral("待办提醒"));
    EXPECT_EQ(request->content.body, QStringLiteral("A"));
    EXPECT_FALSE(request->content.hasSound);
    EXPECT_EQ(request->content.categoryIdentifier, QStringLiteral("todo-reminder"));
    EXPECT_EQ(request->content.threadIdentifier, QStringLiteral("todo-reminder"));
    EXPECT_EQ(request->content.userInfo.value(QStringLiteral("todoID")), QVariant(uuidString(idOf('A'))));
    // reminded() gives A the revision idOf('a') unless a test passes another; userInfo carries
    // both ids as strings.
    EXPECT_EQ(request->content.userInfo.value(QStringLiteral("reminderRevision")), QVariant(uuidString(idOf('a'))));
    // Seconds since 1970, as a double.
    const QVariant date = request->content.userInfo.value(QStringLiteral("reminderDate"));
    EXPECT_EQ(date.metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(date.toDouble(), utc(9, 30).toUnix());
    ASSERT_TRUE(request->trigger);
    EXPECT_DOUBLE_EQ(request->trigger->seconds, 1800);
    EXPECT_FALSE(request->trigger->repeats);

    const LogEntry scheduled = logs.last(QStringLiteral("notification"), QStringLiteral("reminder.scheduled"));
    EXPECT_EQ(scheduled.fields.at(QStringLiteral("seconds_until_due")), QStringLiteral("1800"));
    EXPECT_EQ(scheduler->lastError(), std::nullopt);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SchedulerTest, AReminderWithinASecondGetsTheShortestTriggerAndZeroSecondsInTheLog) {
    // Only 0.3 seconds remain. The trigger is raised to the one-second minimum, while the log
    // keeps the real distance in whole seconds, which is 0.
    time.setNow(utc(9, 29, 59.7));
    update({reminded('A', utc(9, 30))}, false);

    ASSERT_NE(pendingRequest('A'), nullptr);
    EXPECT_DOUBLE_EQ(pendingRequest('A')->trigger->seconds, 1);
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("reminder.scheduled"))
                  .fields.at(QStringLiteral("seconds_until_due")),
              QStringLiteral("0"));
}

TEST_F(SchedulerTest, AReminderWhoseMinuteHasComeIsNotAddedButItsStandingRequestStays) {
    const TodoItem due = reminded('A', utc(9, 0, 40));  // floored to 09:00:00 = now
    // The seeded request stands for one added before its minute came. Removing it now could cancel
    // a notification the centre is about to deliver.
    center.seedPending(requestFor(due));
    update({due, reminded('B', utc(8, 0))}, false);

    EXPECT_TRUE(center.callsStartingWith(QStringLiteral("add")).isEmpty());
    EXPECT_EQ(center.pending().size(), 1);
    EXPECT_NE(pendingRequest('A'), nullptr);
}

TEST_F(SchedulerTest, CompletingOrClearingAReminderRemovesItsRequestAndWithdrawsItsNotification) {
    const TodoItem a = reminded('A', utc(10, 0));
    const TodoItem b = reminded('B', utc(11, 0));
    update({a, b}, false);
    center.seedDelivered({requestFor(a), utc(8, 0)});
    center.seedDelivered({requestFor(b), utc(8, 0)});

    // Two ways of leaving the wanted list: B loses its reminder, while A keeps it but is
    // completed.
    TodoItem cleared = b;
    cleared.reminder.reset();
    TodoItem completed = a;
    completed.completedAt = utc(9, 0);
    update({completed, cleared}, false);

    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_TRUE(center.delivered().isEmpty());
}

TEST_F(SchedulerTest, AChangedReminderReplacesTheRequestAndWithdrawsTheOldRevisionsNotification) {
    const TodoItem before = reminded('A', utc(10, 0));
    const TodoItem other = reminded('B', utc(10, 0));
    update({before, other}, false);
    center.seedDelivered({requestFor(before), utc(8, 0)});
    center.seedDelivered({requestFor(other), utc(8, 0)});
    center.clearCalls();

    // The identifier follows from the to-do, so the new revision has the same one and its addition
    // replaces the old request.
    const TodoItem after = reminded('A', utc(10, 30), makeUuid());
    update({after, other}, false);

    ASSERT_EQ(pendingReminders().size(), 2);
    EXPECT_EQ(pendingRequest('A')->content.userInfo.value(QStringLiteral("reminderRevision")),
              QVariant(uuidString(after.reminder->revision)));
    // The kept to-do's notification stays; the stale revision's is gone.
    ASSERT_EQ(center.delivered().size(), 1);
    EXPECT_EQ(center.delivered().first().request.identifier, reminderID('B'));
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("add")), QStringList{QStringLiteral("add ") + reminderID('A')});
}

TEST_F(SchedulerTest, RenamingReaddsUnderTheSameIdentifierWithoutRemovingAnything) {
    TodoItem a = reminded('A', utc(10, 0));
    update({a}, false);
    center.clearCalls();

    // The date and revision stay as they were, so the change is found only by comparing the title
    // too.
    a.title = QStringLiteral("renamed");
    update({a}, false);

    // An empty tail means a removal call with no identifiers: adding under the same identifier
    // replaces the request by itself.
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("removePending")), QStringList{QStringLiteral("removePending ")});
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("add")), QStringList{QStringLiteral("add ") + reminderID('A')});
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().content.body, QStringLiteral("renamed"));
}

TEST_F(SchedulerTest, AnUnchangedListRunsAgainOnlyWhenForced) {
    const QList<TodoItem> list{reminded('A', utc(10, 0))};
    update(list, false);
    center.clearCalls();

    update(list, false);
    EXPECT_TRUE(center.calls().isEmpty());

    update(list, true);
    // One read of each list, one (empty) removal, no addition of the standing request.
    EXPECT_EQ(center.calls(), (QStringList{QStringLiteral("getPending"), QStringLiteral("removePending "),
                                           QStringLiteral("removeDelivered "), QStringLiteral("getDelivered"),
                                           QStringLiteral("removeDelivered ")}));
}

TEST_F(SchedulerTest, TheFirstUpdateRunsEvenWithAnEmptyListOnALaterPass) {
    // Called without the fixture's helper, to see that nothing reaches the centre within the call
    // itself. The run is needed although the list is empty, since the centre may hold requests
    // from an earlier launch.
    scheduler->update({}, false);
    EXPECT_TRUE(center.calls().isEmpty());
    runLaterPasses();
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("getPending")).size(), 1);
}

TEST_F(SchedulerTest, AnUpdateBetweenAdditionsStopsTheOldListAndStartsANewPassWithoutReadingAgain) {
    // With completions held, each answer waits for the test, which can then step in between two
    // additions.
    center.setHoldsCompletions(true);
    update({reminded('A', utc(10, 0)), reminded('B', utc(11, 0))}, false);
    center.runNextHeld();  // pending read
    center.runNextHeld();  // delivered read: the first addition starts
    ASSERT_EQ(center.callsStartingWith(QStringLiteral("add")), QStringList{QStringLiteral("add ") + reminderID('A')});

    // A's addition has been sent but not answered, and B's has not been sent. The new list makes
    // the run drop B once A is answered and go on to C.
    update({reminded('C', utc(12, 0))}, false);
    EXPECT_TRUE(scheduler->isRunning());
    center.runAllHeld();

    EXPECT_FALSE(scheduler->isRunning());
    // The second pass works from what the first one read and added, so there is no second read.
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("getPending")).size(), 1);
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("add")),
              (QStringList{QStringLiteral("add ") + reminderID('A'), QStringLiteral("add ") + reminderID('C')}));
    // The second pass removed the request that the first had just added.
    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().identifier, reminderID('C'));
}

TEST_F(SchedulerTest, AnEmptyListRemovesEveryToDoReminderAndLeavesForeignNotificationsAlone) {
    update({reminded('A', utc(10, 0)), reminded('B', utc(11, 0))}, false);
    // A bare UUID as identifier, with no reminder prefix and an empty userInfo, marks this as
    // another feature's notification.
    NotificationRequest pomodoro{uuidString(makeUuid()), NotificationContent{QStringLiteral("番茄"), QStringLiteral("完成"),
                                                                            false, {}, {}, {}},
                                 std::nullopt};
    center.seedDelivered({pomodoro, utc(8, 0)});
    center.seedDelivered({requestFor(reminded('A', utc(10, 0))), utc(8, 0)});
    NotificationRequest foreignPending = pomodoro;
    foreignPending.trigger = TimeIntervalTrigger{60, false};
    center.seedPending(foreignPending);

    update({}, false);

    ASSERT_EQ(center.pending().size(), 1);
    EXPECT_EQ(center.pending().first().identifier, pomodoro.identifier);
    ASSERT_EQ(center.delivered().size(), 1);
    EXPECT_EQ(center.delivered().first().request.identifier, pomodoro.identifier);
}

TEST_F(SchedulerTest, AMalformedRequestWithTheReminderPrefixIsForeign) {
    const TodoItem a = reminded('A', utc(10, 0));
    NotificationRequest malformed = requestFor(a);
    // The identifier still looks like a reminder's, but the payload no longer decodes, and that is
    // what decides ownership.
    malformed.content.userInfo.remove(QStringLiteral("reminderDate"));
    NotificationRequest badUuid = requestFor(reminded('B', utc(10, 0)));
    badUuid.content.userInfo.insert(QStringLiteral("reminderRevision"), QStringLiteral("{not-a-uuid}"));
    center.seedPending(malformed);
    center.seedPending(badUuid);

    update({a}, false);

    // Neither removed nor counted as present: the wanted request is added (replacing the
    // same identifier in the centre), and the other malformed one stays.
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("add")), QStringList{QStringLiteral("add ") + reminderID('A')});
    EXPECT_EQ(center.callsStartingWith(QStringLiteral("removePending")), QStringList{QStringLiteral("removePending ")});
    EXPECT_NE(pendingRequest('B'), nullptr);
}

TEST_F(SchedulerTest, OneFailingAdditionAmongThreeIsReportedOnceAndClearedByTheNextCleanRun) {
    // The failure hits the first addition, A's; B and C must still be tried after it.
    center.failNextAdd(Error{QStringLiteral("Notifications"), 2, QStringLiteral("服务拒绝")});
    const QList<TodoItem> list{reminded('A', utc(10, 0)), reminded('B', utc(11, 0)), reminded('C', utc(12, 0))};
    update(list, false);

    EXPECT_EQ(pendingReminders().size(), 2);
    EXPECT_EQ(pendingRequest('A'), nullptr);
    const QString text = QStringLiteral("提醒已保存，但系统通知未能安排：服务拒绝");
    EXPECT_EQ(scheduler->lastError(), text);
    // The run reports its result once, not once for each addition.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], text);

    // The same list again retries because the last run failed; the failed request is added now.
    update(list, false);
    EXPECT_EQ(pendingReminders().size(), 3);
    EXPECT_EQ(scheduler->lastError(), std::nullopt);
    ASSERT_EQ(errors.size(), 2u);
    // The clean run reports too, with no text, so that the listener can clear its message.
    EXPECT_EQ(errors[1], std::nullopt);
    // Three additions succeeded over both runs: B and C first, then A.
    EXPECT_EQ(logs.events(QStringLiteral("notification")).size(), 3u);
}

TEST_F(SchedulerTest, ASchedulerGoneWithARunInFlightIgnoresTheLateAnswers) {
    center.setHoldsCompletions(true);
    update({reminded('A', utc(10, 0))}, false);
    // The read of the pending list is still held here. Its answer arrives after the scheduler is
    // destroyed, so the completion must not touch it.
    scheduler.reset();
    center.runAllHeld();
    EXPECT_TRUE(center.callsStartingWith(QStringLiteral("add")).isEmpty());
}

}  // namespace
}  // namespace quillon::test
