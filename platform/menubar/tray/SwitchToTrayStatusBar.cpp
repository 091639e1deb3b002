#include "platform/menubar/tray/SwitchToTrayStatusBar.h"

#include <algorithm>

#include "platform/menubar/tray/SwitchingStatusItem.h"

namespace quillon {

SwitchToTrayStatusBar::SwitchToTrayStatusBar(std::unique_ptr<StatusBar> first, std::unique_ptr<TrayHost> host,
                                             BarMaker makeTray, QObject* parent)
    : StatusBar(parent), bar_(std::move(first)), host_(std::move(host)), makeTray_(std::move(makeTray)) {
    follow(*bar_);
    connect(host_.get(), &TrayHost::appeared, this, &SwitchToTrayStatusBar::switchToTray);
}

SwitchToTrayStatusBar::~SwitchToTrayStatusBar() {
    for (const QMetaObject::Connection& connection : barConnections_) disconnect(connection);
    // The items of the bar in use go with it; the stand-ins after them.
    bar_.reset();
    for (SwitchingStatusItem* item : items_) delete item;
}

void SwitchToTrayStatusBar::follow(StatusBar& bar) {
    for (const QMetaObject::Connection& connection : barConnections_) disconnect(connection);
    barConnections_ = {
        connect(&bar, &StatusBar::itemsReordered, this, [this] {
            takeBarOrder();
            emit itemsReordered();
        }),
        connect(&bar, &StatusBar::menuTrackingBegan, this, &StatusBar::menuTrackingBegan),
        connect(&bar, &StatusBar::menuTrackingEnded, this, &StatusBar::menuTrackingEnded),
        connect(&bar, &StatusBar::screenParametersChanged, this, &StatusBar::screenParametersChanged),
        connect(&bar, &StatusBar::activeDesktopChanged, this, &StatusBar::activeDesktopChanged),
        connect(&bar, &StatusBar::itemsShownChanged, this, &StatusBar::itemsShownChanged),
        // A bar on the desktop's own background (the tray) has the look of that background.
        connect(&bar, &StatusBar::appearanceChanged, this,
                [this](BarAppearance appearance) { setBackgroundAppearance(appearance); }),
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
    bar_->setAppearance(appearance());
}

void SwitchToTrayStatusBar::switchToTray() {
    if (switched_) return;
    switched_ = true;
    std::unique_ptr<StatusBar> tray = makeTray_();
    tray->setAppearance(appearance());
    // Right to left, each new one left of all: the tray's order is the bar's.
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        (*item)->attach(tray->createItem((*item)->autosaveName(), (*item)->length()));
    }
    std::unique_ptr<StatusBar> first = std::exchange(bar_, std::move(tray));
    follow(*bar_);
    first.reset();
    setBackgroundAppearance(bar_->appearance());
    emit screenParametersChanged();
    emit itemsShownChanged();
}

}  // namespace quillon
