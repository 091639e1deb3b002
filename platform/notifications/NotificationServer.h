#pragma once
// The desktop's notification service as the centre uses it: whether it is
// there and what it can do, showing and closing one notification, and its
// reports of answers and closings. The real one speaks
// org.freedesktop.Notifications; tests use FakeNotificationServer.
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace quillon {

struct NotificationServerFacts {
    bool available = false;
    QStringList capabilities;  // "actions", "body-markup", "sound", "persistence", …
    QString name;              // the server's own name, when it told it
    bool has(const QString& capability) const { return capabilities.contains(capability); }
};

// The arguments of one Notify call.
struct ServerNotification {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;  // pairs of action key and label
    QVariantMap hints;
    int expireTimeout = -1;  // milliseconds; -1 the server's default, 0 never
};

// The service's answer to one Notify: its id, or the reason it failed (a D-Bus error
// name such as "org.freedesktop.DBus.Error.ServiceUnknown", or "no_session_bus").
struct NotifyReply {
    std::optional<uint> id;
    QString failure;
    // Who gave the id: the service's connection that answered. An id means something to
    // that one alone (a daemon that restarts numbers its notifications afresh).
    QString owner;
    // The call failed because no service was there to take it (nobody owned the name when
    // it reached the bus), not because a service refused it.
    bool noService = false;
};

class NotificationServer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Finds out whether a service answers, and its capabilities. Calls `done` exactly once,
    // at once or later (with an unavailable answer when the server object is destroyed first).
    virtual void probe(std::function<void(NotificationServerFacts)> done) = 0;
    // Shows one notification; `done` gets the server's id, or why it failed.
    virtual void notify(const ServerNotification& notification, std::function<void(NotifyReply)> done) = 0;
    // Closes one notification; `done` runs once the service answered, or the call failed
    // or was abandoned (an unknown id is the service's to ignore).
    virtual void close(uint id, std::function<void()> done) = 0;
    // The app is about to exit: waits at most `timeoutMs` for the calls still in flight
    // (a Notify, a CloseNotification) to be answered, handling each answer as it comes,
    // also the calls those answers make. Returns at once when nothing is in flight; true
    // when every call was answered, false when the wait ran out first.
    virtual bool finishCalls(int timeoutMs) = 0;

signals:
    // The service's name changed hands (a daemon came onto the bus, left it, or restarted):
    // `owner` holds it now (empty when nobody does), and what a probe answers may have changed.
    void availabilityChanged(const QString& owner);
    void actionInvoked(uint id, const QString& actionKey);
    // reason: 1 expired, 2 dismissed by the user, 3 closed by a call, 4 other.
    void notificationClosed(uint id, uint reason);
    void activationToken(uint id, const QString& token);
};

}  // namespace quillon
