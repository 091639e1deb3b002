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
// - a button's menu is the icon's context menu: the tray shows it (status-notifier
//   hosts get it exported as DBusMenu), and no secondary click is sent for it.
// What it does for the tray host:
// - the icons are drawn for the tray's own background (TrayBackground), not the app's
//   appearance: appearance() is the tray's, whatever setAppearance() said; where that
//   background's look is unknown, the ink is light (appearance() dark) with a dark edge;
// - each icon changes at most twice a second (TrayIconPacer) and not at all for the
//   same pixels; nothing is drawn while no tray is there (TrayHost);
// - the icons are made right to left, so that the tray, which shows a new icon left
//   of the others (xfce4-panel does so for status-notifier items and XEmbed icons
//   alike), shows them as orderedItems() lists them. They are made from the next turn
//   of the event loop on, one every 0.1 s (each status-notifier icon registers from a
//   bus connection of its own), so items created together come out in one order. The
//   icons go when the tray goes, and a tray that appears (again) gets all of them
//   anew, in that order.
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/tray/TrayBackground.h"
#include "platform/menubar/tray/TrayHost.h"

#include <QList>
#include <QRect>

namespace quillon {

class TrayStatusItem;
class MenuTrackingWatcher;
class SwayUsableAreas;

// What the tray bar runs on; anything left empty is the desktop's own.
struct TrayServices {
    const Clock* clock = nullptr;                 // SystemClock::shared()
    TimerSource* timers = nullptr;                // QtTimerSource::shared()
    std::unique_ptr<TrayHost> host;               // DesktopTrayHost
    std::unique_ptr<TrayBackground> background;  // DesktopTrayBackground
};

class TrayStatusBar final : public StatusBar {
    Q_OBJECT

public:
    explicit TrayStatusBar(TrayServices services = {}, QObject* parent = nullptr);
    ~TrayStatusBar() override;

    double thickness() const override;
    void removeItem(StatusItem* item) override;
    QList<StatusItem*> orderedItems() const override;
    bool reportsGeometry() const override { return false; }
    // Each icon changes at most once per TrayIconPacer::interval.
    double picturePeriod() const override;
    // Only while a tray is there.
    bool showsItems() const override { return host_->isPresent(); }
    // Still pictures only: an animation costs the desktop's panel a picture each frame.
    bool showsMotion() const override { return false; }

    QList<ScreenInfo> screens() const override;
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;
    Qt::KeyboardModifiers modifierFlags() const override;

    // The items whose icons the tray has, in the order the icons were made.
    QList<StatusItem*> iconOrder() const;
    bool trayIsPresent() const { return host_->isPresent(); }
    // The tray sends a click's place inside the icon, which says nothing of the icon's.
    bool reportsClicksInsideTheIcon() const { return host_->reportsClicksInsideTheIcon(); }
    // The tray orders its icons by their Titles (Plasma), not as they came.
    bool sortsItemsByTitle() const { return host_->sortsItemsByTitle(); }
    // The item's place in the bar's order, left to right, as digits of one width for all
    // items ("01", "02", …), so Titles that start with it sort in that order.
    QString placeKey(const TrayStatusItem* item) const;
    // The look of the panel the icons sit on (unknown: they are drawn to read on any).
    TrayLook look() const { return background_->look(); }
    const Clock& clock() const { return *clock_; }
    TimerSource& timers() const { return *timers_; }
    // An item was shown or hidden: its icon is made or dropped on the next turn.
    void itemVisibilityChanged() { arrangeSoon(0); }

protected:
    // A new item goes where `placement` says (left of all, or just left of an item).
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;
    void appearanceWasSet() override;

private:
    void arrangeSoon(double seconds, bool anew = false);
    // Tells every item its place may have changed.
    void placesChanged();
    void arrangeIcons();
    void followBackground();

    const Clock* clock_;
    TimerSource* timers_;
    std::unique_ptr<TrayHost> host_;
    std::unique_ptr<TrayBackground> background_;
    std::unique_ptr<Timer> arrange_;
    bool arrangeAnew_ = false;
    std::vector<TrayStatusItem*> items_;  // left to right
    std::vector<TrayStatusItem*> shown_;  // the items with an icon, in the order the icons were made
    MenuTrackingWatcher* menuTracking_ = nullptr;
    SwayUsableAreas* swayAreas_;
};

}  // namespace quillon
