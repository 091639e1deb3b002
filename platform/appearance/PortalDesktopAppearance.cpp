/*
 * Combines two sources into one answer: the portal's scheme, which wins when it is dark or light,
 * and the palette's lightness, which decides otherwise. The first read, the SettingChanged slot
 * and the palette event filter all go through update(), which alone changes the two stored values
 * after construction and emits changed. The read is asynchronous, so the palette answers until a
 * reply arrives.
 */
#include "platform/appearance/PortalDesktopAppearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace quillon {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
constexpr int kReadTimeoutMs = 3000;

}  // namespace

bool applicationPaletteIsDark() {
    // Without an application object there is no palette to judge, and the answer is light.
    if (!qGuiApp) return false;
    return QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
}

PortalDesktopAppearance::PortalDesktopAppearance(QObject* parent)
    : PortalDesktopAppearance(QDBusConnection::sessionBus(), kPortalService, parent) {}

PortalDesktopAppearance::PortalDesktopAppearance(const QDBusConnection& connection, const QString& service,
                                                 QObject* parent)
    : DesktopAppearance(parent), connection_(connection), service_(service), paletteDark_(applicationPaletteIsDark()) {
    // Installed before the early return below, so the palette is followed even without a bus.
    if (qGuiApp) qGuiApp->installEventFilter(this);
    if (!connection_.isConnected()) return;
    // The slot takes the whole message, so matching needs no registered argument types.
    connection_.connect(service_, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(onSettingChanged(QDBusMessage)));
    // Asked after subscribing, so that a change made between the two steps is still heard.
    readFromPortal();
}

bool PortalDesktopAppearance::prefersDark() const {
    if (portal_ == PortalColorScheme::dark) return true;
    if (portal_ == PortalColorScheme::light) return false;
    return paletteDark_;
}

void PortalDesktopAppearance::readFromPortal() {
    auto message = QDBusMessage::createMethodCall(service_, kPortalPath, kSettingsInterface, QStringLiteral("Read"));
    message << kAppearanceGroup << kColorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(connection_.asyncCall(message, kReadTimeoutMs), this);
    // Having this object as context and parent of the watcher means a reply that comes after its
    // destruction calls nothing.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        // An error (no portal, an old portal without the key) leaves the palette in charge.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        if (auto scheme = portalColorSchemeFromValue(reply.arguments().constFirst())) update(scheme, paletteDark_);
    });
}

void PortalDesktopAppearance::onSettingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3) return;
    // The portal sends this signal for its other settings too, so both group and key must match.
    if (arguments.at(0).toString() != kAppearanceGroup || arguments.at(1).toString() != kColorSchemeKey) return;
    // A value that cannot be read keeps the last known scheme instead of clearing it.
    if (auto scheme = portalColorSchemeFromValue(arguments.at(2))) update(scheme, paletteDark_);
}

bool PortalDesktopAppearance::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange)
        update(portal_, applicationPaletteIsDark());
    // The event is only observed; returning false lets the application handle it as usual.
    return false;
}

void PortalDesktopAppearance::update(std::optional<PortalColorScheme> portal, bool paletteDark) {
    // Taken before the fields change, since prefersDark() reads both. With the portal at light, a
    // palette turning dark emits nothing; with a dark palette, a portal going from nullopt to
    // noPreference still emits, although the answer stays dark.
    const bool wasDark = prefersDark();
    const std::optional<PortalColorScheme> wasPortal = portal_;
    portal_ = portal;
    paletteDark_ = paletteDark;
    // A new portal answer is news too for those who read portalScheme() itself.
    if (prefersDark() != wasDark || portal_ != wasPortal) emit changed();
}

}  // namespace quillon
