/*
 * Gives assistive technology a button interface for quick-launch tiles. Its labels come from the
 * tile, its actions go to the controller or to the tile's own menu, and install() registers the
 * factory that makes it.
 */
#include "quick-launch/panel/QuickLaunchTileAccessible.h"

#include <algorithm>

#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"

namespace quillon {

namespace {

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* tileFactory(const QString&, QObject* object) {
    if (auto* tile = qobject_cast<QuickLaunchTile*>(object)) return new QuickLaunchTileAccessible(tile);
    return nullptr;
}

}  // namespace

QuickLaunchTileAccessible::QuickLaunchTileAccessible(QuickLaunchTile* tile) : QAccessibleWidget(tile, QAccessible::Button) {}

QuickLaunchTile* QuickLaunchTileAccessible::tile() const { return static_cast<QuickLaunchTile*>(widget()); }

void QuickLaunchTileAccessible::install() {
    // The initialiser of a local static runs once, so each tile's constructor may call this.
    static const bool installed = [] {
        QAccessible::installFactory(tileFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QString QuickLaunchTileAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return tile()->item().openingLabel();
    if (t == QAccessible::Help || t == QAccessible::Description) return tile()->accessibleHelp();
    return QAccessibleWidget::text(t);
}

QStringList QuickLaunchTileAccessible::actionNames() const {
    const auto& upper = tile()->owner().store().state().upper;
    const QUuid id = tile()->item().id;
    // Being in the upper list is what counts as pinned here.
    const bool pinned = std::any_of(upper.begin(), upper.end(), [&](const auto& item) { return item.id == id; });
    return {pressAction(), pinned ? QStringLiteral("取消菜单栏显示") : QStringLiteral("在菜单栏显示"), QStringLiteral("更多操作"),
            QStringLiteral("重命名")};
}

void QuickLaunchTileAccessible::doAction(const QString& actionName) {
    QuickLaunchViewController& owner = tile()->owner();
    const QuickLaunchItem item = tile()->item();
    if (actionName == pressAction()) {
        owner.launch(item);
        return;
    }
    if (owner.webEditing()) return;
    // Matched by position in actionNames(), because the second name changes with the pinned state.
    // Keep the order there and the indexes here in step; an unknown name does nothing.
    const QStringList names = actionNames();
    if (actionName == names.value(1)) owner.performMenu(QuickLaunchViewController::kTogglePin, item.id);
    else if (actionName == names.value(2)) tile()->showMenu();
    else if (actionName == names.value(3)) owner.beginRename(item);
}

}  // namespace quillon
