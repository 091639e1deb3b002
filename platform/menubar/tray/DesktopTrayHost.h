#pragma once
// The desktop's tray as it is: the status-notifier watcher's name on the session bus
// (followed with a QDBusServiceWatcher) with whether a host has registered with it (its
// IsStatusNotifierHostRegistered, read when the name comes and again on its
// StatusNotifierHostRegistered and StatusNotifierHostUnregistered signals), and the owner
// of the XEmbed tray selection _NET_SYSTEM_TRAY_S<screen> (a new tray announces itself
// with a MANAGER message on the root window; the owner's window is watched for its
// destruction). Only these things wake the app: no other window's events are asked for.
//
// One early "no host" is not trusted: a bar registers its host a moment after its
// watcher's name, and a watcher that does not signal the registration is asked again a
// few times (0.25 s, then twice as long each time, for about a minute).
#include <QAbstractNativeEventFilter>

#include "platform/menubar/tray/TrayHost.h"

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;
class QTimer;

namespace quillon {

// Whether the program named `program` (a process name, as /proc/<pid>/comm gives it)
// shows a new status-notifier icon right of the others: waybar adds its items on the
// right; xfce4-panel, swaybar and the XEmbed trays on the left. Plasma sorts by itself.
bool trayHostPlacesNewIconsRight(const QString& program);
// Whether that program sends a click's place inside the icon, not on the screen (waybar).
bool trayHostReportsClicksInsideTheIcon(const QString& program);
// Whether the tray of the desktop whose watcher that program is orders the icons by
// their Titles: Plasma's (kded keeps the watcher; plasmashell when it has it itself).
bool trayHostSortsItemsByTitle(const QString& program);

class DesktopTrayHost final : public TrayHost, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit DesktopTrayHost(QObject* parent = nullptr);
    ~DesktopTrayHost() override;

    bool hasStatusNotifierHost() const override { return watcher_ && hostRegistered_; }
    bool hasXEmbedTray() const override { return trayWindow_ != 0; }
    // Told by the program that owns the status-notifier watcher (trayHostPlacesNewIconsRight).
    bool placesNewIconsRight() const override { return watcher_ && newIconsRight_; }
    bool reportsClicksInsideTheIcon() const override { return watcher_ && clicksInsideIcon_; }
    bool sortsItemsByTitle() const override { return watcher_ && sortsByTitle_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private slots:
    void watcherSawHost();
    void watcherLostHost();

private:
    void setWatcher(bool present);
    // Asks the watcher whether a host is registered; the answer comes to setHost.
    void askForHost();
    void setHost(bool registered);
    // What the program that owns the watcher says about its icons (empty: none).
    void setWatcherProgram(const QString& program);
    // Reads the selection's owner and watches its window; true when the owner changed.
    bool followTrayWindow();

    QDBusServiceWatcher* serviceWatcher_ = nullptr;
    bool watcher_ = false;
    bool hostRegistered_ = false;
    quint64 question_ = 0;  // answers to earlier questions are stale
    QTimer* askAgain_ = nullptr;
    int askedAgain_ = 0;
    bool newIconsRight_ = false;
    bool clicksInsideIcon_ = false;
    bool sortsByTitle_ = false;
    quint32 selection_ = 0;  // the _NET_SYSTEM_TRAY_S<screen> atom; 0 off X11
    quint32 manager_ = 0;    // the MANAGER atom
    quint32 root_ = 0;
    quint32 trayWindow_ = 0;
};

}  // namespace quillon
