#pragma once
// Whether the desktop has a tray to show our icons in, and which kind. Qt shows a
// tray icon through a status-notifier host (a host registered with the
// org.kde.StatusNotifierWatcher on the session bus) when one is there as the app makes
// its first icon, else through the XEmbed tray (the owner of the
// _NET_SYSTEM_TRAY_S<screen> selection); the choice holds for the life of the process,
// so a watcher whose host has not registered yet is no tray: a bar registers its host a
// moment after its watcher's name (waybar: 30 to 100 ms). While neither is there nobody shows the icons, so the
// bar draws nothing; a tray that appears (again: a panel restarted) gets all icons made
// anew, since neither kind of host takes back the icons it showed before.
#include <QObject>

namespace quillon {

class TrayHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A status-notifier watcher is on the bus now and a host has registered with it.
    virtual bool hasStatusNotifierHost() const = 0;
    // An XEmbed tray owns the selection now.
    virtual bool hasXEmbedTray() const = 0;
    bool isPresent() const { return hasStatusNotifierHost() || hasXEmbedTray(); }
    // Whether the tray shows a new icon right of the others (waybar) rather than left
    // of them (xfce4-panel, swaybar's own tray, XEmbed trays).
    virtual bool placesNewIconsRight() const { return false; }
    // Whether the place the tray sends with a click is inside the icon (waybar: x about
    // 10 for any icon) rather than on the screen.
    virtual bool reportsClicksInsideTheIcon() const { return false; }
    // Whether the tray orders the icons by their Titles rather than as they came
    // (Plasma's system tray: by category, then by Title).
    virtual bool sortsItemsByTitle() const { return false; }

signals:
    // A status-notifier host or an XEmbed tray appeared (after none, or in place of one
    // that went away).
    void appeared();
    // The last of them went away.
    void vanished();
    // Another status-notifier host registered while one was there already (a second bar,
    // or a panel that restarted before its watcher noticed the first one gone): it orders
    // the icons it finds as it likes; icons registered after it come in the order they are
    // made.
    void hostRegistered();
};

}  // namespace quillon
