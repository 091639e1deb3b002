#pragma once
// A session bus of the test's own (its own dbus-daemon, configured by
// private-session-bus.conf beside this file), so that services can be served, or left
// out, without touching the desktop's bus. It activates nothing: a call to a name no
// connection owns is refused at once, whatever desktop services are installed. Tests
// skip when dbus-daemon is not installed. It may be started before the QApplication
// exists (a suite whose session bus it is must set it before Qt first connects).
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#ifndef QUILLON_SOURCE_DIR
#error "QUILLON_SOURCE_DIR names the source tree (quillon_test_support sets it)"
#endif

namespace quillon::test {

class PrivateSessionBus {
public:
    // The bus configuration every private bus of the tests runs with.
    static QString configFile() { return QStringLiteral(QUILLON_SOURCE_DIR "/tests/support/private-session-bus.conf"); }

    // Starts the daemon; false (with the reason) when the test should skip.
    bool start(QString* reason) {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) {
            *reason = QStringLiteral("dbus-daemon is not installed");
            return false;
        }
        if (!folder_.isValid()) {
            *reason = QStringLiteral("no temporary folder for the bus socket");
            return false;
        }
        address_ = QStringLiteral("unix:path=") + folder_.filePath(QStringLiteral("bus"));
        daemon_.start(program, {QStringLiteral("--config-file=") + configFile(), QStringLiteral("--nofork"),
                                QStringLiteral("--nopidfile"), QStringLiteral("--address=") + address_,
                                QStringLiteral("--print-address=1")});
        // The daemon prints its address once it listens.
        if (!daemon_.waitForStarted(10000) || !daemon_.waitForReadyRead(10000)) {
            *reason = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(daemon_.readAllStandardError());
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

    // A connection of its own under `name`, closed with the bus.
    QDBusConnection connect(const QString& name) {
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

}  // namespace quillon::test
