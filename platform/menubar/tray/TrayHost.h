#pragma once
// Whether the desktop has a tray to show our icons in, and which kind. Qt shows a
// tray icon through a status-notifier host (the org.kde.StatusNotifierWatcher on the
// session bus) when one is there as the app makes its first icon, else through the
// XEmbed tray (the owner of the _NET_SYSTEM_TRAY_S<screen> selection); the choice holds
// for the life of the process. While neither is there nobody shows the icons, so the
// bar draws nothing; a tray that appears (again: a panel restarted) gets all icons made
// anew, since neither kind of host takes back the icons it showed before.
#include <QObject>

namespace quillon {

class TrayHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A status-notifier watcher is on the bus now.
    virtual bool hasStatusNotifierWatcher() const = 0;
    // An XEmbed tray owns the selection now.
    virtual bool hasXEmbedTray() const = 0;
    bool isPresent() const { return hasStatusNotifierWatcher() || hasXEmbedTray(); }
    // Whether the tray shows a new icon right of the others (waybar) rather than left
    // of them (xfce4-panel, swaybar's own tray, XEmbed trays).
    virtual bool placesNewIconsRight() const { return false; }
    // Whether the place the tray sends with a click is inside the icon (waybar: x about
    // 10 for any icon) rather than on the screen.
    virtual bool reportsClicksInsideTheIcon() const { return false; }

signals:
    // A watcher or an XEmbed tray appeared (after none, or in place of one that went away).
    void appeared();
    // The last of them went away.
    void vanished();
    // A status-notifier host registered with the watcher that stayed: a panel restarted
    // while another process kept the watcher (Plasma's kded), and it orders the icons it
    // finds as it likes; icons registered after it come in the order they are made.
    void hostRegistered();
};

}  // namespace quillon
