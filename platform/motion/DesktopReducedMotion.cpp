/*
 * Works out whether the desktop asks for reduced motion, from three sources: two settings read
 * over the D-Bus settings portal and the kdeglobals file. Each source has its own optional, empty
 * while it has nothing to say. Whenever one is updated, decide() weighs all three again and passes
 * the result to setReduced(). The file is read during construction, so an answer exists at once;
 * portal replies arrive later through the event loop and may overrule it.
 */
#include "platform/motion/DesktopReducedMotion.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/motion/ReducedMotionSources.h"

namespace quillon {

namespace {

const char* const kPortalService = "org.freedesktop.portal.Desktop";
const char* const kPortalPath = "/org/freedesktop/portal/desktop";
const char* const kPortalInterface = "org.freedesktop.portal.Settings";

}  // namespace

DesktopReducedMotion::DesktopReducedMotion(QObject* parent) : DesktopReducedMotion(Options{}, parent) {}

DesktopReducedMotion::DesktopReducedMotion(Options options, QObject* parent)
    : ReducedMotion(parent),
      kdeGlobalsPath_(options.kdeGlobalsPath.isEmpty() ? defaultKdeGlobalsPath() : options.kdeGlobalsPath) {
    readKdeGlobals();
    watchKdeGlobals();
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] {
        readKdeGlobals();
        watchKdeGlobals();  // an atomic save replaces the file and ends the watch
    });
    // Fires while the file is missing and its folder is watched instead; once the file appears,
    // this reads it and moves the watch onto it.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        readKdeGlobals();
        watchKdeGlobals();
    });

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (options.usePortal && bus.isConnected()) {
        // Subscribed before the first reads, so a change made while they are under way is not
        // missed.
        bus.connect(QLatin1String(kPortalService), QLatin1String(kPortalPath), QLatin1String(kPortalInterface),
                    QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
        readPortal(QLatin1String(motion::kGnomeNamespace), QLatin1String(motion::kGnomeKey));
        readPortal(QLatin1String(motion::kKdeNamespace), QLatin1String(motion::kKdeKey));
    }
}

QString DesktopReducedMotion::defaultKdeGlobalsPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, as the XDG rules ask: "cfg" gives
    // ~/.config/kdeglobals.
    if (config.isEmpty() || !QDir::isAbsolutePath(config)) config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/kdeglobals");
}

void DesktopReducedMotion::readPortal(const QString& ns, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kPortalService), QLatin1String(kPortalPath),
                                                       QLatin1String(kPortalInterface), QStringLiteral("Read"));
    call << ns << key;
    // The call does not block start-up. The watcher is a child of this object, so a reply still
    // pending at destruction is dropped with it.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ns, key](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // No portal, or a portal without this key: the source stays silent.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        // Wrapped like a signal's value, so first reads and later changes share one path.
        portalSettingChanged(ns, key, QDBusVariant(reply.arguments().constFirst()));
    });
}

void DesktopReducedMotion::portalSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
    const std::optional<bool> reduced = motion::reducedFromPortal(ns, key, QVariant::fromValue(value));
    if (ns == QLatin1String(motion::kGnomeNamespace) && key == QLatin1String(motion::kGnomeKey)) {
        gnome_ = reduced;
    } else if (ns == QLatin1String(motion::kKdeNamespace) && key == QLatin1String(motion::kKdeKey)) {
        kdePortal_ = reduced;
    } else {
        // The signal also reports settings unrelated to motion; these leave the decision alone.
        return;
    }
    decide();
}

void DesktopReducedMotion::readKdeGlobals() {
    QFile file(kdeGlobalsPath_);
    if (file.open(QIODevice::ReadOnly)) {
        // A settings file is small; anything huge is not one and is not read whole.
        kdeFile_ = motion::reducedFromKdeGlobals(QString::fromUtf8(file.read(1 << 20)));
    } else {
        // Forgets the last value, so a deleted file stops counting.
        kdeFile_.reset();
    }
    decide();
}

void DesktopReducedMotion::watchKdeGlobals() {
    // The file while it exists; otherwise its folder, to see it appear.
    const QString folder = QFileInfo(kdeGlobalsPath_).absolutePath();
    if (QFileInfo::exists(kdeGlobalsPath_)) {
        if (!watcher_.files().contains(kdeGlobalsPath_)) watcher_.addPath(kdeGlobalsPath_);
        // With the file itself watched, the folder watch would only cause a reread whenever a
        // neighbouring entry comes or goes.
        if (watcher_.directories().contains(folder)) watcher_.removePath(folder);
    } else if (QFileInfo(folder).isDir() && !watcher_.directories().contains(folder)) {
        watcher_.addPath(folder);
    }
}

// Each test asks whether a source has spoken, not what it said: with gnome_ empty, kdePortal_
// false and kdeFile_ true, the result is false. With all three empty, motion stays on.
void DesktopReducedMotion::decide() {
    if (gnome_) return setReduced(*gnome_);
    if (kdePortal_) return setReduced(*kdePortal_);
    if (kdeFile_) return setReduced(*kdeFile_);
    setReduced(false);
}

}  // namespace quillon
