#pragma once
// What the system tells the application about time: the machine is about to
// sleep or has woken, the wall clock was set, the time zone changed. All signals
// arrive on the main thread.
#include <QObject>
#include <QString>

namespace quillon {

class SystemTimeEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The identifier of the system's current time zone, such as "Asia/Shanghai";
    // already the new one when clockChanged or didWake is delivered.
    virtual QString timeZoneIdentifier() const = 0;

signals:
    void willSleep();
    void didWake();
    void clockChanged();
    void timeZoneChanged(const QString& identifier);
};

// For tests of the shell: the test plays the system.
class FakeSystemTimeEvents final : public SystemTimeEvents {
    Q_OBJECT
public:
    explicit FakeSystemTimeEvents(QString zone = QStringLiteral("UTC"), QObject* parent = nullptr)
        : SystemTimeEvents(parent), zone_(std::move(zone)) {}

    QString timeZoneIdentifier() const override { return zone_; }

    void sleep() { emit willSleep(); }
    void wake() { emit didWake(); }
    void setClock() { emit clockChanged(); }
    void changeTimeZone(const QString& zone) {
        zone_ = zone;
        emit timeZoneChanged(zone_);
    }

private:
    QString zone_;
};

}  // namespace quillon
