#include "platform/menubar/tray/TrayStatusBar.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

#include "platform/menubar/MenuTrackingWatcher.h"
#include "platform/menubar/QtDesktop.h"
#include "platform/menubar/tray/TrayArtwork.h"
#include "platform/menubar/tray/TrayReportedPosition.h"
#include "platform/menubar/tray/TrayStatusItem.h"

namespace quillon {

TrayStatusBar::TrayStatusBar(QObject* parent) : StatusBar(parent), menuTracking_(new MenuTrackingWatcher(this)) {
    connect(menuTracking_, &MenuTrackingWatcher::began, this, &StatusBar::menuTrackingBegan);
    connect(menuTracking_, &MenuTrackingWatcher::ended, this, &StatusBar::menuTrackingEnded);
    tray::watchReportedPositions();
    watchScreenParameters(this, [this] {
        for (TrayStatusItem* item : items_) item->redraw();
        emit screenParametersChanged();
    });
    // Qt remembers a first "no tray" answer; a host that appears later gets fresh icons.
    hostWatcher_ = new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                           QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration, this);
    connect(hostWatcher_, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        for (TrayStatusItem* item : items_) item->recreateIcon();
    });
}

TrayStatusBar::~TrayStatusBar() {
    for (TrayStatusItem* item : items_) delete item;
}

double TrayStatusBar::thickness() const {
    return tray::iconSize;
}

StatusItem* TrayStatusBar::addItem(const QString& autosaveName, double length, StatusItemPlacement) {
    auto* item = new TrayStatusItem(*this, autosaveName, length);
    items_.insert(items_.begin(), item);  // as the strip does: new items go first
    return item;
}

void TrayStatusBar::removeItem(StatusItem* item) {
    const auto found = std::find(items_.begin(), items_.end(), item);
    if (found == items_.end()) return;
    TrayStatusItem* removed = *found;
    items_.erase(found);
    removed->setVisible(false);
    removed->button()->blockSignals(true);
    removed->deleteLater();
}

QList<StatusItem*> TrayStatusBar::orderedItems() const {
    QList<StatusItem*> items;
    for (TrayStatusItem* item : items_) items.append(item);
    return items;
}

QList<ScreenInfo> TrayStatusBar::screens() const {
    return qtScreens(0);
}

QPointF TrayStatusBar::mouseLocation() const {
    return qtMouseLocation();
}

Qt::MouseButtons TrayStatusBar::pressedMouseButtons() const {
    return qtPressedMouseButtons();
}

Qt::KeyboardModifiers TrayStatusBar::modifierFlags() const {
    return qtModifierFlags();
}

void TrayStatusBar::appearanceWasSet() {
    for (TrayStatusItem* item : items_) item->redraw();
}

}  // namespace quillon
