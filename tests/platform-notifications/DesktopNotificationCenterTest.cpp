#include "platform/notifications/DesktopNotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/foundation/FakeTime.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/JsonNesting.h"
#include "platform/notifications/FakeNotificationServer.h"
#include "platform/notifications/NotificationError.h"
#include "tests/support/TempFolders.h"
#include "tests/support/ThreadCpuTime.h"

namespace quillon {
namespace {

void runLaterPasses() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Runs later passes until the centre has answered every due request (each pass of
// them queues the next), within a bound only a pass that never ends reaches.
void runDuePasses(const DesktopNotificationCenter& centre) {
    for (int pass = 0; pass < 100000 && centre.deliveriesUnderWay() > 0; ++pass) runLaterPasses();
    runLaterPasses();
}

// The CPU seconds within which handling a hundred thousand reminders must stay: a few
// tenths of a second of work, so only work that grows with the square of their number
// (seconds to hours) reaches it, however busy the machine is.
constexpr double kManyAtOnceCpuSeconds = 20;

NotificationRequest request(const QString& identifier, std::optional<double> seconds,
                            const QString& category = QStringLiteral("todo-reminder")) {
    NotificationContent content{QStringLiteral("待办提醒"), QStringLiteral("买牛奶"), false, category, category,
                                {{QStringLiteral("todoID"), QStringLiteral("X")}}};
    std::optional<TimeIntervalTrigger> trigger;
    if (seconds) trigger = TimeIntervalTrigger{*seconds, false};
    return NotificationRequest{identifier, content, trigger};
}

class RecordingDelegate final : public NotificationCenterDelegate {
public:
    PresentationOptions presentation{.banner = true, .list = true};
    QList<NotificationResponse> responses;
    int presented = 0;
    int settingsChanges = 0;
    void settingsMayHaveChanged() override { ++settingsChanges; }
    PresentationOptions willPresent(const DeliveredNotification&) override {
        ++presented;
        return presentation;
    }
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override {
        responses.append(response);
        completion();
    }
};

class DesktopNotificationCenterTest : public ::testing::Test {
protected:
    FakeTime time;
    FakeNotificationServer* server = new FakeNotificationServer;
    std::unique_ptr<DesktopNotificationCenter> center = std::make_unique<DesktopNotificationCenter>(
        std::unique_ptr<NotificationServer>(server), time, time,
        NotificationIdentity{QStringLiteral("Quillon"), QStringLiteral("app.quillon.todo"), {}});
    RecordingDelegate delegate;

    void SetUp() override {
        center->setDelegate(&delegate);
        registerCategories(*center);
    }

    static void registerCategories(DesktopNotificationCenter& centre) {
        centre.setNotificationCategories(
            {NotificationCategory{QStringLiteral("todo-reminder"),
                                  {NotificationAction{QStringLiteral("todo-reminder.view"), QStringLiteral("查看待办提醒"),
                                                      {.foreground = true}},
                                   NotificationAction{QStringLiteral("todo-reminder.snooze-10"),
                                                      QStringLiteral("10 分钟后提醒"), {}}},
                                  {},
                                  false}});
    }

    std::optional<Error> add(const NotificationRequest& notification) {
        std::optional<std::optional<Error>> answer;
        center->add(notification, [&](std::optional<Error> error) { answer = error; });
        EXPECT_FALSE(answer) << "answered before a later pass";
        runLaterPasses();
        EXPECT_TRUE(answer);
        return answer.value_or(std::nullopt);
    }
    QStringList pendingIdentifiers() {
        QStringList identifiers;
        center->getPendingRequests([&](const QList<NotificationRequest>& requests) {
            for (const auto& r : requests) identifiers.append(r.identifier);
        });
        runLaterPasses();
        return identifiers;
    }
    // The requests the next start takes from `file`.
    QList<NotificationRequest> storedIn(const QString& file) {
        DesktopNotificationCenter next(std::make_unique<FakeNotificationServer>(), time, time);
        EXPECT_EQ(next.keepPendingIn(file), std::nullopt);
        QList<NotificationRequest> pending;
        next.getPendingRequests([&](const QList<NotificationRequest>& requests) { pending = requests; });
        runLaterPasses();
        return pending;
    }
    QStringList deliveredIdentifiers() {
        QStringList identifiers;
        center->getDeliveredNotifications([&](const QList<DeliveredNotification>& delivered) {
            for (const auto& d : delivered) identifiers.append(d.request.identifier);
        });
        runLaterPasses();
        return identifiers;
    }
};

TEST_F(DesktopNotificationCenterTest, APendingRequestIsShownWhenItsTimeComesWithItsActions) {
    EXPECT_EQ(add(request(QStringLiteral("r.1"), 90)), std::nullopt);
    EXPECT_EQ(pendingIdentifiers(), QStringList{QStringLiteral("r.1")});

    time.advance(89);
    EXPECT_TRUE(server->shown().isEmpty());
    time.advance(1);
    ASSERT_EQ(server->shown().size(), 1);
    const ServerNotification& shown = server->shown().first();
    EXPECT_EQ(shown.appName, QStringLiteral("Quillon"));
    EXPECT_EQ(shown.summary, QStringLiteral("待办提醒"));
    EXPECT_EQ(shown.body, QStringLiteral("买牛奶"));
    EXPECT_EQ(shown.expireTimeout, 0);
    EXPECT_EQ(shown.replacesId, 0u);
    EXPECT_EQ(shown.actions, (QStringList{QStringLiteral("default"), QString(), QStringLiteral("todo-reminder.view"),
                                          QStringLiteral("查看待办提醒"), QStringLiteral("todo-reminder.snooze-10"),
                                          QStringLiteral("10 分钟后提醒")}));
    EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")), QVariant(QStringLiteral("app.quillon.todo")));
    EXPECT_EQ(shown.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
    EXPECT_EQ(delegate.presented, 1);
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
    EXPECT_EQ(deliveredIdentifiers(), QStringList{QStringLiteral("r.1")});
}

TEST_F(DesktopNotificationCenterTest, FireTimesFollowTheWallClockNotTheTimersWait) {
    add(request(QStringLiteral("r.1"), 3600));
    // The wait is never armed for more than a minute, so a clock set forward is noticed.
    time.advance(60);
    EXPECT_TRUE(server->shown().isEmpty());
    time.setNow(time.now().addingSeconds(3600));
    time.advance(60);
    EXPECT_EQ(server->shown().size(), 1);

    // After a wake the app asks again at once.
    add(request(QStringLiteral("r.2"), 600));
    time.setNow(time.now().addingSeconds(700));
    center->reevaluate();
    EXPECT_EQ(server->shown().size(), 2);
}

TEST_F(DesktopNotificationCenterTest, TriggersShorterThanASecondWaitOneSecond) {
    add(request(QStringLiteral("r.1"), 0.2));
    time.advance(0.5);
    EXPECT_TRUE(server->shown().isEmpty());
    time.advance(0.5);
    EXPECT_EQ(server->shown().size(), 1);
}

TEST_F(DesktopNotificationCenterTest, AddingTheSameIdentifierReplacesThePendingRequest) {
    add(request(QStringLiteral("r.1"), 60));
    add(request(QStringLiteral("r.2"), 60));
    NotificationRequest renamed = request(QStringLiteral("r.1"), 120);
    renamed.content.body = QStringLiteral("renamed");
    add(renamed);
    EXPECT_EQ(pendingIdentifiers(), (QStringList{QStringLiteral("r.2"), QStringLiteral("r.1")}));
    time.advance(60);
    ASSERT_EQ(server->shown().size(), 1);
    time.advance(60);
    ASSERT_EQ(server->shown().size(), 2);
    EXPECT_EQ(server->shown().last().body, QStringLiteral("renamed"));
}

TEST_F(DesktopNotificationCenterTest, ARedeliveredIdentifierReplacesTheNotificationOnTheServer) {
    add(request(QStringLiteral("r.1"), 1));
    time.advance(1);
    add(request(QStringLiteral("r.1"), 1));
    time.advance(1);
    ASSERT_EQ(server->shown().size(), 2);
    EXPECT_EQ(server->shown().last().replacesId, server->idOf(0));
    EXPECT_EQ(deliveredIdentifiers(), QStringList{QStringLiteral("r.1")});
}

TEST_F(DesktopNotificationCenterTest, RemovingPendingAndDeliveredClosesOnlyThoseNamed) {
    add(request(QStringLiteral("r.1"), 1));
    add(request(QStringLiteral("r.2"), 1));
    add(request(QStringLiteral("r.3"), 100));
    time.advance(1);
    center->removePendingRequests({QStringLiteral("r.3")});
    center->removeDeliveredNotifications({QStringLiteral("r.2"), QStringLiteral("unknown")});
    center->removeDeliveredNotifications({});
    EXPECT_TRUE(pendingIdentifiers().isEmpty());
    EXPECT_EQ(deliveredIdentifiers(), QStringList{QStringLiteral("r.1")});
    EXPECT_EQ(server->closed(), QList<uint>{server->idOf(1)});
    time.advance(200);
    EXPECT_EQ(server->shown().size(), 2);
}

TEST_F(DesktopNotificationCenterTest, AnswersReachTheDelegateOnlyForThisRunsNotificationsAndKnownActions) {
    add(request(QStringLiteral("r.1"), 1));
    time.advance(1);
    const uint id = server->idOf(0);

    server->sendActivationToken(id, QStringLiteral("token-1"));
    server->invokeAction(id, QStringLiteral("default"));
    server->invokeAction(id, QStringLiteral("todo-reminder.snooze-10"));
    server->invokeAction(id, QStringLiteral("forged"));
    server->invokeAction(999, QStringLiteral("default"));

    ASSERT_EQ(delegate.responses.size(), 2);
    EXPECT_EQ(delegate.responses[0].actionIdentifier, kDefaultActionIdentifier);
    EXPECT_EQ(delegate.responses[0].activationToken, QStringLiteral("token-1"));
    EXPECT_EQ(delegate.responses[0].notification.request.content.userInfo.value(QStringLiteral("todoID")),
              QVariant(QStringLiteral("X")));
    EXPECT_EQ(delegate.responses[1].actionIdentifier, QStringLiteral("todo-reminder.snooze-10"));

    // Closing drops it from the delivered list without an answer.
    server->closeByUser(id);
    EXPECT_TRUE(deliveredIdentifiers().isEmpty());
    EXPECT_EQ(delegate.responses.size(), 2);
}

TEST_F(DesktopNotificationCenterTest, AnImmediateRequestCompletesWhenTheServerAnswers) {
    server->setHoldsAnswers(true);
    std::optional<std::optional<Error>> answer;
    center->add(request(QStringLiteral("P1"), std::nullopt, {}), [&](std::optional<Error> error) { answer = error; });
    runLaterPasses();
    EXPECT_FALSE(answer);
    server->releaseHeld();  // the probe
    server->releaseHeld();  // Notify
    runLaterPasses();
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
    // Without a category: no actions, the server's own timeout.
    EXPECT_TRUE(server->shown().first().actions.isEmpty());
    EXPECT_EQ(server->shown().first().expireTimeout, -1);

    server->setHoldsAnswers(false);
    server->setNotifyFails(true);
    EXPECT_EQ(add(request(QStringLiteral("P2"), std::nullopt, {})),
              notificationError(NotificationErrorCode::deliveryFailed));
}

TEST_F(DesktopNotificationCenterTest, WithoutAServiceNotificationsAreDeniedAndRequestsFailWithCodeOne) {
    server->setFacts({});
    NotificationSettings settings;
    center->getNotificationSettings([&](const NotificationSettings& read) { settings = read; });
    std::optional<AuthorizationResult> authorization;
    center->requestAuthorization({.alert = true, .sound = true},
                                 [&](const AuthorizationResult& result) { authorization = result; });
    runLaterPasses();
    // Denied, and saying why: the service is away, which nobody chose.
    EXPECT_EQ(settings, (NotificationSettings{AuthorizationStatus::denied, NotificationSetting::disabled,
                                              NotificationSetting::disabled, AlertStyle::none, false}));
    ASSERT_TRUE(authorization);
    EXPECT_EQ(*authorization, AuthorizationResult(notificationError(NotificationErrorCode::notificationsNotAllowed)));
    EXPECT_EQ(add(request(QStringLiteral("P"), std::nullopt)),
              notificationError(NotificationErrorCode::notificationsNotAllowed));
}

TEST_F(DesktopNotificationCenterTest, WithAServiceNotificationsAreAuthorizedAsPersistentAlerts) {
    NotificationServerFacts facts{true, {QStringLiteral("actions"), QStringLiteral("sound")}, {}};
    server->setFacts(facts);
    NotificationSettings settings;
    center->getNotificationSettings([&](const NotificationSettings& read) { settings = read; });
    runLaterPasses();
    EXPECT_EQ(settings, (NotificationSettings{AuthorizationStatus::authorized, NotificationSetting::enabled,
                                              NotificationSetting::enabled, AlertStyle::alert}));
    facts.capabilities = {};
    EXPECT_EQ(DesktopNotificationCenter::settingsFor(facts).soundSetting, NotificationSetting::notSupported);
}

TEST_F(DesktopNotificationCenterTest, ChangesWithinABatchReachTheFileOnceWhenItEndsOrAtExit) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    int writes = 0;
    ASSERT_EQ(center->keepPendingIn(file,
                                    [&](const QString& path, const QByteArray& bytes) {
                                        ++writes;
                                        return files::writeAtomically(path, bytes);
                                    }),
              std::nullopt);
    center->beginChanges();
    center->beginChanges();  // batches nest
    for (int i = 0; i < 50; ++i) add(request(QStringLiteral("r.%1").arg(i), 600));
    add(request(QStringLiteral("soon"), 1));
    center->removePendingRequests({QStringLiteral("r.0")});
    center->endChanges();
    EXPECT_EQ(writes, 0);
    center->endChanges();
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(storedIn(file).size(), 50);
    // The timer took the batch's earliest request.
    time.advance(1);
    ASSERT_EQ(server->shown().size(), 1);
    EXPECT_EQ(storedIn(file).size(), 49);
    const int afterShowing = writes;

    // Outside a batch a change is written as it is made.
    add(request(QStringLiteral("r.50"), 600));
    EXPECT_EQ(writes, afterShowing + 1);
    // A batch still open when the app quits is written at exit.
    center->beginChanges();
    add(request(QStringLiteral("r.51"), 600));
    EXPECT_EQ(writes, afterShowing + 1);
    center.reset();
    EXPECT_EQ(writes, afterShowing + 2);
    // r.1 to r.51, and the one on screen, to be shown again at the next start.
    EXPECT_EQ(storedIn(file).size(), 52);
}

TEST_F(DesktopNotificationCenterTest, TheDelegateHearsWhenTheServiceComesOrGoesAndTheSettingsFollowIt) {
    server->changeAvailability({});
    EXPECT_EQ(delegate.settingsChanges, 1);
    NotificationSettings settings;
    center->getNotificationSettings([&](const NotificationSettings& read) { settings = read; });
    runLaterPasses();
    EXPECT_FALSE(settings.serviceAvailable);

    server->changeAvailability(NotificationServerFacts{true, {QStringLiteral("actions")}, {}});
    EXPECT_EQ(delegate.settingsChanges, 2);
    center->getNotificationSettings([&](const NotificationSettings& read) { settings = read; });
    runLaterPasses();
    EXPECT_TRUE(settings.serviceAvailable);
    EXPECT_EQ(settings.authorizationStatus, AuthorizationStatus::authorized);

    // Once the centre is going, nobody is told any more.
    center->setDelegate(nullptr);
    server->changeAvailability({});
    EXPECT_EQ(delegate.settingsChanges, 2);
}

// The answers of a service that changed hands meanwhile, in whichever order the bus tells
// them: an id answered after the change by the service before is not kept (it would name
// the new one's notification), and a service found away before the change is asked again.
TEST_F(DesktopNotificationCenterTest, AnswersFromBeforeTheServiceChangedHandsAreReadAsOfTheServiceBefore) {
    add(request(QStringLiteral("r.1"), 1));
    server->setHoldsAnswers(true);
    time.advance(1);
    server->releaseHeld();  // the probe: its Notify goes out
    runLaterPasses();
    ASSERT_EQ(server->heldCount(), 1);
    server->changeAvailability(NotificationServerFacts{true, {QStringLiteral("actions")}, {}});  // a restart
    server->releaseHeld();  // the service before answers the Notify
    runDuePasses(*center);
    center->removeDeliveredNotifications({QStringLiteral("r.1")});
    runLaterPasses();
    EXPECT_TRUE(server->closed().isEmpty()) << "closed the new service's notification of that id";

    // No service at the probe, and one comes before the answer is heard.
    server->setFacts({});
    add(request(QStringLiteral("r.2"), 1));
    time.advance(1);
    server->changeAvailability(NotificationServerFacts{true, {QStringLiteral("actions")}, {}});
    server->setHoldsAnswers(false);
    server->releaseHeld();  // the probe, answered as things stood when it was asked
    runDuePasses(*center);
    ASSERT_EQ(server->shown().size(), 2);
    EXPECT_EQ(server->shown().last().body, QStringLiteral("买牛奶"));
    EXPECT_EQ(server->shown().last().replacesId, 0u);
}

TEST_F(DesktopNotificationCenterTest, MarkupInTheBodyIsEscapedWhenTheServerReadsMarkup) {
    NotificationRequest markup = request(QStringLiteral("r.1"), 1);
    markup.content.body = QStringLiteral("<b>a & b</b>");
    add(markup);
    time.advance(1);
    EXPECT_EQ(server->shown().first().body, QStringLiteral("&lt;b&gt;a &amp; b&lt;/b&gt;"));
    EXPECT_EQ(DesktopNotificationCenter::bodyText(QStringLiteral("<b>"), NotificationServerFacts{true, {}, {}}),
              QStringLiteral("<b>"));
}

TEST_F(DesktopNotificationCenterTest, ADelegateThatAsksForNoBannerOrListShowsNothing) {
    delegate.presentation = {};
    add(request(QStringLiteral("r.1"), 1));
    time.advance(1);
    EXPECT_TRUE(server->shown().isEmpty());
    EXPECT_TRUE(deliveredIdentifiers().isEmpty());
}

TEST_F(DesktopNotificationCenterTest, EveryCompletionStillRunsOnceWhenTheCentreIsDestroyed) {
    server->setHoldsAnswers(true);
    int settingsAnswers = 0, addAnswers = 0, pendingAnswers = 0;
    std::optional<Error> addError;
    center->getNotificationSettings([&](const NotificationSettings&) { ++settingsAnswers; });
    center->add(request(QStringLiteral("P"), std::nullopt), [&](std::optional<Error> error) {
        ++addAnswers;
        addError = error;
    });
    center->getPendingRequests([&](const QList<NotificationRequest>&) { ++pendingAnswers; });
    center.reset();
    runLaterPasses();
    EXPECT_EQ(settingsAnswers, 1);
    EXPECT_EQ(addAnswers, 1);
    EXPECT_EQ(pendingAnswers, 1);
    EXPECT_TRUE(addError);
}

TEST_F(DesktopNotificationCenterTest, AtExitReminderBubblesAreWithdrawnAndTheUnansweredOnesShowAgainAtTheNextStart) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    add(request(QStringLiteral("r.open"), 1));
    add(request(QStringLiteral("r.viewed"), 1));
    add(request(QStringLiteral("notice"), 1, {}));  // no answers: it expires by itself
    add(request(QStringLiteral("r.later"), 600));
    time.advance(1);
    ASSERT_EQ(server->shown().size(), 3);
    const uint open = server->idOf(0), viewed = server->idOf(1);
    server->invokeAction(viewed, QStringLiteral("todo-reminder.view"));
    ASSERT_EQ(delegate.responses.size(), 1);

    const std::shared_ptr<const QList<uint>> closed = server->closedRecord();
    center.reset();  // the app quits
    QList<uint> closedAtExit = *closed;
    std::sort(closedAtExit.begin(), closedAtExit.end());
    EXPECT_EQ(closedAtExit, (QList<uint>{open, viewed}));

    // The next start shows the unanswered reminder again, once, with its answers.
    auto* nextServer = new FakeNotificationServer;
    DesktopNotificationCenter next(std::unique_ptr<NotificationServer>(nextServer), time, time);
    registerCategories(next);
    ASSERT_EQ(next.keepPendingIn(file), std::nullopt);
    time.advance(0);
    ASSERT_EQ(nextServer->shown().size(), 1);
    EXPECT_EQ(nextServer->shown().first().body, QStringLiteral("买牛奶"));
    EXPECT_EQ(nextServer->shown().first().actions.size(), 6);
    time.advance(598);
    EXPECT_EQ(nextServer->shown().size(), 1);
    time.advance(1);  // the pending one keeps its time
    EXPECT_EQ(nextServer->shown().size(), 2);
}

TEST_F(DesktopNotificationCenterTest, ABubbleThatCannotBeStoredToShowAgainStaysOnScreenAtExit) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    add(request(QStringLiteral("r.open"), 1));
    add(request(QStringLiteral("r.viewed"), 1));
    time.advance(1);
    server->invokeAction(server->idOf(1), QStringLiteral("todo-reminder.view"));
    // The file cannot be written any more: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));

    const std::shared_ptr<const QList<uint>> closed = server->closedRecord();
    const uint viewed = server->idOf(1);
    center.reset();
    // Withdrawing it would lose the reminder; the answered one still goes.
    EXPECT_EQ(*closed, QList<uint>{viewed});
}

TEST_F(DesktopNotificationCenterTest, APendingFileNestedDeeperThanEveryOtherStoredTextIsRefusedAndLeftAsItIs) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    // The stored object, its list, the entry and its userInfo are four levels; the rest are arrays.
    const auto document = [](int depth) {
        const int arrays = depth - 4;
        return R"({"version":1,"pending":[{"identifier":"r.deep","title":"t","body":"b","hasSound":false,)"
               R"("category":"todo-reminder","thread":"todo-reminder","userInfo":{"deep":)" +
               QByteArray(arrays, '[') + QByteArray(arrays, ']') + R"(},"fireAt":600}]})";
    };
    test::writeFile(file, document(json::kMaximumNesting));
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    EXPECT_EQ(pendingIdentifiers(), QStringList{QStringLiteral("r.deep")});
    center.reset();

    for (const int depth : {json::kMaximumNesting + 1, 100000}) {
        SCOPED_TRACE(depth);
        const QByteArray deep = document(depth);
        test::writeFile(file, deep);
        DesktopNotificationCenter next(std::make_unique<FakeNotificationServer>(), time, time);
        EXPECT_TRUE(next.keepPendingIn(file).has_value());
        next.add(request(QStringLiteral("r.new"), 60), [](std::optional<Error>) {});
        runLaterPasses();
        EXPECT_EQ(test::readFile(file), deep) << "a file it could not read is never written";
    }
}

// A stored list of `count` reminders as small as the reader takes them: an identifier and
// a fire time in seconds, written short (1e9, after the test clock's now), and
// optionally a category.
QByteArray pendingEntries(int count, const QByteArray& prefix, const QByteArray& fireAt, const QByteArray& category) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"identifier":")" + prefix + QByteArray::number(i, 36) + R"(","fireAt":)" + fireAt;
        if (!category.isEmpty()) text += R"(,"category":")" + category + '"';
        text += '}';
    }
    return text;
}
QByteArray pendingFile(const QByteArray& entries) { return R"({"version":1,"pending":[)" + entries + "]}"; }
QByteArray smallPendingFile(int count) { return pendingFile(pendingEntries(count, {}, "1e9", {})); }

// A hundred thousand stored reminders are taken in one pass: each was once compared
// with every one taken before it, which held the start for half a minute of work.
TEST_F(DesktopNotificationCenterTest, AHundredThousandStoredRemindersAreTakenAtOnce) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, smallPendingFile(100000));
    const test::ThreadCpuTime work;
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    EXPECT_LT(work.seconds(), kManyAtOnceCpuSeconds) << "CPU seconds to take the stored reminders";
    EXPECT_EQ(pendingIdentifiers().size(), 100000);
}

// What the centre writes, its next start reads: a file under the read limit that its
// own writing would make larger (every field written out, numbers in full) comes back
// whole, so no pending reminder is lost.
TEST_F(DesktopNotificationCenterTest, TheFileItWritesIsOneItReadsWithEveryReminder) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    constexpr qsizetype kMost = PendingNotificationFile::kMaximumEntries;
    const QByteArray stored = smallPendingFile(int(kMost - 1));
    ASSERT_LT(stored.size(), files::kDefaultReadLimit) << "a file any reader of ours takes";
    test::writeFile(file, stored);
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    ASSERT_EQ(add(request(QStringLiteral("r.new"), 3600)), std::nullopt);  // written again with one more
    center.reset();

    DesktopNotificationCenter next(std::make_unique<FakeNotificationServer>(), time, time);
    ASSERT_EQ(next.keepPendingIn(file), std::nullopt) << "the file it wrote is " << QFileInfo(file).size() << " bytes";
    QList<NotificationRequest> pending;
    next.getPendingRequests([&](const QList<NotificationRequest>& requests) { pending = requests; });
    runLaterPasses();
    ASSERT_EQ(pending.size(), kMost);
    EXPECT_EQ(pending.front().identifier, QStringLiteral("0"));
    EXPECT_EQ(pending.back().identifier, QStringLiteral("r.new"));
}

// An identifier stored twice, or one the app asked for before the file was taken, is
// taken once: the app's own request stands, and the file is written back without the rest.
TEST_F(DesktopNotificationCenterTest, EachIdentifierIsTakenFromTheFileOnce) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    for (const bool madeBefore : {false, true}) {
        SCOPED_TRACE(madeBefore);
        center = std::make_unique<DesktopNotificationCenter>(std::make_unique<FakeNotificationServer>(), time, time);
        test::writeFile(file, pendingFile(pendingEntries(2, "r.", "1e9", "first") + ',' +
                                          pendingEntries(3, "r.", "1e9", "second")));
        if (madeBefore) add(request(QStringLiteral("r.1"), 60, QStringLiteral("app")));
        ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
        const QStringList expected = madeBefore ? QStringList{QStringLiteral("r.1"), QStringLiteral("r.0"),
                                                              QStringLiteral("r.2")}
                                                : QStringList{QStringLiteral("r.0"), QStringLiteral("r.1"),
                                                              QStringLiteral("r.2")};
        EXPECT_EQ(pendingIdentifiers(), expected);
        center.reset();
        const QList<NotificationRequest> stored = storedIn(file);
        ASSERT_EQ(stored.size(), 3);
        for (const NotificationRequest& taken : stored) {
            const QString category = taken.identifier == QStringLiteral("r.2") ? QStringLiteral("second")
                                     : madeBefore && taken.identifier == QStringLiteral("r.1") ? QStringLiteral("app")
                                                                                                : QStringLiteral("first");
            EXPECT_EQ(taken.content.categoryIdentifier, category) << taken.identifier.toStdString();
        }
    }
}

// Many reminders handled in one call: each is looked up by its identifier, never
// compared with every other one, and the file is written once per call, not once per
// reminder.

TEST_F(DesktopNotificationCenterTest, AHundredThousandPendingRequestsAreRemovedAtOnce) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, pendingFile(pendingEntries(100000, "r.", "1e9", {}) + ',' +
                                      pendingEntries(1, "kept.", "1e9", {})));
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    QStringList named;
    for (int i = 100000 - 1; i >= 0; --i) named.append(QStringLiteral("r.") + QString::number(i, 36));
    named.append(QStringLiteral("unknown"));
    const test::ThreadCpuTime work;
    center->removePendingRequests(named);
    EXPECT_LT(work.seconds(), kManyAtOnceCpuSeconds) << "CPU seconds to remove them";
    EXPECT_EQ(pendingIdentifiers(), QStringList{QStringLiteral("kept.0")});
    center.reset();
    const QList<NotificationRequest> stored = storedIn(file);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().identifier, QStringLiteral("kept.0"));
}

// With no service, every due reminder finds none; each is kept, untried, for one to come,
// and the file the next start reads holds every one of them.
TEST_F(DesktopNotificationCenterTest, AHundredThousandDueWithoutAServiceAreAllKeptAtOnceAndShownWhenOneComes) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, pendingFile(pendingEntries(100000, "r.", "0", "todo-reminder")));
    server->setFacts({});
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    const test::ThreadCpuTime work;
    time.advance(0);
    runDuePasses(*center);
    EXPECT_LT(work.seconds(), kManyAtOnceCpuSeconds) << "CPU seconds to find no service and keep them";
    EXPECT_EQ(center->awaitingService(), 100000);
    EXPECT_EQ(deliveredIdentifiers().size(), 100000) << "withdrawable while they wait";
    EXPECT_EQ(storedIn(file).size(), 100000) << "written once they all found no service";

    // However long the service stays away, nothing is tried meanwhile.
    const int probes = server->probeCount();
    time.advance(10 * DesktopNotificationCenter::kRetryDelay);
    runDuePasses(*center);
    EXPECT_EQ(server->probeCount(), probes);

    // Still kept when the app quits before a service came.
    center.reset();
    EXPECT_EQ(storedIn(file).size(), 100000);
}

TEST_F(DesktopNotificationCenterTest, AHundredThousandKeptForAServiceAreEachShownOnceWhenItComes) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, pendingFile(pendingEntries(100000, "r.", "0", "todo-reminder")));
    server->setFacts({});
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    time.advance(0);
    runDuePasses(*center);
    ASSERT_EQ(center->awaitingService(), 100000);

    const test::ThreadCpuTime work;
    server->changeAvailability(NotificationServerFacts{true, {QStringLiteral("actions")}, {}});
    runDuePasses(*center);
    EXPECT_LT(work.seconds(), kManyAtOnceCpuSeconds) << "CPU seconds to show them";
    EXPECT_EQ(center->awaitingService(), 0);
    EXPECT_EQ(server->shown().size(), 100000);
    EXPECT_EQ(deliveredIdentifiers().size(), 100000) << "each on screen once";
    EXPECT_TRUE(storedIn(file).isEmpty()) << "shown ones leave the file";
}

// A hundred thousand reminders on screen at quit beside a hundred thousand pending: each
// bubble is withdrawn and stored to show again, none is lost.
TEST_F(DesktopNotificationCenterTest, AHundredThousandBubblesAreWithdrawnAtExitAndAllShowAgain) {
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, pendingFile(pendingEntries(100000, "shown.", "0", "todo-reminder") + ',' +
                                      pendingEntries(100000, "later.", "1e9", "todo-reminder")));
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    const test::ThreadCpuTime work;
    time.advance(0);
    runDuePasses(*center);
    ASSERT_EQ(server->shown().size(), 100000);
    const std::shared_ptr<const QList<uint>> closed = server->closedRecord();
    center.reset();
    EXPECT_LT(work.seconds(), kManyAtOnceCpuSeconds) << "CPU seconds to show and withdraw them";
    EXPECT_EQ(closed->size(), 100000);
    EXPECT_EQ(storedIn(file).size(), 200000);
}

// Reminders due at start go to the service in passes of a bounded size, one probe
// each, the next pass only once the last was answered; each leaves the file only when
// it was shown or kept for its retry, and those not yet answered at quit are kept.
TEST_F(DesktopNotificationCenterTest, DueRemindersGoOutInBoundedPassesAndStayFiledUntilAnswered) {
    constexpr int kDue = 1000;
    // The most calls a connection may have awaiting their answers on dbus-daemon's bus by
    // default; past it the bus refuses them.
    constexpr int kBusRepliesAwaited = 128;
    struct Case {
        const char* name;
        bool service;
    };
    for (const Case& c : {Case{"a service", true}, Case{"no service", false}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString file = folder.file(QStringLiteral("pending.json"));
        test::writeFile(file, pendingFile(pendingEntries(kDue, "r.", "0", "todo-reminder")));
        server = new FakeNotificationServer;
        center = std::make_unique<DesktopNotificationCenter>(std::unique_ptr<NotificationServer>(server), time, time);
        registerCategories(*center);
        if (!c.service) server->setFacts({});
        server->setHoldsAnswers(true);
        ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
        time.advance(0);
        runLaterPasses();
        EXPECT_EQ(server->heldCount(), 1) << "one probe for the first pass, nothing else on its way";
        EXPECT_EQ(storedIn(file).size(), kDue) << "every due one stays filed until it is answered";

        int mostHeld = 0;
        for (int pass = 0; pass < 10 * kDue && center->deliveriesUnderWay() > 0; ++pass) {
            mostHeld = std::max(mostHeld, server->heldCount());
            server->releaseHeld();
            runLaterPasses();
        }
        EXPECT_EQ(center->deliveriesUnderWay(), 0);
        EXPECT_LE(mostHeld, kBusRepliesAwaited) << "Notify calls on their way at once";
        EXPECT_LE(server->probeCount(), kDue / 100 + 2) << "probes for " << kDue << " due reminders";
        EXPECT_EQ(server->shown().size(), c.service ? kDue : 0);
        EXPECT_EQ(storedIn(file).size(), c.service ? 0 : kDue) << "shown ones leave; the others are kept for a service";
    }

    // Quitting between passes keeps every one not yet answered, to show at the next start,
    // also those of no category (no bubble of theirs is withdrawn and shown again).
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    test::writeFile(file, pendingFile(pendingEntries(kDue, "r.", "0", {})));
    server = new FakeNotificationServer;
    center = std::make_unique<DesktopNotificationCenter>(std::unique_ptr<NotificationServer>(server), time, time);
    registerCategories(*center);
    server->setHoldsAnswers(true);
    ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
    time.advance(0);
    runLaterPasses();
    server->releaseHeld();  // the probe: the first pass's Notify calls go out
    runLaterPasses();
    server->releaseHeld();  // their answers: shown
    runLaterPasses();
    const qsizetype shown = server->shown().size();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, kDue);
    center.reset();
    EXPECT_EQ(storedIn(file).size(), kDue - shown);
}


// Removing hundreds of delivered reminders at once closes them in passes of a bounded
// size, each answered before the next and none beside a pass of due reminders, without
// holding the caller up; closes still queued when the app quits go out then.
TEST_F(DesktopNotificationCenterTest, RemovedRemindersAreClosedInBoundedPassesAlsoWhenTheAppQuitsMidway) {
    constexpr int kShown = 1000;
    // The most calls a connection may have awaiting their answers on dbus-daemon's bus by
    // default; past it the bus refuses them.
    constexpr int kBusRepliesAwaited = 128;
    struct Case {
        const char* name;
        bool quitMidway;
    };
    for (const Case& c : {Case{"during the run", false}, Case{"the app quits midway", true}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const QString file = folder.file(QStringLiteral("pending.json"));
        test::writeFile(file, pendingFile(pendingEntries(kShown, "r.", "0", "todo-reminder")));
        server = new FakeNotificationServer;
        center = std::make_unique<DesktopNotificationCenter>(std::unique_ptr<NotificationServer>(server), time, time);
        registerCategories(*center);
        ASSERT_EQ(center->keepPendingIn(file), std::nullopt);
        time.advance(0);
        runDuePasses(*center);
        const QStringList shown = deliveredIdentifiers();
        ASSERT_EQ(shown.size(), kShown);
        QList<uint> shownIds;
        for (int i = 0; i < kShown; ++i) shownIds.append(server->idOf(i));

        // Another reminder falls due, and its pass is on its way when the to-dos are done.
        add(request(QStringLiteral("late"), 1));
        server->setHoldsAnswers(true);
        time.advance(1);
        ASSERT_EQ(server->heldCount(), 1) << "the due pass's probe";
        center->removeDeliveredNotifications(shown);
        runLaterPasses();
        const std::shared_ptr<const QList<uint>> closed = server->closedRecord();
        EXPECT_TRUE(closed->isEmpty()) << "closes sent beside a pass of due reminders";

        int mostHeld = 0;
        for (int pass = 0; pass < 10 * kShown && center->closesUnderWay() > 0; ++pass) {
            mostHeld = std::max(mostHeld, server->heldCount());
            if (c.quitMidway && !closed->isEmpty()) break;
            server->releaseHeld();
            runLaterPasses();
        }
        EXPECT_LE(mostHeld, kBusRepliesAwaited) << "calls on their way at once";
        if (c.quitMidway) {
            ASSERT_LT(closed->size(), kShown) << "closes still queued at quit";
            server->setHoldsAnswers(false);
            server->releaseHeld();
            center.reset();  // the app quits
        } else {
            EXPECT_EQ(center->closesUnderWay(), 0);
        }
        QList<uint> closedShown = *closed;
        closedShown.removeIf([&](uint id) { return !shownIds.contains(id); });
        std::sort(closedShown.begin(), closedShown.end());
        EXPECT_EQ(closedShown, shownIds) << "each removed reminder closed once";
    }
}

}  // namespace
}  // namespace quillon
