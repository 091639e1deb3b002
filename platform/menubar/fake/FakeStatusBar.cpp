/*
 * Keeps a menu bar in memory: order_ holds the items now in the bar from left to right, while
 * made_ holds the created ones and owns them until the destructor. Removal only takes an item out
 * of order_ and marks it, so pointers a test still holds stay valid as long as the bar does.
 */
#include "platform/menubar/fake/FakeStatusBar.h"

#include <algorithm>

namespace quillon {

FakeStatusBar::FakeStatusBar(QObject* parent) : StatusBar(parent) {
    ScreenInfo screen;
    screen.name = QStringLiteral("fake-0");
    screen.frame = QRectF(0, 0, 1440, 900);
    screen.visibleFrame = QRectF(0, 24, 1440, 876);
    screen.scale = 2;
    screens_ = {screen};
}

FakeStatusBar::~FakeStatusBar() {
    for (FakeStatusItem* item : made_) delete item;
}

StatusItem* FakeStatusBar::addItem(const QString& autosaveName, double length, StatusItemPlacement placement) {
    auto* item = new FakeStatusItem(*this, autosaveName, length);
    made_.push_back(item);
    const qsizetype beside = placement.leftOf ? order_.indexOf(placement.leftOf) : -1;
    // A neighbour that is not in the bar gives -1, which max turns into 0, so the item goes left
    // of all; beside an item at index 2 it takes index 2 and pushes that one right.
    order_.insert(std::max<qsizetype>(beside, 0), item);
    if (beside >= 0) {
        record(QStringLiteral("createItem(%1, %2, left of %3)").arg(autosaveName).arg(length).arg(placement.leftOf->autosaveName()));
    } else {
        record(QStringLiteral("createItem(%1, %2)").arg(autosaveName).arg(length));
    }
    return item;
}

void FakeStatusBar::removeItem(StatusItem* item) {
    record(QStringLiteral("removeItem(%1)").arg(item ? item->autosaveName() : QString()));
    if (!order_.removeOne(item)) return;
    static_cast<FakeStatusItem*>(item)->markRemoved();
}

QList<StatusItem*> FakeStatusBar::orderedItems() const {
    return order_;
}

void FakeStatusBar::setScreens(const QList<ScreenInfo>& screens) {
    screens_ = screens;
    emit screenParametersChanged();
}

void FakeStatusBar::reorder(const QList<StatusItem*>& leftToRight) {
    order_ = leftToRight;
    emit itemsReordered();
}

FakeStatusItem* FakeStatusBar::item(const QString& autosaveName) const {
    for (StatusItem* item : order_) {
        if (item->autosaveName() == autosaveName) return static_cast<FakeStatusItem*>(item);
    }
    return nullptr;
}

int FakeStatusBar::callCount(const QString& prefix) const {
    int count = 0;
    // Matching is by prefix alone, so "setMarquee" also counts "setMarqueeColumn(" entries; end
    // the prefix with the parenthesis to tell them apart.
    for (const QString& call : calls_) count += call.startsWith(prefix) ? 1 : 0;
    return count;
}

}  // namespace quillon
