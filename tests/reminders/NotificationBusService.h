#pragma once
// A notification service for tests on a private session bus: it records every call,
// can refuse Notify with a D-Bus error, can hold Notify answers (to test work in
// flight), can leave CloseNotification unanswered (a service that hangs) and can play
// the user's answer to a notification.
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

namespace quillon::test {

class NotificationBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    static inline const QString kFailure = QStringLiteral("org.freedesktop.Notifications.Error.Busy");

    struct Shown {
        QString summary;
        QString body;
        QStringList actions;
    };

    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QStringList calls;  // every method called, by name
    QList<Shown> shown;
    QList<uint> closed;
    bool failNotify = false;
    bool holdNotify = false;
    bool holdClose = false;
    QList<QDBusMessage> held;

    // Answers the held Notify calls, in order, with the ids they would have had.
    void releaseHeld() {
        for (const QDBusMessage& message : std::as_const(held)) {
            connection_->send(message.createReply(QVariant::fromValue(heldIds_.takeFirst())));
        }
        held.clear();
    }
    // Answers them a little later, from the event loop, whoever runs it then.
    void releaseHeldAfter(int milliseconds) {
        QTimer::singleShot(milliseconds, this, [this] { releaseHeld(); });
    }
    void setConnection(QDBusConnection* connection) { connection_ = connection; }
    void invoke(uint id, const QString& action) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        signal << id << action;
        connection_->send(signal);
    }

public slots:
    QStringList GetCapabilities() {
        calls.append(QStringLiteral("GetCapabilities"));
        return capabilities;
    }
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap&, int) {
        calls.append(QStringLiteral("Notify"));
        if (failNotify) {
            sendErrorReply(kFailure, QStringLiteral("the test refuses"));
            return 0;
        }
        shown.append({summary, body, actions});
        const uint id = 100 + static_cast<uint>(shown.size());
        if (holdNotify) {
            setDelayedReply(true);
            held.append(message());
            heldIds_.append(id);
        }
        return id;
    }
    void CloseNotification(uint id) {
        calls.append(QStringLiteral("CloseNotification"));
        closed.append(id);
        if (holdClose) setDelayedReply(true);  // and never answered
    }

private:
    QDBusConnection* connection_ = nullptr;
    QList<uint> heldIds_;
};

}  // namespace quillon::test
