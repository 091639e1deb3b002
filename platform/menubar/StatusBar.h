#pragma once
// The menu bar the app puts its status items into, and the screen and pointer
// queries that go with it. Backends: StripStatusBar (our own bar at the top of the
// primary screen, the default), TrayStatusBar (one tray icon per item, no geometry)
// and FakeStatusBar (tests). makeStatusBar() picks one.
//
// Everything runs on the GUI thread. Queries are cheap: on a bar that does not report
// a reordering itself, the shell polls item frames and the pointer every 0.1 s.
#include <QList>
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "platform/menubar/BarAppearance.h"
#include "platform/menubar/ScreenInfo.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/StatusItemPlacement.h"
#include "platform/menubar/YUpCoordinates.h"

namespace quillon {

class StatusBar : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Height of the bar; square items are this wide.
    virtual double thickness() const = 0;
    // A new item owned by the bar. It goes to the place remembered for its autosave
    // name, else where `placement` says (left of all the app's items by default).
    StatusItem* createItem(const QString& autosaveName, double length, StatusItemPlacement placement = {}) {
        return addItem(autosaveName, length, placement);
    }
    // Removes and deletes `item`. Removing an item once is the caller's job; the bar
    // sends no exit for it (the caller says goodbye to its own hover state).
    virtual void removeItem(StatusItem* item) = 0;
    // The items from left to right (hidden ones included, in their places).
    virtual QList<StatusItem*> orderedItems() const = 0;
    // False where the bar knows no frames, widths, hover or order (the tray).
    virtual bool reportsGeometry() const = 0;
    // True where the bar sends itemsReordered itself once the user has moved items, so
    // nobody needs to watch the pointer for a drag.
    virtual bool reportsReordering() const { return false; }
    // The shortest time, in seconds, between two pictures of one item the bar shows (the
    // tray sends each over the bus to the desktop's panel); 0: every frame shows. An
    // animation draws no more often than that.
    virtual double picturePeriod() const { return 0; }
    // False where the bar shows still pictures only (the tray: every picture crosses the
    // bus and the desktop's panel decodes and paints it, about 6 % of a core on Plasma for
    // each picture a second): an animation shows its still picture there and does not tick.
    virtual bool showsMotion() const { return true; }
    // False while nobody shows the items (a tray bar while the desktop has no tray):
    // animations rest until itemsShownChanged says otherwise.
    virtual bool showsItems() const { return true; }
    // True where every enter and exit of an item comes from the window system's own
    // crossing and motion events on the bar's window (the strip), so nobody needs to
    // ask where the pointer is to follow hover.
    virtual bool reportsHover() const { return false; }

    // The look the bar draws its items in: the app's own (setAppearance), except on a
    // bar whose items sit on a background of the desktop's (the tray), where that
    // background's look wins whatever the app's setting.
    BarAppearance appearance() const { return background_.value_or(appearance_); }
    void setAppearance(BarAppearance appearance);

    // Screens, primary first (it carries the bar).
    virtual QList<ScreenInfo> screens() const = 0;
    std::optional<ScreenInfo> mainScreen() const;
    // The scale menu-bar images render at: the largest over all screens, 2 without screens.
    double largestScale() const;
    // The y-up adapter for the current primary screen.
    YUpCoordinates coordinates() const { return YUpCoordinates::forScreens(screens()); }

    // Global pointer position (y-down), pressed mouse buttons and modifier keys.
    virtual QPointF mouseLocation() const = 0;
    virtual Qt::MouseButtons pressedMouseButtons() const = 0;
    virtual Qt::KeyboardModifiers modifierFlags() const = 0;

signals:
    void appearanceChanged(quillon::BarAppearance appearance);
    // The user moved items with Ctrl-drag; their new places are already remembered.
    void itemsReordered();
    // One of the app's menus opened while none was open / the last one closed.
    void menuTrackingBegan();
    void menuTrackingEnded();
    void screenParametersChanged();
    // showsItems() changed.
    void itemsShownChanged();
    void activeDesktopChanged();

protected:
    // What createItem asks of the backend; a bar without an order ignores `placement`.
    virtual StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) = 0;
    // Called after appearance() changed.
    virtual void appearanceWasSet() {}
    // For a bar drawn on the desktop's own background: its look decides appearance()
    // from now on.
    void setBackgroundAppearance(BarAppearance appearance);
    // The app's own look decides appearance() again (the bar no longer sits on the
    // desktop's background).
    void clearBackgroundAppearance();
    // The look the app set, whatever the background says.
    BarAppearance ownAppearance() const { return appearance_; }

private:
    void changeAppearance(const std::function<void()>& change);

    BarAppearance appearance_ = BarAppearance::light;
    std::optional<BarAppearance> background_;
};

}  // namespace quillon
