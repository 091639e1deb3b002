#pragma once
// The desktop's tray as it is: the status-notifier watcher's name on the session bus
// (followed with a QDBusServiceWatcher) and the owner of the XEmbed tray selection
// _NET_SYSTEM_TRAY_S<screen> (a new tray announces itself with a MANAGER message on the
// root window; the owner's window is watched for its destruction), and the watcher's
// StatusNotifierHostRegistered signal. Only these things wake the app: no other window's
// events are asked for.
#include <QAbstractNativeEventFilter>

#include "platform/menubar/tray/TrayHost.h"

class QDBusServiceWatcher;

namespace quillon {

// Whether the program named `program` (a process name, as /proc/<pid>/comm gives it)
// shows a new status-notifier icon right of the others: waybar adds its items on the
// right; xfce4-panel, swaybar and the XEmbed trays on the left. Plasma sorts by itself.
bool trayHostPlacesNewIconsRight(const QString& program);
// Whether that program sends a click's place inside the icon, not on the screen (waybar).
bool trayHostReportsClicksInsideTheIcon(const QString& program);

class DesktopTrayHost final : public TrayHost, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit DesktopTrayHost(QObject* parent = nullptr);
    ~DesktopTrayHost() override;

    bool hasStatusNotifierWatcher() const override { return watcher_; }
    bool hasXEmbedTray() const override { return trayWindow_ != 0; }
    // Told by the program that owns the status-notifier watcher (trayHostPlacesNewIconsRight).
    bool placesNewIconsRight() const override { return watcher_ && newIconsRight_; }
    bool reportsClicksInsideTheIcon() const override { return watcher_ && clicksInsideIcon_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private slots:
    void watcherSawHost() { emit hostRegistered(); }

private:
    void setWatcher(bool present);
    // What the program that owns the watcher says about its icons (empty: none).
    void setWatcherProgram(const QString& program);
    // Reads the selection's owner and watches its window; true when the owner changed.
    bool followTrayWindow();

    QDBusServiceWatcher* serviceWatcher_ = nullptr;
    bool watcher_ = false;
    bool newIconsRight_ = false;
    bool clicksInsideIcon_ = false;
    quint32 selection_ = 0;  // the _NET_SYSTEM_TRAY_S<screen> atom; 0 off X11
    quint32 manager_ = 0;    // the MANAGER atom
    quint32 root_ = 0;
    quint32 trayWindow_ = 0;
};

}  // namespace quillon
