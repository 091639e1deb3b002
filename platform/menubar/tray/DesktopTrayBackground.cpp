/*
 * Gathers what the desktop says about light or dark into one set of readings, from which look()
 * derives the tray's look. The portal, GTK's settings.ini and, where panelFollowsXfconf() accepts
 * the desktop, xfconf each feed it. Xfconf values arrive from a file, a method reply or a signal,
 * and setXfconf() takes them in whichever way they came. After the constructor's first direct
 * assignments, changes to the readings go through update(), which decides whether listeners are
 * told. The theme name has several sources, so readGtkSettings() settles it again whenever
 * settings.ini or the xsettings theme changes.
 */
#include "platform/menubar/tray/DesktopTrayBackground.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFileInfo>

#include "platform/appearance/PortalDesktopAppearance.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/XdgFolders.h"

namespace quillon {

namespace {

const QString kXfconfService = QStringLiteral("org.xfce.Xfconf");
const QString kXfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString kPanelChannel = QStringLiteral("xfce4-panel");
const QString kDarkModeProperty = QStringLiteral("/panels/dark-mode");
const QString kXsettingsChannel = QStringLiteral("xsettings");
const QString kThemeProperty = QStringLiteral("/Net/ThemeName");
constexpr int kXfconfTimeoutMs = 3000;
// Settings files hold a few KiB. They are read the way data files are: a FIFO or a
// device in their place is refused instead of blocking the start.
constexpr qint64 kSettingsReadLimit = 1 << 20;

// The channel's file as xfconfd keeps it: the user's, else the system's default.
std::optional<QString> xfconfFileValue(const QString& channel, const QString& property) {
    QStringList folders{xdg::configHome()};
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    // Order is precedence: with "/a::/b" the user's folder is tried first, then /a, then /b. The
    // empty part is skipped, since it would turn into a path starting at the file system's root.
    folders += dirs.split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        const QString path = folder + QStringLiteral("/xfce4/xfconf/xfce-perchannel-xml/") + channel + QStringLiteral(".xml");
        const std::optional<QByteArray> xml = files::readAll(path, nullptr, kSettingsReadLimit);
        // A missing or unreadable file passes the turn to the next folder; the first one that can
        // be read decides.
        if (!xml) continue;
        return xfconfChannelValue(*xml, property);
    }
    return std::nullopt;
}

// Gives a D-Bus value the text form the rest of the code compares: a boolean true, wrapped in a
// variant or not, becomes "true".
QString unwrapped(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return qvariant_cast<QDBusVariant>(value).variant().toString();
    return value.toString();
}

}  // namespace

DesktopTrayBackground::DesktopTrayBackground(QObject* parent)
    : TrayBackground(parent), portal_(std::make_unique<PortalDesktopAppearance>()) {
    // The first readings are assigned without update(), as nobody can be connected to changed()
    // during construction.
    readings_.currentDesktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    environmentTheme_ = qEnvironmentVariable("GTK_THEME");
    readings_.portal = portal_->portalScheme();
    readings_.paletteDark = applicationPaletteIsDark();
    connect(portal_.get(), &DesktopAppearance::changed, this, [this] {
        // Scheme and palette are replaced in one step, so a single portal change emits changed()
        // at most once.
        update([this](TrayBackgroundReadings& r) {
            r.portal = portal_->portalScheme();
            r.paletteDark = applicationPaletteIsDark();
        });
    });
    gtkSettingsFile_ = xdg::configHome() + QStringLiteral("/gtk-3.0/settings.ini");
    connect(&gtkSettingsWatch_, &QFileSystemWatcher::fileChanged, this, &DesktopTrayBackground::readGtkSettings);
    connect(&gtkSettingsWatch_, &QFileSystemWatcher::directoryChanged, this, &DesktopTrayBackground::readGtkSettings);
    readGtkSettings();
    // Comes after gtkSettingsFile_ and environmentTheme_ are set, because a theme read from the
    // channel files goes straight back into readGtkSettings().
    if (panelFollowsXfconf(readings_.currentDesktop)) readXfconf();
}

// Defined here, where PortalDesktopAppearance is a complete type; the header only forward-declares
// it, and unique_ptr needs the full type to delete it.
DesktopTrayBackground::~DesktopTrayBackground() = default;

void DesktopTrayBackground::readXfconf() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const bool running = bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kXfconfService);
    if (bus.isConnected()) {
        // Subscribed before the values are asked for, so a change made in between is still heard,
        // and also without a running xfconfd, so one that starts later is followed.
        for (const QString& signal : {QStringLiteral("PropertyChanged"), QStringLiteral("PropertyRemoved")}) {
            bus.connect(kXfconfService, kXfconfPath, kXfconfService, signal, this, SLOT(onXfconfChanged(QDBusMessage)));
        }
    }
    if (running) {
        askXfconf(kPanelChannel, kDarkModeProperty);
        askXfconf(kXsettingsChannel, kThemeProperty);
        return;
    }
    // No xfconfd to ask (and none started for it): its files say what it would.
    setXfconf(kPanelChannel, kDarkModeProperty, xfconfFileValue(kPanelChannel, kDarkModeProperty));
    setXfconf(kXsettingsChannel, kThemeProperty, xfconfFileValue(kXsettingsChannel, kThemeProperty));
}

void DesktopTrayBackground::askXfconf(const QString& channel, const QString& property) {
    QDBusMessage call = QDBusMessage::createMethodCall(kXfconfService, kXfconfPath, kXfconfService,
                                                       QStringLiteral("GetProperty"));
    call << channel << property;
    // Asynchronous, so a slow xfconfd doesn't hold up the caller. The watcher is a child of this
    // object, and a call still pending goes away with it.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, kXfconfTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, channel, property](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        // An unset property is an error reply: the panel's default then holds.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            setXfconf(channel, property, unwrapped(reply.arguments().constFirst()));
        } else {
            // A timeout ends up here as well, since Qt delivers it as an error reply.
            setXfconf(channel, property, std::nullopt);
        }
    });
}

void DesktopTrayBackground::onXfconfChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // Both signals begin with channel and property; with fewer arguments there is nothing to
    // assign. Signals for other properties come through here too, and setXfconf() drops them.
    if (arguments.size() < 2) return;
    const QString channel = arguments.at(0).toString();
    const QString property = arguments.at(1).toString();
    const bool removed = message.member() == QStringLiteral("PropertyRemoved");
    setXfconf(channel, property, removed || arguments.size() < 3 ? std::nullopt : std::optional(unwrapped(arguments.at(2))));
}

void DesktopTrayBackground::setXfconf(const QString& channel, const QString& property,
                                      const std::optional<QString>& value) {
    if (channel == kPanelChannel && property == kDarkModeProperty) {
        update([&](TrayBackgroundReadings& r) {
            // No value stays distinct from false: "true" or "TRUE" gives true, other text gives
            // false, and nullopt means the panel has no setting of its own.
            r.xfcePanelDarkMode = value ? std::optional(value->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                                        : std::nullopt;
        });
    } else if (channel == kXsettingsChannel && property == kThemeProperty) {
        // Only stored here; readGtkSettings() weighs it against the other theme sources. An unset
        // theme becomes empty, which lets settings.ini's name through.
        xsettingsTheme_ = value.value_or(QString());
        readGtkSettings();
    }
}

void DesktopTrayBackground::readGtkSettings() {
    GtkSettingsIni ini;
    // When the file can't be read, ini keeps its defaults, so values from a deleted file don't
    // linger.
    if (const std::optional<QByteArray> text = files::readAll(gtkSettingsFile_, nullptr, kSettingsReadLimit)) {
        ini = parseGtkSettingsIni(QString::fromUtf8(*text));
    }
    // Editors replace the file: watch it again, or its folder until it exists.
    const QString folder = QFileInfo(gtkSettingsFile_).path();
    if (QFileInfo::exists(gtkSettingsFile_)) {
        // QFileSystemWatcher drops a file once it is removed or replaced, hence the check on every
        // read.
        if (!gtkSettingsWatch_.files().contains(gtkSettingsFile_)) gtkSettingsWatch_.addPath(gtkSettingsFile_);
    } else if (QFileInfo::exists(folder) && !gtkSettingsWatch_.directories().contains(folder)) {
        gtkSettingsWatch_.addPath(folder);
    }
    update([&](TrayBackgroundReadings& r) {
        // GTK's own order: GTK_THEME, else the xsettings daemon's theme, else settings.ini.
        r.gtkThemeName = !environmentTheme_.isEmpty() ? environmentTheme_
                         : !xsettingsTheme_.isEmpty() ? xsettingsTheme_
                                                      : ini.themeName;
        // Taken from settings.ini even when the theme name comes from GTK_THEME or xsettings.
        r.gtkPrefersDark = ini.prefersDark;
    });
}

// Runs `change` at once, so callers may capture locals by reference. The look is compared, not the
// readings: a new theme name that leads to the same look is stored without a signal.
void DesktopTrayBackground::update(const std::function<void(TrayBackgroundReadings&)>& change) {
    const TrayLook was = look();
    change(readings_);
    if (look() != was) emit changed();
}

}  // namespace quillon
