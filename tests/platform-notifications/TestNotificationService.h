#pragma once
// A notification service for the D-Bus tests, served on a private bus, with
// just the methods the app calls.
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace quillon {

class TestNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QList<QVariantList> notified;
    QList<uint> closed;
    int capabilityQueries = 0;

public slots:
    QStringList GetCapabilities() {
        ++capabilityQueries;
        return capabilities;
    }
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout) {
        notified.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        return 40 + static_cast<uint>(notified.size());
    }
    void CloseNotification(uint id) { closed.append(id); }
};

}  // namespace quillon
