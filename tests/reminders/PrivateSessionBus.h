#pragma once
// A session bus of the test's own (its own dbus-daemon), so that notification
// services can be served, or left out, without touching the desktop's bus. Tests
// skip when dbus-daemon is not installed.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "tests/support/TempFolders.h"

namespace quillon::test {

class PrivateSessionBus {
public:
    // Starts the daemon; false (with the reason) when the test should skip.
    bool start(QString* reason) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            *reason = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        address_ = QStringLiteral("unix:path=") + folder_.file(QStringLiteral("bus"));
        daemon_.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                QStringLiteral("--address=") + address_, QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(5000) || !QTest::qWaitFor([&] { return daemon_.canReadLine(); }, 5000)) {
            *reason = QStringLiteral("dbus-daemon did not start");
            return false;
        }
        return true;
    }

    ~PrivateSessionBus() {
        for (const QString& name : std::as_const(names_)) QDBusConnection::disconnectFromBus(name);
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            daemon_.waitForFinished(5000);
        }
    }

    const QString& address() const { return address_; }

    // A connection of its own under `name`.
    QDBusConnection connect(const QString& name) {
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    TempFolder folder_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace quillon::test
