/*
 * Passes logind's sleep signal on as a Qt signal: the constructor subscribes on the system bus,
 * the slot re-emits, and the destructor unsubscribes only if subscribing succeeded.
 */
#include "platform/session/time/LogindSleepSignals.h"

#include <QDBusConnection>

namespace quillon {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");

}  // namespace

LogindSleepSignals::LogindSleepSignals(QObject* parent) : SleepSignals(parent) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    // The slot is looked up by this text at run time, so its name and bool parameter must match
    // the declaration; the compiler does not check them.
    connected_ = bus.connect(kService, kPath, kInterface, kSignal, this, SLOT(onPrepareForSleep(bool)));
}

LogindSleepSignals::~LogindSleepSignals() {
    if (connected_) {
        QDBusConnection::systemBus().disconnect(kService, kPath, kInterface, kSignal, this,
                                                SLOT(onPrepareForSleep(bool)));
    }
}

void LogindSleepSignals::onPrepareForSleep(bool sleeping) { emit prepareForSleep(sleeping); }

}  // namespace quillon
