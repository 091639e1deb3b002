#pragma once
// org.freedesktop.Notifications on the session bus. Every call is asynchronous
// with a bounded timeout, so a bus without a notification service (or with no
// session bus at all) answers "unavailable" quickly instead of hanging. The
// service's name is watched: it changing hands is told as `availabilityChanged` with
// the new owner (a daemon started after the app, or restarting), and each Notify answer
// names the connection that gave its id.
#include <QDBusConnection>
#include <QHash>

#include "platform/notifications/NotificationServer.h"

class QDBusPendingCallWatcher;
class QDBusPendingCall;
class QDBusServiceWatcher;
class QEventLoop;

namespace quillon {

class DBusNotificationServer final : public NotificationServer {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    // How long one call may take; activating a service by name may take the longest.
    static constexpr int kQueryTimeoutMs = 2000;
    static constexpr int kActivationTimeoutMs = 5000;

    // The session bus by default; tests pass a connection to a private bus.
    explicit DBusNotificationServer(QDBusConnection connection = QDBusConnection::sessionBus(),
                                    QObject* parent = nullptr);
    ~DBusNotificationServer() override;

    void probe(std::function<void(NotificationServerFacts)> done) override;
    void notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) override;
    void close(uint id, std::function<void()> done) override;
    bool finishCalls(int timeoutMs) override;

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);
    void onActivationToken(uint id, const QString& token);

private:
    // Watches `call`; `finished` runs with the watcher when it answers, `abandoned`
    // instead when this object is destroyed first.
    void watch(const QDBusPendingCall& call, std::function<void(QDBusPendingCallWatcher&)> finished,
               std::function<void()> abandoned);
    void askCapabilities(int timeoutMs, std::function<void(NotificationServerFacts)> done);

    QDBusConnection connection_;
    QDBusServiceWatcher* watcher_ = nullptr;
    // The calls in flight, with what their callers hear when this object goes first.
    QHash<QDBusPendingCallWatcher*, std::function<void()>> abandoned_;
    QEventLoop* finishing_ = nullptr;  // the wait of finishCalls(), while it runs
};

}  // namespace quillon
