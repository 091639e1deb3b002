#include "platform/notifications/DBusNotificationServer.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>
#include <memory>

namespace quillon {

namespace {

const QString kBusService = QStringLiteral("org.freedesktop.DBus");
const QString kBusPath = QStringLiteral("/org/freedesktop/DBus");
const QString kBusInterface = QStringLiteral("org.freedesktop.DBus");

}  // namespace

DBusNotificationServer::DBusNotificationServer(QDBusConnection connection, QObject* parent)
    : NotificationServer(parent), connection_(std::move(connection)) {
    if (!connection_.isConnected()) return;
    // Watched before anything is asked, so that no change after the first probe goes unseen.
    watcher_ = new QDBusServiceWatcher(kService, connection_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { emit availabilityChanged(owner); });
    connection_.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                        SLOT(onActionInvoked(uint, QString)));
    connection_.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                        SLOT(onNotificationClosed(uint, uint)));
    connection_.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                        SLOT(onActivationToken(uint, QString)));
}

DBusNotificationServer::~DBusNotificationServer() {
    // Whoever waits on a call still in flight hears that it failed.
    auto abandoned = std::move(abandoned_);
    abandoned_.clear();
    for (auto it = abandoned.begin(); it != abandoned.end(); ++it) {
        it.key()->disconnect(this);
        it.value()();
    }
}

void DBusNotificationServer::watch(const QDBusPendingCall& call,
                                   std::function<void(QDBusPendingCallWatcher&)> finished,
                                   std::function<void()> abandoned) {
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    abandoned_.insert(watcher, std::move(abandoned));
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, finished = std::move(finished)](QDBusPendingCallWatcher* done) {
                abandoned_.remove(done);
                done->deleteLater();
                finished(*done);
                if (finishing_ && abandoned_.isEmpty()) finishing_->quit();
            });
}

void DBusNotificationServer::probe(std::function<void(NotificationServerFacts)> done) {
    auto shared = std::make_shared<std::function<void(NotificationServerFacts)>>(std::move(done));
    if (!connection_.isConnected()) {
        // No session bus at all: nothing to ask.
        (*shared)({});
        return;
    }
    auto unavailable = [shared] { (*shared)({}); };
    const auto hasOwner = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusInterface,
                                                         QStringLiteral("NameHasOwner"))
                          << kService;
    watch(
        connection_.asyncCall(hasOwner, kQueryTimeoutMs),
        [this, shared, unavailable](QDBusPendingCallWatcher& watcher) {
            const QDBusPendingReply<bool> owned = watcher;
            if (owned.isValid() && owned.value()) {
                askCapabilities(kQueryTimeoutMs, *shared);
                return;
            }
            // Not running: a service that the bus can start by name counts as there.
            const auto list = QDBusMessage::createMethodCall(kBusService, kBusPath, kBusInterface,
                                                             QStringLiteral("ListActivatableNames"));
            watch(
                connection_.asyncCall(list, kQueryTimeoutMs),
                [this, shared](QDBusPendingCallWatcher& listed) {
                    const QDBusPendingReply<QStringList> names = listed;
                    if (names.isValid() && names.value().contains(kService)) {
                        askCapabilities(kActivationTimeoutMs, *shared);
                    } else {
                        (*shared)({});
                    }
                },
                unavailable);
        },
        unavailable);
}

void DBusNotificationServer::askCapabilities(int timeoutMs, std::function<void(NotificationServerFacts)> done) {
    auto shared = std::make_shared<std::function<void(NotificationServerFacts)>>(std::move(done));
    const auto call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    watch(
        connection_.asyncCall(call, timeoutMs),
        [shared](QDBusPendingCallWatcher& watcher) {
            const QDBusPendingReply<QStringList> reply = watcher;
            NotificationServerFacts facts;
            // Permission is granted when the service answers.
            facts.available = reply.isValid();
            if (facts.available) facts.capabilities = reply.value();
            (*shared)(facts);
        },
        [shared] { (*shared)({}); });
}

void DBusNotificationServer::notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) {
    auto shared = std::make_shared<std::function<void(NotifyReply)>>(std::move(done));
    if (!connection_.isConnected()) {
        (*shared)(NotifyReply{std::nullopt, QStringLiteral("no_session_bus"), QString(), true});
        return;
    }
    auto call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << notification.appName << notification.replacesId << notification.appIcon << notification.summary
         << notification.body << notification.actions << notification.hints << notification.expireTimeout;
    watch(
        connection_.asyncCall(call, kActivationTimeoutMs),
        [shared](QDBusPendingCallWatcher& watcher) {
            const QDBusPendingReply<uint> reply = watcher;
            if (reply.isValid()) {
                // The bus names the connection that answered, whichever owned the name then.
                (*shared)(NotifyReply{reply.value(), QString(), reply.reply().service(), false});
            } else {
                const QString name = reply.error().name();
                // Nobody owned the name when the call reached the bus (it left after the probe).
                const bool noService = reply.error().type() == QDBusError::ServiceUnknown ||
                                       name == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner");
                (*shared)(NotifyReply{std::nullopt, name.isEmpty() ? QStringLiteral("invalid_reply") : name, QString(),
                                      noService});
            }
        },
        [shared] { (*shared)(NotifyReply{std::nullopt, QStringLiteral("abandoned"), QString(), false}); });
}

void DBusNotificationServer::close(uint id, std::function<void()> done) {
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    if (!connection_.isConnected()) {
        (*shared)();
        return;
    }
    auto call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id;
    // The answer says nothing the caller needs (an unknown id is the server's to ignore),
    // only that the call is no longer awaited: the bus allows a connection so many of
    // those, and the closes made just before the app exits are waited for.
    watch(connection_.asyncCall(call, kQueryTimeoutMs), [shared](QDBusPendingCallWatcher&) { (*shared)(); },
          [shared] { (*shared)(); });
}

bool DBusNotificationServer::finishCalls(int timeoutMs) {
    if (abandoned_.isEmpty() || finishing_ || !QCoreApplication::instance()) return abandoned_.isEmpty();
    // Answers arrive as queued signals, so a short local loop runs until the last one
    // or the deadline, whichever comes first; user input waits, as in a blocking call.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    finishing_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    finishing_ = nullptr;
    return abandoned_.isEmpty();
}

void DBusNotificationServer::onActionInvoked(uint id, const QString& actionKey) { emit actionInvoked(id, actionKey); }

void DBusNotificationServer::onNotificationClosed(uint id, uint reason) { emit notificationClosed(id, reason); }

void DBusNotificationServer::onActivationToken(uint id, const QString& token) { emit activationToken(id, token); }

}  // namespace quillon
