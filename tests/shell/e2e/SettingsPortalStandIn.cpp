// A desktop's settings portal, as far as its colour scheme goes, for the end-to-end
// tests: it owns org.freedesktop.portal.Desktop on the session bus and answers
// org.freedesktop.portal.Settings' Read (the value wrapped twice, as the portals do),
// ReadOne and ReadAll for org.freedesktop.appearance's color-scheme.
//   settings_portal_stand_in <light|dark|none>
//       Serves the scheme given; prints "ready" once it owns the name. Each line read
//       from its standard input ("light", "dark" or "none") becomes the scheme, sent as
//       SettingChanged, as a desktop's night-mode schedule sends it; prints "sent <line>"
//       after each. Runs until its input ends or it is killed.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QSocketNotifier>
#include <QVariantMap>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

using SettingsGroups = QMap<QString, QVariantMap>;

// The portal's numbers: 0 no preference, 1 dark, 2 light.
std::optional<uint> schemeNumber(const QString& word) {
    if (word == QStringLiteral("none")) return 0u;
    if (word == QStringLiteral("dark")) return 1u;
    if (word == QStringLiteral("light")) return 2u;
    return std::nullopt;
}

class Settings : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
    Q_PROPERTY(uint version READ version)

public:
    explicit Settings(uint scheme) : scheme_(scheme) {}
    uint version() const { return 2; }

    void setScheme(uint scheme) {
        scheme_ = scheme;
        emit SettingChanged(kGroup, kKey, QDBusVariant(scheme_));
    }

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (!known(group, key)) return {};
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_)));
    }
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        if (!known(group, key)) return {};
        return QDBusVariant(scheme_);
    }
    SettingsGroups ReadAll(const QStringList& groups) {
        SettingsGroups all;
        if (groups.isEmpty() || groups.contains(kGroup) || groups.contains(QString())) {
            all.insert(kGroup, QVariantMap{{kKey, QVariant::fromValue(QDBusVariant(scheme_))}});
        }
        return all;
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    bool known(const QString& group, const QString& key) {
        if (group == kGroup && key == kKey) return true;
        // What a portal answers for a setting it does not have.
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("Requested setting not found"));
        return false;
    }

    uint scheme_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const std::optional<uint> first = schemeNumber(arguments.value(1));
    if (arguments.size() != 2 || !first) {
        std::fprintf(stderr, "usage: settings_portal_stand_in <light|dark|none>\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "no session bus\n");
        return 1;
    }
    qDBusRegisterMetaType<QVariantMap>();
    qDBusRegisterMetaType<SettingsGroups>();
    Settings settings(*first);
    if (!bus.registerObject(kPath, &settings, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                                  QDBusConnection::ExportAllProperties) ||
        !bus.registerService(kService)) {
        std::fprintf(stderr, "cannot own %s\n", qPrintable(kService));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            application.quit();
            return;
        }
        pending.append(buffer, qsizetype(got));
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            if (const std::optional<uint> scheme = schemeNumber(line)) {
                settings.setScheme(*scheme);
                std::printf("sent %s\n", qPrintable(line));
            } else {
                std::printf("unknown %s\n", qPrintable(line));
            }
            std::fflush(stdout);
        }
    });
    return application.exec();
}

#include "SettingsPortalStandIn.moc"
