/*
 * Runs a SystemIntegration against a fake notification centre and checks both directions of
 * traffic. Towards the centre go the reminder category, the permission requests and the pomodoro
 * notices; back come settings, read at construction and on each refresh, and the user's answers,
 * which reach the app as an item, a revision and a snooze flag. The tests that depend on
 * permission put settings into the centre before they build the integration, since building it
 * already reads and logs them. Results are checked in the state the integration publishes, in what
 * the centre recorded and in the log.
 */
#include "reminders/system/SystemIntegration.h"

#include "platform/notifications/NotificationError.h"
#include "reminders/system/TodoReminderCategory.h"
#include "tests/reminders/ReminderTestSupport.h"

namespace quillon::test {
namespace {

using A = AuthorizationStatus;
using S = NotificationSetting;

// The starting points for permission: never asked, granted with banners, and refused. The log
// writes these enums as numbers, so authorized appears as "2" and denied as "1" in the
// expectations below.
const NotificationSettings kNotDetermined{A::notDetermined, S::notSupported, S::notSupported, AlertStyle::none};
const NotificationSettings kAuthorizedBanner{A::authorized, S::enabled, S::enabled, AlertStyle::banner};
const NotificationSettings kDenied{A::denied, S::disabled, S::disabled, AlertStyle::none};

// The tests keep each integration in a local variable, so it is destroyed before the centre and
// the log held here. That order matters because an integration acting as delegate still has to
// step down from the centre when it goes.
class SystemIntegrationTest : public ::testing::Test {
protected:
    LogCapture logs;
    FakeNotificationCenter center;
    // Read through the lambda in make() at the moment the integration asks, so a test sets it
    // before the call that should see it.
    bool loginItemEnabled = false;

    // With bundled true, construction alone registers the category, takes the delegate role and
    // reads the settings. Signals connected afterwards therefore don't see that first read, though
    // its log entry is there.
    std::unique_ptr<SystemIntegration> make(bool bundled = true) {
        return std::make_unique<SystemIntegration>(bundled, center, logs.log, [this] { return loginItemEnabled; });
    }

    // Relies on the answer arriving before authorizeTodoReminders returns, because the callback
    // writes to a local by reference. An empty result means no answer came, and it equals neither
    // outcome, so the comparisons in the tests also prove that the callback ran.
    static std::optional<AuthorizationResult> authorize(SystemIntegration& integration) {
        std::optional<AuthorizationResult> answer;
        integration.authorizeTodoReminders([&answer](const AuthorizationResult& result) { answer = result; });
        return answer;
    }

    // Builds the user's response to a delivered reminder for item idOf('A') with revision
    // idOf('a'); the two ids differ so that a swap would show.
    NotificationResponse answer(const QString& action, const QString& category = QStringLiteral("todo-reminder")) {
        NotificationRequest request = todoReminderFormat::encode(
            TodoReminderRequest{idOf('A'), QStringLiteral("A"), TodoReminder{idOf('a'), utc(9, 0)}, false}, 60);
        // Replaced after encoding, so a test can give an otherwise valid reminder a foreign
        // category while its ids stay intact.
        request.content.categoryIdentifier = category;
        return NotificationResponse{DeliveredNotification{request, utc(9, 0)}, action, {}};
    }
};

TEST_F(SystemIntegrationTest, InsideABundleItRegistersTheCategoryBecomesDelegateAndReadsTheSettings) {
    center.setSettings(kAuthorizedBanner);
    loginItemEnabled = true;
    auto integration = make();

    EXPECT_EQ(center.delegate(), integration.get());
    ASSERT_EQ(center.categories().size(), 1);
    const NotificationCategory& category = center.categories().first();
    EXPECT_EQ(category.identifier, QStringLiteral("todo-reminder"));
    ASSERT_EQ(category.actions.size(), 2);
    // Only the view action brings the app to the foreground; snoozing is answered without it.
    EXPECT_EQ(category.actions[0],
              (NotificationAction{QStringLiteral("todo-reminder.view"), QStringLiteral("查看待办提醒"), {.foreground = true}}));
    EXPECT_EQ(category.actions[1],
              (NotificationAction{QStringLiteral("todo-reminder.snooze-10"), QStringLiteral("10 分钟后提醒"), {}}));
    EXPECT_TRUE(integration->launchAtLogin());
    EXPECT_EQ(integration->notificationStatus(), A::authorized);
    ASSERT_TRUE(integration->todoReminderDelivery());
    EXPECT_EQ(*integration->todoReminderDelivery(), TodoReminderDeliveryStatus::from(kAuthorizedBanner));

    const LogEntry settings = logs.last(QStringLiteral("notification"), QStringLiteral("reminder.settings"));
    // The whole field map is compared, so a field added to this log entry fails the test as much
    // as a wrong value does.
    EXPECT_EQ(settings.fields, (LogFields{{QStringLiteral("authorization"), QStringLiteral("2")},
                                         {QStringLiteral("alerts"), QStringLiteral("2")},
                                         {QStringLiteral("sound"), QStringLiteral("2")},
                                         {QStringLiteral("style"), QStringLiteral("1")}}));
    // Destroying the integration must clear the centre's delegate, or the centre would be left
    // with a pointer to a dead object.
    integration.reset();
    EXPECT_EQ(center.delegate(), nullptr);
}

TEST_F(SystemIntegrationTest, OutsideABundleNothingTouchesTheCentre) {
    // The login item reports true here, so the false expected from launchAtLogin below comes from
    // being outside a bundle and not from the item's own state.
    loginItemEnabled = true;
    auto integration = make(false);
    EXPECT_EQ(authorize(*integration), AuthorizationResult(false));
    integration->requestNotifications();
    integration->refresh();

    // An empty call list covers construction as well as the three requests above: not even the
    // settings are read.
    EXPECT_TRUE(center.calls().isEmpty());
    EXPECT_FALSE(integration->todoReminderDelivery());
    EXPECT_EQ(integration->notificationStatus(), A::notDetermined);
    EXPECT_FALSE(integration->launchAtLogin());
}

TEST_F(SystemIntegrationTest, TheSameSettingsReadTwicePublishAndLogOnce) {
    center.setSettings(kAuthorizedBanner);
    auto integration = make();
    int published = 0;
    QObject::connect(integration.get(), &SystemIntegration::todoReminderDeliveryChanged, [&] { ++published; });

    // Reads the same settings that construction read, so nothing is published. Only the change to
    // denied counts, which leaves two log entries in all: one from construction and one from the
    // second refresh.
    integration->refreshTodoReminderDelivery();
    EXPECT_EQ(published, 0);
    center.setSettings(kDenied);
    integration->refreshTodoReminderDelivery();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(integration->notificationStatus(), A::denied);
    EXPECT_EQ(logs.events(QStringLiteral("notification")),
              (std::vector<std::string>{"reminder.settings", "reminder.settings"}));
}

TEST_F(SystemIntegrationTest, AKnownPermissionIsAnsweredWithoutAPrompt) {
    center.setSettings(kDenied);
    auto integration = make();
    EXPECT_EQ(authorize(*integration), AuthorizationResult(false));

    // Provisional permission counts as granted even with alerts disabled. No refresh comes
    // between, so the true answer also shows that the settings are read anew for each request and
    // the earlier denied status isn't reused.
    center.setSettings({A::provisional, S::disabled, S::enabled, AlertStyle::none});
    EXPECT_EQ(authorize(*integration), AuthorizationResult(true));
    EXPECT_EQ(center.authorizationRequests(), 0);
}

TEST_F(SystemIntegrationTest, WithTheServiceAwayRemindersAreToBeScheduledAndItsComingIsReadAgain) {
    // Denied settings with the service marked unavailable: the refusal then says nothing about the
    // user's choice, so scheduling is allowed while the published status stays denied.
    NotificationSettings away = kDenied;
    away.serviceAvailable = false;
    center.setSettings(away);
    auto integration = make();
    const std::optional<AuthorizationResult> answer = authorize(*integration);
    // The value is taken out below only once an answer is known to exist; std::get then also
    // throws if the answer is an error instead of a bool.
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::get<bool>(*answer), true);
    EXPECT_EQ(integration->notificationStatus(), A::denied);
    EXPECT_EQ(center.authorizationRequests(), 0);

    // The service comes: the centre says so, and the settings are read and published again.
    int published = 0;
    QObject::connect(integration.get(), &SystemIntegration::todoReminderDeliveryChanged, [&] { ++published; });
    center.setSettings(kAuthorizedBanner);
    // Called through the centre's delegate pointer, so this also depends on the integration having
    // registered itself.
    center.delegate()->settingsMayHaveChanged();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(integration->notificationStatus(), A::authorized);
    EXPECT_FALSE(integration->todoReminderDelivery()->serviceAway);
    // Outside a bundle nothing is read.
    auto outside = make(false);
    outside->settingsMayHaveChanged();
    EXPECT_FALSE(outside->todoReminderDelivery());
}

TEST_F(SystemIntegrationTest, AfterAPromptTheStatusReadAfterwardsDecidesNotTheGrantedFlag) {
    center.setSettings(kNotDetermined);
    auto integration = make();

    // The flag and the settings that follow the prompt contradict each other on purpose. Here
    // granted is false but the settings become authorized, and the answer is true; below, granted
    // is true but they become denied, and the answer is false.
    center.setAuthorizationAnswer(false, kAuthorizedBanner);
    EXPECT_EQ(authorize(*integration), AuthorizationResult(true));
    EXPECT_EQ(center.lastAuthorizationOptions(), (AuthorizationOptions{.alert = true, .sound = true, .badge = false}));
    EXPECT_EQ(integration->notificationStatus(), A::authorized);

    // Back to undetermined, since a known permission would be answered without a prompt and the
    // second contradiction would never be tried. The count of 2 at the end confirms that both
    // prompts happened.
    center.setSettings(kNotDetermined);
    center.setAuthorizationAnswer(true, kDenied);
    EXPECT_EQ(authorize(*integration), AuthorizationResult(false));
    EXPECT_EQ(center.authorizationRequests(), 2);
}

TEST_F(SystemIntegrationTest, ARefusalBecauseNotificationsAreNotAllowedIsDeniedWithoutError) {
    center.setSettings(kNotDetermined);
    auto integration = make();
    // This one error code is turned into a plain refusal, and the status becomes denied although
    // the test never gives the centre denied settings. Any other error, like the one below,
    // reaches the caller unchanged.
    center.failNextAuthorization(notificationError(NotificationErrorCode::notificationsNotAllowed));
    EXPECT_EQ(authorize(*integration), AuthorizationResult(false));
    EXPECT_EQ(integration->notificationStatus(), A::denied);

    const Error other{QStringLiteral("Notifications"), 7, QStringLiteral("出错了")};
    center.failNextAuthorization(other);
    EXPECT_EQ(authorize(*integration), AuthorizationResult(other));
}

TEST_F(SystemIntegrationTest, TheSettingsRequestPublishesItsOutcomeAndLogsIt) {
    center.setSettings(kNotDetermined);
    auto integration = make();
    center.failNextAuthorization(notificationError(NotificationErrorCode::notificationsNotAllowed));
    integration->requestNotifications();
    EXPECT_EQ(integration->error(), QStringLiteral("桌面没有可用的通知服务"));
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("authorization.failed")).fields,
              (LogFields{{QStringLiteral("error"), DiagnosticLog::errorCode(notificationError(
                                                      NotificationErrorCode::notificationsNotAllowed))}}));

    center.setAuthorizationAnswer(true, kAuthorizedBanner);
    integration->requestNotifications();
    // A successful request clears the message left by the failed one.
    EXPECT_EQ(integration->error(), std::nullopt);
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("authorization.result")).fields,
              (LogFields{{QStringLiteral("granted"), QStringLiteral("true")}}));
    // The refresh after the answer read the new settings.
    EXPECT_EQ(integration->notificationStatus(), A::authorized);
    // The order is part of the check: each request is logged before its outcome, and the new
    // settings are logged only after the result. The failed request adds no settings entry.
    EXPECT_EQ(logs.events(QStringLiteral("notification")),
              (std::vector<std::string>{"reminder.settings", "authorization.requested", "authorization.failed",
                                        "authorization.requested", "authorization.result", "reminder.settings"}));
}

TEST_F(SystemIntegrationTest, EveryNotificationShowsAsBannerAndInTheListWithoutSound) {
    auto integration = make();
    const PresentationOptions options = integration->willPresent(answer(kDefaultActionIdentifier).notification);
    EXPECT_EQ(options, (PresentationOptions{.banner = true, .list = true, .sound = false, .badge = false}));
}

// Activating the notification itself counts as viewing it, so the default action and the view
// action give the same tuple; only the snooze action sets the flag.
TEST_F(SystemIntegrationTest, AnswersToAReminderReachTheAppWithTheSnoozeFlag) {
    auto integration = make();
    std::vector<std::tuple<QUuid, QUuid, bool>> actions;
    integration->onTodoReminderAction = [&](QUuid item, QUuid revision, bool snooze) {
        actions.emplace_back(item, revision, snooze);
    };

    EXPECT_TRUE(center.respond(answer(kDefaultActionIdentifier)));
    EXPECT_TRUE(center.respond(answer(QStringLiteral("todo-reminder.view"))));
    EXPECT_TRUE(center.respond(answer(QStringLiteral("todo-reminder.snooze-10"))));

    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0], std::make_tuple(idOf('A'), idOf('a'), false));
    EXPECT_EQ(actions[1], std::make_tuple(idOf('A'), idOf('a'), false));
    EXPECT_EQ(actions[2], std::make_tuple(idOf('A'), idOf('a'), true));
}

TEST_F(SystemIntegrationTest, AnswersThatAreNotForAReminderAreDroppedButStillCompleted) {
    auto integration = make();
    int actions = 0;
    integration->onTodoReminderAction = [&](QUuid, QUuid, bool) { ++actions; };

    // Each of these three starts as an answer that would be accepted and has one thing spoiled:
    // the revision is missing, the id is a number instead of text, or the id is text but no UUID.
    // The drop can then only come from that change.
    NotificationResponse noRevision = answer(kDefaultActionIdentifier);
    noRevision.notification.request.content.userInfo.remove(QStringLiteral("reminderRevision"));
    NotificationResponse idAsNumber = answer(kDefaultActionIdentifier);
    idAsNumber.notification.request.content.userInfo.insert(QStringLiteral("todoID"), 5);
    NotificationResponse malformed = answer(kDefaultActionIdentifier);
    malformed.notification.request.content.userInfo.insert(QStringLiteral("todoID"), QStringLiteral("A"));

    for (const NotificationResponse& response :
         {answer(kDismissActionIdentifier), answer(QStringLiteral("other")),
          answer(kDefaultActionIdentifier, QStringLiteral("pomodoro")), noRevision, idAsNumber, malformed}) {
        // The centre must get its completion for dropped answers too, so the result is checked for
        // each response and not only the untouched counter.
        EXPECT_TRUE(center.respond(response));
    }
    EXPECT_EQ(actions, 0);
}

TEST_F(SystemIntegrationTest, AnAnswerBeforeTheAppListensIsDropped) {
    auto integration = make();
    // onTodoReminderAction is left unset, so the integration has to complete the answer without
    // calling it.
    EXPECT_TRUE(center.respond(answer(kDefaultActionIdentifier)));
}

TEST_F(SystemIntegrationTest, PomodoroNoticesArePostedAtOnceUnderFreshIdentifiersEvenWhenDenied) {
    center.setSettings(kDenied);
    auto integration = make();
    // The same text is sent twice on purpose: under a shared identifier the second notice could
    // replace the first, so two deliveries with different identifiers are expected.
    integration->notifyPomodoro(QStringLiteral("专注结束"), QStringLiteral("休息一下"));
    integration->notifyPomodoro(QStringLiteral("专注结束"), QStringLiteral("休息一下"));

    ASSERT_EQ(center.delivered().size(), 2);
    const NotificationRequest& first = center.delivered()[0].request;
    EXPECT_NE(first.identifier, center.delivered()[1].request.identifier);
    EXPECT_TRUE(parseUuid(first.identifier));
    // QUuid writes lower case by default, so upper case has to be produced explicitly.
    EXPECT_EQ(first.identifier, first.identifier.toUpper());
    EXPECT_EQ(first.content, (NotificationContent{QStringLiteral("专注结束"), QStringLiteral("休息一下"), false, {}, {}, {}}));
    // Without a trigger there is no waiting time, which is what makes the notice appear at once.
    EXPECT_FALSE(first.trigger);
    // The denied status is recorded as "1" but doesn't hold the notice back. Comparing all fields
    // also shows that the notice's title and text stay out of the log.
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("completion.submitted")).fields,
              (LogFields{{QStringLiteral("authorization"), QStringLiteral("1")}}));

    center.failNextAdd(notificationError(NotificationErrorCode::deliveryFailed));
    integration->notifyPomodoro(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("completion.failed")).fields,
              (LogFields{{QStringLiteral("error"),
                          DiagnosticLog::errorCode(notificationError(NotificationErrorCode::deliveryFailed))}}));
}

TEST_F(SystemIntegrationTest, OutsideABundleAPomodoroNoticeIsOnlyLoggedAsSkipped) {
    auto integration = make(false);
    integration->notifyPomodoro(QStringLiteral("a"), QStringLiteral("b"));
    // The skip is decided before the centre is involved, so the log entry is the only trace of the
    // notice.
    EXPECT_TRUE(center.calls().isEmpty());
    EXPECT_EQ(logs.last(QStringLiteral("notification"), QStringLiteral("completion.skipped")).fields,
              (LogFields{{QStringLiteral("reason"), QStringLiteral("not_bundled")}}));
}

}  // namespace
}  // namespace quillon::test
