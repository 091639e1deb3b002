// Stand-in for the desktop's settings portal, for the end-to-end scripts.
//
//   settings_portal dark|light
//     Owns org.freedesktop.portal.Desktop on the session bus and answers the
//     Settings interface's Read of "org.freedesktop.appearance" "color-scheme" as
//     real portals do (1 dark, 2 light, wrapped in one variant more than the
//     signature says). SIGUSR1 makes the desktop dark and SIGUSR2 light, each
//     announced with SettingChanged, as a night-mode schedule does. Prints "ready"
//     once it owns the name; runs until killed.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

class PortalSettings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    explicit PortalSettings(uint scheme) : scheme_(scheme) {}

    void change(uint scheme) {
        scheme_ = scheme;
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << kGroup << kKey << QVariant::fromValue(QDBusVariant(QVariant(scheme_)));
        QDBusConnection::sessionBus().send(signal);
    }

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != kGroup || key != kKey) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme_))));
    }
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (group != kGroup || key != kKey) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(QVariant(scheme_));
    }

private:
    uint scheme_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "dark") != 0 && std::strcmp(argv[1], "light") != 0)) {
        std::fprintf(stderr, "usage: settings_portal dark|light\n");
        return 2;
    }
    // The switches come through a descriptor the event loop watches, never through a handler.
    sigset_t switches;
    sigemptyset(&switches);
    sigaddset(&switches, SIGUSR1);
    sigaddset(&switches, SIGUSR2);
    sigprocmask(SIG_BLOCK, &switches, nullptr);
    const int switchFd = signalfd(-1, &switches, SFD_CLOEXEC);
    if (switchFd < 0) {
        std::perror("signalfd");
        return 1;
    }

    QCoreApplication app(argc, argv);
    PortalSettings settings(std::strcmp(argv[1], "dark") == 0 ? 1 : 2);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(kPath, &settings, QDBusConnection::ExportAllSlots) || !bus.registerService(kService)) {
        std::fprintf(stderr, "settings_portal: cannot own %s: %s\n", qPrintable(kService), qPrintable(bus.lastError().message()));
        return 1;
    }
    QSocketNotifier notifier(switchFd, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        signalfd_siginfo info{};
        if (read(switchFd, &info, sizeof info) != ssize_t(sizeof info)) return;
        settings.change(info.ssi_signo == SIGUSR1 ? 1 : 2);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "SettingsPortalStandIn.moc"
