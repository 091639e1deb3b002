// The D-Bus notification server against no bus at all, and against a private
// bus (its own dbus-daemon) on which the test serves org.freedesktop.Notifications.
#include "platform/notifications/DBusNotificationServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <algorithm>
#include <QDBusReply>
#include <QDir>
#include <QTest>

#include "platform/foundation/FakeTime.h"
#include "platform/notifications/DesktopNotificationCenter.h"
#include "platform/notifications/PendingNotificationFile.h"
#include "tests/platform-notifications/TestNotificationService.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolders.h"

namespace quillon {
namespace {

// No event loop runs between the three calls and the checks, so each callback has to run inside
// probe, notify or close itself. An answer posted for later would leave the optionals empty and
// fail the asserts.
TEST(DBusNotificationServerTest, WithoutABusItAnswersAtOnceThatNoServiceIsThere) {
    const QDBusConnection noBus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/quillon-bus"), QStringLiteral("no-bus"));
    DBusNotificationServer server(noBus);
    std::optional<NotificationServerFacts> facts;
    // The outer optional says whether the callback ran, the inner one is the id it was given.
    // Unset means no answer yet, set but holding nullopt means an answer that reports failure, and
    // set holding 41 means the service gave that id.
    std::optional<std::optional<uint>> id;
    server.probe([&](NotificationServerFacts answer) { facts = answer; });
    server.notify(ServerNotification{}, [&](NotifyReply answer) { id = answer.id; });
    bool closeAnswered = false;
    server.close(3, [&] { closeAnswered = true; });
    ASSERT_TRUE(facts);
    EXPECT_FALSE(facts->available);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, std::nullopt);
    EXPECT_TRUE(closeAnswered);
    // Qt keeps connections by name for the whole process, so the name is dropped here. The handles
    // held by noBus and the server stay valid until they are destroyed.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

// Gives each test a bus of its own. The members' order matters: they are destroyed in reverse, so
// the bus goes before the environment it was started with is restored and before the service
// folder is removed.
class PrivateBusTest : public ::testing::Test {
protected:
    test::TempFolder desktop;
    test::ScopedEnvironment environment;
    test::PrivateSessionBus bus;

    void SetUp() override {
        // A notification server installed as a desktop has one: a session bus that looks
        // in the usual service folders could start it. The bus gets these folders with
        // its environment.
        ASSERT_TRUE(QDir().mkpath(desktop.file(QStringLiteral("dbus-1/services"))));
        // The file claims the real service name, but its program exits at once with a failure.
        // Were the bus to read this folder, the name would turn up among the activatable ones,
        // which ABusWithoutTheServiceIsUnavailable checks for.
        test::writeFile(desktop.file(QStringLiteral("dbus-1/services/org.freedesktop.Notifications.service")),
                        "[D-BUS Service]\nName=org.freedesktop.Notifications\nExec=/bin/false\n");
        // Both variables have to be set before the bus starts, because a process takes its copy of
        // the environment at launch and a later change here would not reach it.
        environment.set("XDG_DATA_HOME", desktop.path().toUtf8());
        environment.set("XDG_DATA_DIRS", desktop.path().toUtf8());
        QString reason;
        // A skip in SetUp keeps the test body from running, so a machine where the bus cannot be
        // started reports these tests as skipped, with the reason, and not as failed.
        if (!bus.start(&reason)) GTEST_SKIP() << reason.toStdString();
    }
    QDBusConnection connect(const QString& name) { return bus.connect(name); }
};

TEST_F(PrivateBusTest, ABusWithoutTheServiceIsUnavailable) {
    QDBusConnection client = connect(QStringLiteral("client"));
    // Nobody serves notifications here, and the bus could start no one who does.
    const QDBusReply<QStringList> activatable = client.interface()->activatableServiceNames();
    // An invalid reply yields an empty list, which contains no service either, so without this
    // check a failed query would pass the next line.
    ASSERT_TRUE(activatable.isValid()) << activatable.error().message().toStdString();
    EXPECT_FALSE(activatable.value().contains(DBusNotificationServer::kService));

    DBusNotificationServer server(client);
    std::optional<NotificationServerFacts> facts;
    server.probe([&](NotificationServerFacts answer) { facts = answer; });
    // The answer travels over the bus and is delivered by the event loop, which qWaitFor keeps
    // running. It waits for an answer of either kind, so an unavailable service is told apart from
    // no answer within five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return facts.has_value(); }, 5000));
    EXPECT_FALSE(facts->available);
}

TEST_F(PrivateBusTest, TheServiceTakingOrLeavingItsNameIsToldAndTheProbeFollows) {
    DBusNotificationServer server(connect(QStringLiteral("client")));
    int changes = 0;
    QObject::connect(&server, &NotificationServer::availabilityChanged, [&] { ++changes; });
    // Each call makes a fresh probe with its own optional, so an earlier answer cannot be mistaken
    // for a new one. The check is an EXPECT because an ASSERT cannot return from a lambda that
    // yields a value, and value_or then avoids reading an empty optional after a timeout.
    const auto probed = [&] {
        std::optional<NotificationServerFacts> facts;
        server.probe([&](NotificationServerFacts answer) { facts = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return facts.has_value(); }, 5000));
        return facts.value_or(NotificationServerFacts{}).available;
    };
    EXPECT_FALSE(probed());

    // A daemon that comes up after the app.
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    // The object is exported before the name is taken. A client may call as soon as it hears of
    // the name's new owner, and in the other order that call could find nothing at the path.
    ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 5000));
    EXPECT_TRUE(probed());

    // It goes (a restart), and comes back.
    ASSERT_TRUE(serviceBus.unregisterService(DBusNotificationServer::kService));
    // Only the name was given up; the connection and the exported object remain. The server
    // therefore has to notice the change of owner, as no connection closes here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 5000));
    EXPECT_FALSE(probed());
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 3; }, 5000));
    EXPECT_TRUE(probed());
}

TEST_F(PrivateBusTest, TheServiceIsProbedNotifiedClosedAndHeardFrom) {
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service,
                                          QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));

    DBusNotificationServer server(connect(QStringLiteral("client")));
    std::optional<NotificationServerFacts> facts;
    server.probe([&](NotificationServerFacts answer) { facts = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return facts.has_value(); }, 5000));
    EXPECT_TRUE(facts->available);
    EXPECT_EQ(facts->capabilities, service.capabilities);

    ServerNotification notification;
    notification.appName = QStringLiteral("Quillon");
    notification.replacesId = 7;
    notification.summary = QStringLiteral("待办提醒");
    notification.body = QStringLiteral("买牛奶");
    // Actions are a flat list of keys and labels in turn, so this is one action, "default", with
    // an empty label. An odd number of entries would leave a key without its label.
    notification.actions = {QStringLiteral("default"), QString()};
    notification.hints = {{QStringLiteral("suppress-sound"), true}};
    notification.expireTimeout = 0;
    std::optional<std::optional<uint>> id;
    server.notify(notification, [&](NotifyReply answer) { id = answer.id; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return id.has_value(); }, 5000));
    // 41 is the id the test service gives its first notification. The close call and both signals
    // below use the same number, so they must change together with it.
    EXPECT_EQ(*id, 41u);
    ASSERT_EQ(service.notified.size(), 1);
    // The indexes are the positions of Notify's arguments on the wire. Position 2, the application
    // icon, is the one left unchecked.
    const QVariantList& call = service.notified.first();
    EXPECT_EQ(call[0].toString(), QStringLiteral("Quillon"));
    EXPECT_EQ(call[1].toUInt(), 7u);
    EXPECT_EQ(call[3].toString(), QStringLiteral("待办提醒"));
    EXPECT_EQ(call[4].toString(), QStringLiteral("买牛奶"));
    EXPECT_EQ(call[5].toStringList(), notification.actions);
    EXPECT_EQ(call[6].toMap().value(QStringLiteral("suppress-sound")).toBool(), true);
    EXPECT_EQ(call[7].toInt(), 0);

    bool closeAnswered = false;
    server.close(41, [&] { closeAnswered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return closeAnswered; }, 5000));
    EXPECT_EQ(service.closed, QList<uint>{41});

    // The handlers are connected only after the close above was answered, so the two lists start
    // out empty and hold just what the hand-made signals cause.
    QList<std::pair<uint, QString>> actions;
    QList<uint> closings;
    QObject::connect(&server, &NotificationServer::actionInvoked,
                     [&](uint which, const QString& key) { actions.append({which, key}); });
    QObject::connect(&server, &NotificationServer::notificationClosed, [&](uint which, uint) { closings.append(which); });
    auto action = QDBusMessage::createSignal(DBusNotificationServer::kPath, DBusNotificationServer::kInterface,
                                             QStringLiteral("ActionInvoked"));
    // The u suffix decides the wire type: 41u is sent as an unsigned 32-bit integer, while a plain
    // 41 would be sent as a signed one and give the signal another signature.
    action << 41u << QStringLiteral("todo-reminder.view");
    serviceBus.send(action);
    auto closedSignal = QDBusMessage::createSignal(DBusNotificationServer::kPath, DBusNotificationServer::kInterface,
                                                   QStringLiteral("NotificationClosed"));
    closedSignal << 41u << 2u;
    serviceBus.send(closedSignal);
    // Waiting for the closing is enough to check the action too. The bus keeps the order of
    // messages from one sender to one receiver, and the action was sent first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !closings.isEmpty(); }, 5000));
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.first(), std::make_pair(41u, QStringLiteral("todo-reminder.view")));
}

TEST_F(PrivateBusTest, ACallStillInFlightWhenTheServerGoesIsAnsweredAsAFailure) {
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    serviceBus.registerObject(DBusNotificationServer::kPath, &service, QDBusConnection::ExportAllSlots);
    serviceBus.registerService(DBusNotificationServer::kService);

    // Held by pointer so that the test picks the moment the server goes, while the optionals its
    // callbacks write to are still alive.
    auto server = std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client")));
    std::optional<std::optional<uint>> id;
    std::optional<NotificationServerFacts> facts;
    server->notify(ServerNotification{}, [&](NotifyReply answer) { id = answer.id; });
    server->probe([&](NotificationServerFacts answer) { facts = answer; });
    // No event loop has run since the two calls, so their replies cannot have been delivered yet.
    // Both callbacks must be run by the destructor, with no id and with the service unavailable;
    // otherwise whoever waits for them would never hear.
    server.reset();
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, std::nullopt);
    ASSERT_TRUE(facts);
    EXPECT_FALSE(facts->available);
}

// Plays the app's part for the centre. It asks for banner and list, since a reminder for which
// neither is asked is not shown, and it completes each answer at once, so no test has to finish
// one by hand.
class AnswerRecorder final : public NotificationCenterDelegate {
public:
    QList<NotificationResponse> responses;
    int serviceChanges = 0;
    void settingsMayHaveChanged() override { ++serviceChanges; }
    PresentationOptions willPresent(const DeliveredNotification&) override { return {.banner = true, .list = true}; }
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override {
        responses.append(response);
        completion();
    }
};

TEST_F(PrivateBusTest, TheDesktopCentreShowsADueReminderAndHearsItsAnswerThroughTheBus) {
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    // "body-markup" is what makes the centre escape the body: "a < b" must arrive as "a &lt; b"
    // below. For a service without that capability the text is passed on unchanged.
    service.capabilities = {QStringLiteral("actions"), QStringLiteral("body-markup")};
    serviceBus.registerObject(DBusNotificationServer::kPath, &service, QDBusConnection::ExportAllSlots);
    serviceBus.registerService(DBusNotificationServer::kService);

    FakeTime time;
    // One FakeTime fills both time arguments, so a single advance moves everything the centre
    // reads time from. It is declared before the centre and so outlives it.
    DesktopNotificationCenter center(std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client"))), time,
                                     time);
    AnswerRecorder recorder;
    center.setDelegate(&recorder);
    // The identifier has to equal the category named in the request's content, as that is how the
    // snooze button gets onto the notification. The expected actions are the default pair followed
    // by this one, four strings in all.
    center.setNotificationCategories({NotificationCategory{
        QStringLiteral("todo-reminder"),
        {NotificationAction{QStringLiteral("todo-reminder.snooze-10"), QStringLiteral("10 分钟后提醒"), {}}},
        {},
        false}});
    NotificationRequest request{QStringLiteral("todo-reminder.A"),
                                NotificationContent{QStringLiteral("待办提醒"), QStringLiteral("a < b"), false,
                                                    QStringLiteral("todo-reminder"), QStringLiteral("todo-reminder"),
                                                    {}},
                                TimeIntervalTrigger{30, false}};
    bool added = false;
    // An error leaves added false, so a refused request shows up as a timeout of the wait below.
    // Waiting first also makes sure the request is in place before the clock moves.
    center.add(request, [&](std::optional<Error> error) { added = !error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return added; }, 5000));

    // Only the clock is fake. Advancing makes the reminder due at exactly 30 seconds, but the
    // probe and the Notify call still cross a real bus and need the event loop, hence the wait.
    time.advance(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.notified.isEmpty(); }, 5000));
    const QVariantList& call = service.notified.first();
    EXPECT_EQ(call[4].toString(), QStringLiteral("a &lt; b"));
    EXPECT_EQ(call[5].toStringList(), (QStringList{QStringLiteral("default"), QString(),
                                                  QStringLiteral("todo-reminder.snooze-10"),
                                                  QStringLiteral("10 分钟后提醒")}));
    QList<DeliveredNotification> delivered;
    // The service records the call before its reply, which carries the id, has travelled back. The
    // action below names id 41, so the test first waits until the centre lists the reminder as
    // delivered. The list itself is also answered on a later pass, so it is asked for again on
    // each try.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            center.getDeliveredNotifications([&](const QList<DeliveredNotification>& list) { delivered = list; });
            QCoreApplication::processEvents();
            return !delivered.isEmpty();
        },
        5000));

    auto action = QDBusMessage::createSignal(DBusNotificationServer::kPath, DBusNotificationServer::kInterface,
                                             QStringLiteral("ActionInvoked"));
    action << 41u << QStringLiteral("todo-reminder.snooze-10");
    serviceBus.send(action);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.responses.isEmpty(); }, 5000));
    EXPECT_EQ(recorder.responses.first().actionIdentifier, QStringLiteral("todo-reminder.snooze-10"));
    EXPECT_EQ(recorder.responses.first().notification.request.identifier, QStringLiteral("todo-reminder.A"));
}

// A notification daemon that restarts numbers its notifications afresh, so the ids the
// centre was given by the one before name nothing on the new one, or a stranger's
// notification: they are forgotten once the service's name changes hands.
TEST_F(PrivateBusTest, IdsGivenByAServiceThatRestartedAreNeitherClosedNorReplacedOnTheNewOne) {
    // Kept in an optional so that this handle can be dropped in mid-test, as if the daemon's
    // process had ended.
    auto firstBus = std::make_optional(connect(QStringLiteral("service-first")));
    TestNotificationService first;
    ASSERT_TRUE(firstBus->registerObject(DBusNotificationServer::kPath, &first, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(firstBus->registerService(DBusNotificationServer::kService));

    FakeTime time;
    DesktopNotificationCenter center(std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client"))), time,
                                     time);
    AnswerRecorder recorder;
    center.setDelegate(&recorder);
    center.setNotificationCategories({NotificationCategory{QStringLiteral("todo-reminder"), {}, {}, false}});
    const auto reminder = [](const QString& identifier) {
        return NotificationRequest{identifier,
                                   NotificationContent{QStringLiteral("待办提醒"), identifier, false,
                                                       QStringLiteral("todo-reminder"), QStringLiteral("todo-reminder"),
                                                       {}},
                                   TimeIntervalTrigger{30, false}};
    };
    // The callback writes to a local list by reference, so the events are processed before
    // returning. That both delivers the answer and ends the callback's use of the list.
    const auto delivered = [&] {
        QStringList identifiers;
        center.getDeliveredNotifications([&](const QList<DeliveredNotification>& list) {
            for (const DeliveredNotification& notification : list) identifiers.append(notification.request.identifier);
        });
        QCoreApplication::processEvents();
        return identifiers;
    };
    center.add(reminder(QStringLiteral("todo-reminder.A")), [](std::optional<Error>) {});
    center.add(reminder(QStringLiteral("todo-reminder.B")), [](std::optional<Error>) {});
    time.advance(30);
    // The second condition makes sure the replies with both ids have been taken in. Were the
    // service to go before that, there would be no remembered ids to forget and the test would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivered().size() == 2 && center.deliveriesUnderWay() == 0; }, 5000));
    ASSERT_EQ(first.notified.size(), 2);

    // The daemon exits and a new one takes the name; a stranger's notifications get the
    // numbers ours had.
    firstBus.reset();  // the connection closes with its last handle
    // Qt holds the connection under its name as well, so that entry must go too before the
    // connection closes. The bus then frees the service name by itself, which is how a daemon's
    // exit looks to clients, with no unregisterService.
    QDBusConnection::disconnectFromBus(QStringLiteral("service-first"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.serviceChanges == 1; }, 5000));
    QDBusConnection secondBus = connect(QStringLiteral("service-second"));
    TestNotificationService second;
    ASSERT_TRUE(secondBus.registerObject(DBusNotificationServer::kPath, &second, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(secondBus.registerService(DBusNotificationServer::kService));
    // The centre must have heard of the new owner before it is used again, since that is when it
    // drops the old ids. The count is 2: one change for the name being freed and one for it being
    // taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.serviceChanges == 2; }, 5000));
    QDBusConnection stranger = connect(QStringLiteral("stranger"));
    for (int i = 0; i < 2; ++i) {
        auto notify = QDBusMessage::createMethodCall(DBusNotificationServer::kService, DBusNotificationServer::kPath,
                                                     DBusNotificationServer::kInterface, QStringLiteral("Notify"));
        // The argument types must match the service's Notify slot, since a call is matched to a
        // slot by its signature. That is why the replaced id is 0u and the empty icon, actions and
        // hints are passed with their types.
        notify << QStringLiteral("Other") << 0u << QString() << QStringLiteral("别人的通知") << QString() << QStringList()
               << QVariantMap() << -1;
        // The service lives in this same thread. A plain blocking call would keep it from handling
        // the message and end in a timeout, so the call has to run the event loop while it waits.
        ASSERT_EQ(stranger.call(notify, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }

    // One of ours is shown again, the other withdrawn: neither touches the stranger's.
    center.add(reminder(QStringLiteral("todo-reminder.A")), [](std::optional<Error>) {});
    // The centre still lists this reminder, but its id came from the first service. Removing it
    // must only drop it from the list, with no CloseNotification sent.
    center.removeDeliveredNotifications({QStringLiteral("todo-reminder.B")});
    time.advance(30);
    // Three calls are the stranger's two and the one reminder shown again. Waiting until no close
    // is under way gives a wrong one time to reach the service before the checks.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second.notified.size() == 3 && center.deliveriesUnderWay() == 0 && center.closesUnderWay() == 0; },
        5000));
    // A replaced id of 0 asks for a new notification. Any other number here would be one
    // remembered from the first service, which now belongs to the stranger.
    EXPECT_EQ(second.notified.last()[1].toUInt(), 0u) << "replaced a stranger's notification";
    EXPECT_EQ(second.closed, QList<uint>{}) << "closed a stranger's notification";
    EXPECT_EQ(delivered(), QStringList{QStringLiteral("todo-reminder.A")});
}

// The most calls a connection may have awaiting their answers on a bus: dbus-daemon's
// default (the tests' private bus keeps it), beyond which the bus refuses a call.
constexpr int kBusRepliesAwaited = 128;

// What the centre has on its way through the real server: probes, Notify and
// CloseNotification calls started and not yet answered, the most of them at once, and
// how many were made.
struct CallCounts {
    int probes = 0;
    int notifies = 0;
    int closes = 0;
    int onTheirWay = 0;
    int mostOnTheirWay = 0;
};

// Wraps a real server and counts the calls passing through. It does not pass on the real server's
// signals, so the centre behind it hears neither changes of the service nor answers; a test that
// needs those must use the D-Bus server directly.
class CountingServer final : public NotificationServer {
public:
    CountingServer(std::unique_ptr<NotificationServer> real, std::shared_ptr<CallCounts> counts)
        : real_(std::move(real)), counts_(std::move(counts)) {}

    void probe(std::function<void(NotificationServerFacts)> done) override {
        ++counts_->probes;
        // Counted before the call is handed on, because the real server may answer inside the
        // call, as it does without a bus. In the other order the count would drop to -1 first and
        // the peak would be missed.
        begin();
        // The callback holds its own share of the counts and not the wrapper. Members are
        // destroyed in reverse, so counts_ is gone by the time real_ is, and a D-Bus server
        // answers its open calls while being destroyed.
        real_->probe([counts = counts_, done = std::move(done)](NotificationServerFacts facts) {
            // The call is taken off before done runs, since done may start the next one. Otherwise
            // the answered call and its successor would be counted together and the peak would
            // come out too high.
            --counts->onTheirWay;
            done(std::move(facts));
        });
    }
    void notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) override {
        ++counts_->notifies;
        begin();
        real_->notify(notification, [counts = counts_, done = std::move(done)](NotifyReply reply) {
            --counts->onTheirWay;
            done(std::move(reply));
        });
    }
    void close(uint id, std::function<void()> done) override {
        ++counts_->closes;
        begin();
        real_->close(id, [counts = counts_, done = std::move(done)] {
            --counts->onTheirWay;
            done();
        });
    }
    bool finishCalls(int timeoutMs) override { return real_->finishCalls(timeoutMs); }

private:
    void begin() {
        counts_->mostOnTheirWay = std::max(counts_->mostOnTheirWay, ++counts_->onTheirWay);
    }
    std::unique_ptr<NotificationServer> real_;
    std::shared_ptr<CallCounts> counts_;
};

// Reminders already due at start, through the bus: with a service each is shown and
// with none each is kept until one comes, while the calls on their way stay bounded by
// a pass (one probe each), whatever the number due.
TEST_F(PrivateBusTest, RemindersDueAtStartGoOutInBoundedPassesThroughTheBus) {
    constexpr int kDue = 3000;
    for (const bool withService : {true, false}) {
        SCOPED_TRACE(withService ? "a stand-in service" : "no service");
        // Keeps the connection names of the two rounds apart, "client-served" and then
        // "client-bare", so that the second does not pick up a connection made for the first.
        const QString suffix = withService ? QStringLiteral("-served") : QStringLiteral("-bare");
        QDBusConnection serviceBus = connect(QStringLiteral("service") + suffix);
        TestNotificationService service;
        if (withService) {
            ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service,
                                                  QDBusConnection::ExportAllSlots));
            ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));
        }
        test::TempFolder folder;
        const QString file = folder.file(QStringLiteral("pending.json"));
        QList<PendingNotification> due;
        for (int i = 0; i < kDue; ++i) {
            // The stored fire time, Date(0), is what makes the entry due. The trigger's 60 seconds
            // do not delay it: advancing the clock by 0 below is enough.
            due.append(PendingNotification{
                NotificationRequest{QStringLiteral("todo-reminder.%1").arg(i),
                                    NotificationContent{QStringLiteral("待办提醒"), QStringLiteral("买牛奶"), false,
                                                        QStringLiteral("todo-reminder"), QStringLiteral("todo-reminder"),
                                                        {}},
                                    TimeIntervalTrigger{60, false}},
                Date(0), 0});
        }
        ASSERT_EQ(PendingNotificationFile(file).save(due), std::nullopt);

        FakeTime time;
        auto counts = std::make_shared<CallCounts>();
        {
            DesktopNotificationCenter center(
                std::make_unique<CountingServer>(
                    std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client") + suffix)), counts),
                time, time);
            center.setNotificationCategories({NotificationCategory{QStringLiteral("todo-reminder"), {}, {}, false}});
            ASSERT_EQ(center.keepPendingIn(file), std::nullopt);
            time.advance(0);
            // Reaches zero only when the passes still queued are done too, not just the calls now
            // on the bus, so one wait covers all 3000 reminders.
            ASSERT_TRUE(QTest::qWaitFor([&] { return center.deliveriesUnderWay() == 0; }, 120000))
                << center.deliveriesUnderWay() << " still under way";
            QCoreApplication::processEvents();

            EXPECT_LE(counts->mostOnTheirWay, kBusRepliesAwaited) << "calls on their way at once";
            // For 3000 reminders this allows 3000 / 100 + 2 = 32 probes, where one probe per
            // reminder would make 3000. The 2 leaves room for a few extra passes.
            EXPECT_LE(counts->probes, kDue / 100 + 2) << "a probe per pass of about a hundred";
            if (withService) {
                EXPECT_EQ(service.notified.size(), kDue);
                EXPECT_LE(service.capabilityQueries, kDue / 100 + 2);
                EXPECT_TRUE(PendingNotificationFile(file).load().pending.isEmpty()) << "shown ones leave the file";
            } else {
                const PendingNotificationFile::Loaded kept = PendingNotificationFile(file).load();
                ASSERT_EQ(kept.pending.size(), kDue) << "each is kept until a service comes";
                // Checked while the centre still lives, so the reminders are known to be kept
                // during the run and not merely written back at exit.
                EXPECT_EQ(center.awaitingService(), kDue);
                // The fire time must still be the original one. A reminder put off to a later try
                // would carry a new time and come back at the next start as if it had been set for
                // then.
                EXPECT_TRUE(std::all_of(kept.pending.cbegin(), kept.pending.cend(),
                                        [](const PendingNotification& entry) { return entry.fireAt == Date(0); }))
                    << "each at its own time";
            }
        }
        // The name is given up so that the second round really finds no service. The centre has
        // already gone by then and takes no notice of the change.
        if (withService) serviceBus.unregisterService(DBusNotificationServer::kService);
    }
}

// Hundreds of reminders on screen, none answered, when the app quits: each is withdrawn
// (to be shown again at the next start) through a bus that refuses a connection's calls
// past the answers it may await, so none stays on screen beside its second showing.
TEST_F(PrivateBusTest, EveryUnansweredReminderIsWithdrawnAtQuitThroughTheBus) {
    // Six times the 128 answers a connection may await, so sending all the closes in one go would
    // have most of them refused.
    constexpr int kShown = 768;
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    QList<PendingNotification> due;
    for (int i = 0; i < kShown; ++i) {
        due.append(PendingNotification{
            NotificationRequest{QStringLiteral("todo-reminder.%1").arg(i),
                                NotificationContent{QStringLiteral("待办提醒"), QStringLiteral("买牛奶"), false,
                                                    QStringLiteral("todo-reminder"), QStringLiteral("todo-reminder"), {}},
                                TimeIntervalTrigger{60, false}},
            Date(0), 0});
    }
    ASSERT_EQ(PendingNotificationFile(file).save(due), std::nullopt);

    FakeTime time;
    {
        DesktopNotificationCenter center(std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client"))),
                                         time, time);
        center.setNotificationCategories({NotificationCategory{QStringLiteral("todo-reminder"), {}, {}, false}});
        ASSERT_EQ(center.keepPendingIn(file), std::nullopt);
        time.advance(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return center.deliveriesUnderWay() == 0; }, 60000))
            << center.deliveriesUnderWay() << " still under way";
        ASSERT_EQ(service.notified.size(), kShown);
        // Nothing may have been closed so far, so every close counted below comes from the
        // centre's destruction.
        ASSERT_TRUE(service.closed.isEmpty());
    }  // the app quits

    // No event loop runs between the end of the centre's scope and this copy. The destructor
    // itself must therefore have waited until the service received the closes; any still on their
    // way would be missing here.
    QList<uint> closed = service.closed;
    // Sorted and with repeats removed, the list counts different notifications. Two closes of one
    // id and none of another would otherwise add up to the right number.
    std::sort(closed.begin(), closed.end());
    closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
    EXPECT_EQ(closed.size(), kShown) << kShown - closed.size() << " reminders stay on screen";
    // The reminders left the file when they were shown, so the centre must have written them back
    // at exit. A withdrawn reminder missing here would be lost.
    EXPECT_EQ(PendingNotificationFile(file).load().pending.size(), kShown) << "each is shown again at the next start";
}


// Hundreds of reminders on screen whose to-dos are all done at once: each is closed
// through a bus that refuses a connection's calls past the answers it may await, so
// none stays on screen, while the calls on their way stay within that limit.
TEST_F(PrivateBusTest, EveryDeliveredReminderRemovedAtOnceIsClosedThroughTheBus) {
    constexpr int kShown = 768;
    QDBusConnection serviceBus = connect(QStringLiteral("service"));
    TestNotificationService service;
    ASSERT_TRUE(serviceBus.registerObject(DBusNotificationServer::kPath, &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceBus.registerService(DBusNotificationServer::kService));
    test::TempFolder folder;
    const QString file = folder.file(QStringLiteral("pending.json"));
    QList<PendingNotification> due;
    // Kept beside the entries because the removal below names the reminders, while the service
    // knows them by its own numbers.
    QStringList identifiers;
    for (int i = 0; i < kShown; ++i) {
        identifiers.append(QStringLiteral("todo-reminder.%1").arg(i));
        due.append(PendingNotification{
            NotificationRequest{identifiers.last(),
                                NotificationContent{QStringLiteral("待办提醒"), QStringLiteral("买牛奶"), false,
                                                    QStringLiteral("todo-reminder"), QStringLiteral("todo-reminder"), {}},
                                TimeIntervalTrigger{60, false}},
            Date(0), 0});
    }
    ASSERT_EQ(PendingNotificationFile(file).save(due), std::nullopt);

    FakeTime time;
    auto counts = std::make_shared<CallCounts>();
    DesktopNotificationCenter center(
        std::make_unique<CountingServer>(std::make_unique<DBusNotificationServer>(connect(QStringLiteral("client"))),
                                         counts),
        time, time);
    center.setNotificationCategories({NotificationCategory{QStringLiteral("todo-reminder"), {}, {}, false}});
    ASSERT_EQ(center.keepPendingIn(file), std::nullopt);
    time.advance(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return center.deliveriesUnderWay() == 0; }, 60000))
        << center.deliveriesUnderWay() << " still under way";
    ASSERT_EQ(service.notified.size(), kShown);

    // As the reminders' scheduler withdraws the reminders of to-dos done or deleted.
    center.removePendingRequests(identifiers);
    // All reminders have been shown, so the call before finds nothing pending and this one does
    // the work. It only starts the closing; the calls go out while the wait below runs the event
    // loop.
    center.removeDeliveredNotifications(identifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return center.closesUnderWay() == 0; }, 60000))
        << center.closesUnderWay() << " closes still under way";
    // Counts the closes the centre made, one for each reminder and none repeated. A close the bus
    // refused would be counted here as well, so the list of what the service received is checked
    // separately.
    EXPECT_EQ(counts->closes, kShown);

    QList<uint> closed = service.closed;
    std::sort(closed.begin(), closed.end());
    closed.erase(std::unique(closed.begin(), closed.end()), closed.end());
    EXPECT_EQ(closed.size(), kShown) << kShown - closed.size() << " reminders stay on screen";
    // The peak covers the whole test, so the limit is checked for the showing of the reminders as
    // well as for their closing.
    EXPECT_LE(counts->mostOnTheirWay, kBusRepliesAwaited) << "calls on their way at once";
}

}  // namespace
}  // namespace quillon
