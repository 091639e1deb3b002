#pragma once
// Announcements of suspend and resume from the system: `prepareForSleep(true)`
// before the machine sleeps, `prepareForSleep(false)` after it wakes.
#include <QObject>

namespace quillon {

class SleepSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // False when there is nobody to announce sleep (no system bus, no logind);
    // the drift check then finds wakes on its own.
    virtual bool isConnected() const = 0;

signals:
    void prepareForSleep(bool sleeping);
};

}  // namespace quillon
