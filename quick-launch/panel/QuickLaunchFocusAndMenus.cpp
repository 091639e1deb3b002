// Keyboard focus through the panel, the add and item menus with their commands,
// and opening a shortcut from its tile.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <algorithm>

#include "quick-launch/icons/QuickLaunchGlyph.h"
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "quick-launch/panel/QuickLaunchTile.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/controls/ItemMoreButton.h"
#include "ui-kit/icons/ActionIcon.h"
#include "ui-kit/icons/ItemMenuIcon.h"
#include "ui-kit/panel/PanelEnvironment.h"
#include "ui-kit/panel/PanelMenu.h"
#include "ui-kit/panel/PanelMenuStyle.h"
#include "ui-kit/style/SystemColors.h"
#include "ui-kit/toast/PanelToastButton.h"
#include "ui-kit/toast/PanelToastView.h"

namespace quillon {

// The open editor comes first, then the rename field, then the panel itself. Callers that end a
// mode must clear its flag or ID beforehand, or the focus returns to the field they are closing.
void QuickLaunchViewController::focusForPresentation() {
    if (!root_ || !root_->window()) return;
    if (webEditing_) urlField_->setFocus(Qt::OtherFocusReason);
    else if (renamingID_) nameField_->setFocus(Qt::OtherFocusReason);
    else if (panel_) panel_->setFocus(Qt::OtherFocusReason);
}

// Builds the Tab order afresh for the current mode. The web editor offers its two fields and then
// the enabled buttons from left to right, a rename offers only its field, and the plain panel
// offers its tiles and buttons in reading order. Usable toast buttons come last in every mode.
std::vector<QWidget*> QuickLaunchViewController::focusCycle() const {
    std::vector<QWidget*> cycle;
    if (webEditing_) {
        cycle = {urlField_, websiteNameField_};
        auto buttons = actionButtons();
        buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](auto* b) { return !b->isEnabled(); }), buttons.end());
        std::stable_sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        cycle.insert(cycle.end(), buttons.begin(), buttons.end());
    } else if (renamingID_) {
        cycle = {nameField_};
    } else {
        std::vector<QWidget*> controls;
        for (auto* tile : tiles())
            if (!tile->isHidden()) controls.push_back(tile);
        for (auto* button : actionButtons())
            if (!button->isHidden()) controls.push_back(button);
        // Rows come before columns: a control at (112, 88) precedes one at (22, 186), although it
        // lies further right.
        std::stable_sort(controls.begin(), controls.end(), [](QWidget* a, QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        for (QWidget* control : controls) {
            cycle.push_back(control);
            if (auto* tile = qobject_cast<QuickLaunchTile*>(control)) {
                // Both buttons follow their tile even if they are hidden at the moment;
                // advanceFocus() calls syncMore(true) on the tile before focusing one of them.
                cycle.push_back(tile->more());
                cycle.push_back(tile->renameButton());
            }
        }
    }
    if (toast_) {
        for (QWidget* button : {static_cast<QWidget*>(toast_->actionButton()), static_cast<QWidget*>(toast_->dismissButton())})
            if (button && !button->isHidden() && button->isEnabled()) cycle.push_back(button);
    }
    return cycle;
}

// Steps through focusCycle() and wraps at both ends. If the focused widget is not in the cycle,
// Tab starts at the first entry and backward Tab at the last.
void QuickLaunchViewController::advanceFocus(bool backward) {
    const auto cycle = focusCycle();
    if (cycle.empty()) return;
    const int n = static_cast<int>(cycle.size());
    QWidget* focus = QApplication::focusWidget();
    const auto found = std::find(cycle.begin(), cycle.end(), focus);
    int next;
    if (found != cycle.end()) {
        const int i = static_cast<int>(found - cycle.begin());
        // Adding n keeps the backward step from going negative: from 0 in a cycle of 3, (0 + 3 -
        // 1) % 3 gives 2.
        next = backward ? (i + n - 1) % n : (i + 1) % n;
    } else {
        next = backward ? n - 1 : 0;
    }
    QWidget* chosen = cycle[next];
    // Has to precede setFocus(), because a hidden widget cannot take the focus at once. The loop
    // after it brings every tile in line with the new focus.
    if (auto* tile = qobject_cast<QuickLaunchTile*>(chosen->parentWidget())) tile->syncMore(true);
    chosen->setFocus(Qt::TabFocusReason);
    for (auto* tile : tiles()) tile->syncMore();
    // Toast buttons outside the panel canvas need no scrolling. For the others, the centre and
    // half the size describe the whole control: one of 90 by 90 at (22, 88) gives (67, 133) with
    // margins of 45.
    if (panel_ && chosen->parentWidget() && panel_->isAncestorOf(chosen)) {
        const QPoint topLeft = chosen->mapTo(panel_, QPoint(0, 0));
        scroll_->ensureVisible(topLeft.x() + chosen->width() / 2, topLeft.y() + chosen->height() / 2, chosen->width() / 2,
                               chosen->height() / 2);
    }
}

namespace {

// The item menu's glyphs are stroked like every other row menu's: 1 pt lines at
// the glyphs' own optical size.
constexpr double kMenuLineWidth = 1;

// A missing image gives an empty icon, so the menu entry still appears with its text.
QIcon menuIcon(const std::optional<VectorImage>& image, const QColor& tint) { return image ? image->icon(tint) : QIcon(); }

}  // namespace

// Opens the menu without waiting for an answer: popup() returns at once and a chosen entry arrives
// later through its triggered signal. The menu deletes itself on closing, and the controller is
// held weakly because it may be gone by then.
void QuickLaunchViewController::showMore(const QuickLaunchItem& item, QWidget* from) {
    menuID_ = item.id;
    const auto& state = store_.state();
    const bool pinned = std::any_of(state.upper.begin(), state.upper.end(), [&](const auto& other) { return other.id == item.id; });
    auto* menu = new QMenu(root_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("quick-launch-item-menu"));
    const QPointer<QuickLaunchViewController> weak(this);
    // Filled again, in the panel's new look, while it is open.
    PanelMenu::follow(*menu, *from, [weak, pinned, web = item.kind == QuickLaunchKind::web](QMenu& target, const PanelEnvironment& environment) {
        const QColor label = SystemColors::of(environment.scheme).label;
        auto add = [&](const QString& title, const QIcon& icon, int tag) {
            QAction* action = target.addAction(icon, title);
            action->setData(tag);
            QObject::connect(action, &QAction::triggered, &target, [weak, tag] {
                if (!weak) return;
                // The ID is copied at the moment of the click, so a menu opened for another item
                // before the deferred command runs cannot redirect it.
                const auto id = weak->menuID_;
                weak->deferred([tag, id](QuickLaunchViewController& controller) { controller.performMenu(tag, id); });
            });
            return action;
        };
        add(pinned ? QStringLiteral("取消菜单栏显示") : QStringLiteral("在菜单栏显示"),
            menuIcon(ActionIcons::image(ActionIcon::display, std::nullopt, kMenuLineWidth), label), kTogglePin);
        add(web ? QStringLiteral("更改网址…") : QStringLiteral("重新选择目标…"),
            menuIcon(ActionIcons::image(ActionIcon::rename, std::nullopt, kMenuLineWidth), label), kChangeTarget);
        target.addSeparator();
        const QColor red = PanelMenuStyle::destructiveInk(environment.scheme);
        QAction* remove = add(QStringLiteral("移除快捷项"),
                              menuIcon(ActionIcons::image(ActionIcon::deleteItem, red, kMenuLineWidth), red), kRemove);
        PanelMenuStyle::markDestructive(*remove);
    });
    pendingMenu_ = menu;
    const QPointer<QWidget> button(from);
    // The button is held by a guarded pointer because its tile may be deleted while the menu is
    // open. If it still exists, its open state ends first and the tile then updates itself.
    connect(menu, &QMenu::aboutToHide, this, [button] {
        if (auto* more = qobject_cast<ItemMoreButton*>(button.data())) {
            more->setMenuOpen(false);
            if (auto* tile = qobject_cast<QuickLaunchTile*>(more->parentWidget())) tile->syncMore();
        }
    });
    // rect().bottom() is the height less one, so under a button 26 points high the menu starts at
    // 29.
    menu->popup(from->mapToGlobal(QPoint(0, from->rect().bottom() + 4)));
}

// Each entry carries the raw value of its kind as its tag and no item ID, which performMenu()
// takes as a request for a new shortcut.
void QuickLaunchViewController::showAdd() {
    auto* menu = new QMenu(root_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("quick-launch-add-menu"));
    const QPointer<QuickLaunchViewController> weak(this);
    // Filled again, in the panel's new look, while it is open.
    PanelMenu::follow(*menu, *panel_, [weak](QMenu& target, const PanelEnvironment& environment) {
        GlyphPath appOutline;
        appOutline.addRoundedRect(QRectF(3, 3, 18, 18), 4);
        const struct {
            QString title;
            GlyphPath outline;
            QuickLaunchKind kind;
        } entries[] = {
            {QStringLiteral("添加网页…"), QuickLaunchGlyph::path(QStringLiteral("globe")), QuickLaunchKind::web},
            {QStringLiteral("添加 APP…"), appOutline, QuickLaunchKind::app},
            {QStringLiteral("添加文件…"), QuickLaunchGlyph::path(QStringLiteral("file")), QuickLaunchKind::file},
            {QStringLiteral("添加文件夹…"), QuickLaunchGlyph::path(QStringLiteral("folder")), QuickLaunchKind::folder},
        };
        const QColor label = SystemColors::of(environment.scheme).label;
        for (const auto& entry : entries) {
            QAction* action = target.addAction(ItemMenuIcon::outline(entry.outline, 11.5, std::nullopt, 1).icon(label), entry.title);
            const int tag = rawValue(entry.kind);
            action->setData(tag);
            QObject::connect(action, &QAction::triggered, &target, [weak, tag] {
                if (weak) weak->deferred([tag](QuickLaunchViewController& controller) { controller.performMenu(tag, std::nullopt); });
            });
        }
    });
    pendingMenu_ = menu;
    const auto& state = store_.state();
    // The menu starts further right while there are no shortcuts. The footer of an empty layout
    // lies at 218, so the menu then opens at (148, 248) on the panel.
    const double x = state.upper.empty() && state.lower.empty() ? 148 : 22;
    menu->popup(panel_->mapToGlobal(QPoint(static_cast<int>(x), static_cast<int>(layout().footerY() + 30))));
}

void QuickLaunchViewController::performMenu(int tag, std::optional<QUuid> id) {
    // An open rename is settled first. If it cannot be committed, the command is dropped and the
    // rename stays open.
    if (renamingID_ && !commitRename()) return;
    // Kinds and item commands share one range of numbers and kinds are tried first, so a command
    // tag must never equal the raw value of a kind.
    if (const auto kind = quickLaunchKindFromRaw(tag)) {
        if (*kind == QuickLaunchKind::web) beginWeb(std::nullopt);
        else choose(*kind, std::nullopt);
        return;
    }
    if (!id) return;
    // The command runs after the menu has closed, so the item is looked up again and may be gone.
    const auto item = store_.state().find(*id);
    if (!item) return;
    switch (tag) {
    case kTogglePin: {
        const auto& upper = store_.state().upper;
        // Read from the store again, not from the menu's wording, so the toggle acts on the
        // current section even if the item moved meanwhile.
        const bool pinned = std::any_of(upper.begin(), upper.end(), [&](const auto& other) { return other.id == *id; });
        move(*id, !pinned, std::nullopt);
        break;
    }
    case kChangeTarget:
        if (item->kind == QuickLaunchKind::web) beginWeb(item);
        else choose(item->kind, item);
        break;
    case kRemove:
        // The undo toast is offered only when the store confirms the removal.
        if (store_.remove(*id)) {
            refresh();
            showUndo(item->name);
        }
        break;
    default: break;
    }
}

// Ignored during web editing, a rename or a drag, so a click cannot open a shortcut in the middle
// of one. A pin refusal still on show is cleared first.
void QuickLaunchViewController::launch(const QuickLaunchItem& item) {
    if (webEditing_ || renamingID_ || dragID_) return;
    capacityID_.reset();
    // An answer given inside the call (opened, refused) ends the launch there.
    launchPending_ = true;
    if (!store_.launch(item)) launchPending_ = false;
    refresh();
}

}  // namespace quillon
