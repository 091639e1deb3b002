#pragma once
// A bar that starts as another one (the strip, tiled by a window manager that ignores
// docks, because no tray was there at start) and moves every item into the tray once
// a tray appears (a bar such as waybar started late, or restarted), for the rest of the
// session. Callers keep the items and buttons they were given: each is a stand-in that
// writes what it is told to the item of the bar in use, and the bar in use is asked
// for everything else (geometry, order, screens, pointer). On the move the items are
// made in the tray in their order, hidden ones hidden, with every value of their
// buttons; the first bar is then deleted. `screenParametersChanged` and
// `itemsShownChanged` follow, so views laid out for the first bar look again.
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

    // `first` is used until `host` says a tray appeared; `makeTray` then makes the tray bar.
    SwitchToTrayStatusBar(std::unique_ptr<StatusBar> first, std::unique_ptr<TrayHost> host, BarMaker makeTray,
                          QObject* parent = nullptr);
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
    bool hasSwitched() const { return switched_; }

protected:
    StatusItem* addItem(const QString& autosaveName, double length, StatusItemPlacement placement) override;
    void appearanceWasSet() override;

private:
    void follow(StatusBar& bar);
    void switchToTray();
    // The items in the order of the bar in use.
    void takeBarOrder();

    std::unique_ptr<StatusBar> bar_;
    std::unique_ptr<TrayHost> host_;
    BarMaker makeTray_;
    bool switched_ = false;
    std::vector<SwitchingStatusItem*> items_;  // left to right
    QList<QMetaObject::Connection> barConnections_;
};

}  // namespace quillon
