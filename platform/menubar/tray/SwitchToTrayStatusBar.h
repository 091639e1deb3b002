#pragma once
// A bar that moves every item into the tray once a tray appears (a bar such as waybar
// started late, or restarted) and, when it is given a way to make the strip, back into
// the strip while no tray is there (the bar was killed), so something of the app always
// shows. It starts as either: the strip (tiled by a window manager that ignores docks)
// when no tray was there at start, else the tray. Without a strip maker the tray, once
// in use, is kept for the session. Callers keep the items and buttons they were given:
// each is a stand-in that writes what it is told to the item of the bar in use, and the
// bar in use is asked for everything else (geometry, order, screens, pointer). On a move
// the items are made in the new bar in their order, hidden ones hidden, with every value
// of their buttons; the bar before is then deleted. `screenParametersChanged` and
// `itemsShownChanged` follow, so views laid out for the bar before look again.
#include <functional>
#include <memory>
#include <vector>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/tray/TrayHost.h"

namespace quillon {

class SwitchingStatusItem;

class SwitchToTrayStatusBar final : public StatusBar {
    Q_OBJECT

public:
    using BarMaker = std::function<std::unique_ptr<StatusBar>()>;

    // `first` is used until `host` says a tray appeared (or, when `first` is a tray bar,
    // `firstIsTray`, until it says the tray vanished); `makeTray` makes the tray bar and
    // `makeStrip`, when given, the strip for the time no tray is there.
    SwitchToTrayStatusBar(std::unique_ptr<StatusBar> first, std::unique_ptr<TrayHost> host, BarMaker makeTray,
                          BarMaker makeStrip = {}, bool firstIsTray = false, QObject* parent = nullptr);
    ~SwitchToTrayStatusBar() override;

    double thickness() const override { return bar_->thickness(); }
    void removeItem(StatusItem* item) override;
    QList<StatusItem*> orderedItems() const override;
    bool reportsGeometry() const override { return bar_->reportsGeometry(); }
    bool reportsReordering() const override { return bar_->reportsReordering(); }
    bool reportsHover() const override { return bar_->reportsHover(); }
    double picturePeriod() const override { return bar_->picturePeriod(); }
    bool showsItems() const override { return bar_->showsItems(); }
    bool showsMotion() const override { return bar_->showsMotion(); }
    QList<ScreenInfo> screens() const override { return bar_->screens(); }
    QPointF mouseLocation() const override { return bar_->mouseLocation(); }
    Qt::MouseButtons pressedMouseButtons() const override { return bar_->pressedMouseButtons(); }
    Qt::KeyboardModifiers modifierFlags() const override { return bar_->modifierFlags(); }

    // The bar in use now.
    StatusBar& current() const { return *bar_; }
    // Whether the tray bar is the one in use.
    bool hasSwitched() const { return onTray_; }

protected:
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;
    void appearanceWasSet() override;

private:
    void follow(StatusBar& bar);
    void switchToTray();
    void switchToStrip();
    // Makes every item in `next` (in order, right to left) and puts it in use.
    void moveItemsTo(std::unique_ptr<StatusBar> next);
    // The items in the order of the bar in use.
    void takeBarOrder();

    std::unique_ptr<StatusBar> bar_;
    std::unique_ptr<TrayHost> host_;
    BarMaker makeTray_;
    BarMaker makeStrip_;
    bool onTray_ = false;
    std::vector<SwitchingStatusItem*> items_;  // left to right
    QList<QMetaObject::Connection> barConnections_;
};

}  // namespace quillon
