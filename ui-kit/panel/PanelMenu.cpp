#include "PanelMenu.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelHost.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/style/StyleSettings.h"

namespace quillon::PanelMenu {

void attach(QMenu& menu, const QWidget& owner) {
    QWindow* panel = owner.window()->windowHandle();
    if (!panel) return;
    // The native window must exist before it can be given a transient parent.
    menu.winId();
    if (QWindow* handle = menu.windowHandle()) handle->setTransientParent(panel);
}

QAction* exec(QMenu& menu, const QWidget& owner, const QPoint& globalPosition) {
    attach(menu, owner);
    return menu.exec(globalPosition);
}

namespace {

// Held by a followed menu: fills it again in its panel's environment of the moment.
class MenuFollower final : public QObject {
public:
    MenuFollower(QMenu& menu, const QWidget& owner, const PanelHost* panel,
                 std::function<void(QMenu&, const PanelEnvironment&)> fill)
        : QObject(&menu), menu_(menu), owner_(&owner), panel_(panel), inPanel_(panel != nullptr), fill_(std::move(fill)) {}

    void refill() {
        // A panel may remake the owner for its new look: the menu follows the panel.
        if (inPanel_ ? !panel_ : !owner_) return;
        const PanelEnvironment environment = inPanel_ ? panel_->environment() : PanelEnvironment::of(owner_);
        menu_.clear();
        PanelMenuStyle::install(menu_, environment.scheme);
        fill_(menu_, environment);
    }

private:
    QMenu& menu_;
    QPointer<const QWidget> owner_;
    QPointer<const PanelHost> panel_;
    bool inPanel_;
    std::function<void(QMenu&, const PanelEnvironment&)> fill_;
};

MenuFollower* followerOf(QMenu& menu) {
    for (QObject* child : menu.children()) {
        if (auto* follower = dynamic_cast<MenuFollower*>(child)) return follower;
    }
    return nullptr;
}

}  // namespace

void follow(QMenu& menu, const QWidget& owner, std::function<void(QMenu&, const PanelEnvironment&)> fill) {
    const PanelHost* panel = nullptr;
    for (const QWidget* at = &owner; at && !panel; at = at->parentWidget()) panel = qobject_cast<const PanelHost*>(at);
    delete followerOf(menu);
    auto* follower = new MenuFollower(menu, owner, panel, std::move(fill));
    follower->refill();
    // The panel announces its change once all its parts have taken it; outside any
    // panel, the shared settings are what the owner is drawn in. Filled on the next turn:
    // the words an owner keeps of its own (its module's language) may follow the same
    // change of preferences a moment later in that turn.
    if (panel) {
        QObject::connect(panel, &PanelHost::environmentChanged, follower, &MenuFollower::refill, Qt::QueuedConnection);
    } else {
        QObject::connect(&StyleSettings::shared(), &StyleSettings::changed, follower, &MenuFollower::refill,
                         Qt::QueuedConnection);
    }
}

}  // namespace quillon::PanelMenu
