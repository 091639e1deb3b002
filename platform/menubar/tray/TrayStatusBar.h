#pragma once
// The fallback bar for desktops with a tray but no X11: one QSystemTrayIcon per
// item, the item's picture drawn into the icon. What it cannot do, it says:
// - no item windows, hover or order: buttons report no window. Instead a button
//   reports where the tray last placed it (reportedPlace()): the icon's geometry on
//   XEmbed trays, else the position a status-notifier tray sent with the item's last
//   activation (see TrayReportedPosition), else the pointer at that activation;
// - square icons only: each icon is drawn at every side of tray::iconSides, from the
//   button's square form where it has one, else its picture scaled down to fit;
// - highlight, accessibility texts and lengths are kept but not shown;
// - a module's own view is drawn into the icon twice a second at most (every icon
//   change is a pixmap sent over D-Bus to the desktop's panel);
// - a button's menu is the icon's context menu: the tray shows it (status-notifier
//   hosts get it exported as DBusMenu), and no secondary click is sent for it.
// A tray host that appears late (StatusNotifierWatcher) gets the icons made again.
#include <vector>

#include "platform/menubar/StatusBar.h"

class QDBusServiceWatcher;

namespace quillon {

class TrayStatusItem;
class MenuTrackingWatcher;

class TrayStatusBar final : public StatusBar {
    Q_OBJECT

public:
    explicit TrayStatusBar(QObject* parent = nullptr);
    ~TrayStatusBar() override;

    double thickness() const override;
    void removeItem(StatusItem* item) override;
    QList<StatusItem*> orderedItems() const override;
    bool reportsGeometry() const override { return false; }

    QList<ScreenInfo> screens() const override;
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;
    Qt::KeyboardModifiers modifierFlags() const override;

protected:
    // New icons go first; a tray has no order, so `placement` changes nothing.
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;
    void appearanceWasSet() override;

private:
    std::vector<TrayStatusItem*> items_;
    MenuTrackingWatcher* menuTracking_ = nullptr;
    QDBusServiceWatcher* hostWatcher_ = nullptr;
};

}  // namespace quillon
