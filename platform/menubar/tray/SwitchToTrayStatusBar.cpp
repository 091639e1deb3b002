#include "platform/menubar/tray/SwitchToTrayStatusBar.h"

#include <algorithm>

#include "platform/menubar/tray/SwitchingStatusItem.h"

namespace quillon {

SwitchToTrayStatusBar::SwitchToTrayStatusBar(std::unique_ptr<StatusBar> first, std::unique_ptr<TrayHost> host,
                                             BarMaker makeTray, BarMaker makeStrip, bool firstIsTray,
                                             QObject* parent)
    : StatusBar(parent),
      bar_(std::move(first)),
      host_(std::move(host)),
      makeTray_(std::move(makeTray)),
      makeStrip_(std::move(makeStrip)),
      onTray_(firstIsTray) {
    follow(*bar_);
    // A bar that starts as the tray has its look already, and appearanceChanged tells only of
    // later changes, so the look is read once here.
    if (onTray_) setBackgroundAppearance(bar_->appearance());
    connect(host_.get(), &TrayHost::appeared, this, &SwitchToTrayStatusBar::switchToTray);
    connect(host_.get(), &TrayHost::vanished, this, &SwitchToTrayStatusBar::switchToStrip);
}

SwitchToTrayStatusBar::~SwitchToTrayStatusBar() {
    // Cut first, so that a signal sent while the bar is being deleted does not come back here and
    // use it.
    for (const QMetaObject::Connection& connection : barConnections_) disconnect(connection);
    // The items of the bar in use go with it; the stand-ins after them.
    bar_.reset();
    for (SwitchingStatusItem* item : items_) delete item;
}

void SwitchToTrayStatusBar::follow(StatusBar& bar) {
    for (const QMetaObject::Connection& connection : barConnections_) disconnect(connection);
    barConnections_ = {
        connect(&bar, &StatusBar::itemsReordered, this, [this] {
            // The order is taken over before the signal is passed on, so a listener that calls
            // orderedItems gets the new one.
            takeBarOrder();
            emit itemsReordered();
        }),
        connect(&bar, &StatusBar::menuTrackingBegan, this, &StatusBar::menuTrackingBegan),
        connect(&bar, &StatusBar::menuTrackingEnded, this, &StatusBar::menuTrackingEnded),
        connect(&bar, &StatusBar::screenParametersChanged, this, &StatusBar::screenParametersChanged),
        connect(&bar, &StatusBar::activeDesktopChanged, this, &StatusBar::activeDesktopChanged),
        connect(&bar, &StatusBar::itemsShownChanged, this, &StatusBar::itemsShownChanged),
        // A bar on the desktop's own background (the tray) has the look of that background;
        // the strip's look is the app's own, which it was given.
        connect(&bar, &StatusBar::appearanceChanged, this,
                [this](BarAppearance appearance) {
                    if (onTray_) setBackgroundAppearance(appearance);
                }),
    };
}

StatusItem* SwitchToTrayStatusBar::addItem(const QString& autosaveName, double length, StatusItemPlacement placement) {
    const auto beside = std::find(items_.begin(), items_.end(), placement.leftOf);
    const StatusItem* target = beside != items_.end() ? (*beside)->target() : nullptr;
    StatusItem* made = bar_->createItem(autosaveName, length, StatusItemPlacement::justLeftOf(target));
    auto* item = new SwitchingStatusItem(autosaveName, length, bar_->thickness());
    item->attach(made);
    items_.push_back(item);
    takeBarOrder();
    return item;
}

void SwitchToTrayStatusBar::removeItem(StatusItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    SwitchingStatusItem* removed = *found;
    items_.erase(found);
    if (StatusItem* target = removed->target()) {
        removed->attach(nullptr);
        bar_->removeItem(target);
    }
    removed->button()->blockSignals(true);
    removed->deleteLater();
}

QList<StatusItem*> SwitchToTrayStatusBar::orderedItems() const {
    QList<StatusItem*> items;
    for (SwitchingStatusItem* item : items_) items.append(item);
    return items;
}

void SwitchToTrayStatusBar::takeBarOrder() {
    const QList<StatusItem*> order = bar_->orderedItems();
    std::stable_sort(items_.begin(), items_.end(), [&](SwitchingStatusItem* a, SwitchingStatusItem* b) {
        return order.indexOf(a->target()) < order.indexOf(b->target());
    });
}

void SwitchToTrayStatusBar::appearanceWasSet() {
    bar_->setAppearance(ownAppearance());
}

void SwitchToTrayStatusBar::switchToTray() {
    if (onTray_) return;
    // Set before the move, because moveItemsTo reads it to decide whose look applies.
    onTray_ = true;
    moveItemsTo(makeTray_());
}

void SwitchToTrayStatusBar::switchToStrip() {
    // A tray that vanished leaves nothing of the app on screen: the strip shows the items
    // until a tray is back (a tray bar would make no icon meanwhile).
    if (!onTray_ || !makeStrip_ || host_->isPresent()) return;
    onTray_ = false;
    moveItemsTo(makeStrip_());
}

void SwitchToTrayStatusBar::moveItemsTo(std::unique_ptr<StatusBar> next) {
    next->setAppearance(ownAppearance());
    // Right to left, each new one left of all: the new bar's order is the one before.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        (*item)->attach(next->createItem((*item)->autosaveName(), (*item)->length()));
    }
    std::unique_ptr<StatusBar> before = std::exchange(bar_, std::move(next));
    follow(*bar_);
    before.reset();
    if (onTray_) setBackgroundAppearance(bar_->appearance());
    else clearBackgroundAppearance();
    emit screenParametersChanged();
    emit itemsShownChanged();
}

}  // namespace quillon
