/*
 * Keeps one status item per pinned shortcut, standing left of the quick-launch item and shown or
 * hidden with it. update() drops unpinned items, creates missing ones, deals the slots out in list
 * order, draws and binds them, and ends in refresh(), which sets visibility and the tooltip
 * monitor. Measured spacing is cached per shortcut, so a web icon that arrives later is redrawn
 * without changing the item's layout. The module items must be configured before update(), since
 * the quick-launch slot is the anchor for placing the pinned ones.
 */
#include "shell/menubar/PinnedShortcutItems.h"

#include <QObject>
#include <algorithm>
#include <set>

#include "core/todo/UserCharacters.h"
#include "platform/foundation/Timer.h"
#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "quick-launch/icons/QuickLaunchIcons.h"
#include "quick-launch/menubar/ShortcutMenuArtwork.h"
#include "quick-launch/menubar/ShortcutMenuLabel.h"
#include "quick-launch/menubar/ShortcutTooltipMonitor.h"
#include "shell/menubar/MenuBarSlot.h"
#include "shell/menubar/NativeMenuBar.h"
#include "shell/menubar/StatusItemHoverRegion.h"

namespace quillon {

namespace {

// A name this short says enough on its own for a shortcut that is not a web page.
constexpr qsizetype kShortName = 8;

QString location(const QuickLaunchItem& item) {
    const QString path = item.localPath();
    return path.isEmpty() ? item.url : path;
}

}  // namespace

PinnedShortcutItems::PinnedShortcutItems(NativeMenuBar& menuBar, TimerSource& timers, DiagnosticLog* log,
                                         StyleSettings* style)
    : menuBar_(menuBar), timers_(timers), log_(log), style_(style) {}

PinnedShortcutItems::~PinnedShortcutItems() {
    remove();
}

// The monitor is made on first use. It gets a function instead of a fixed target, so each query
// works from the current pointer, items and frames.
ShortcutTooltipMonitor& PinnedShortcutItems::tooltip() {
    if (!tooltip_) {
        tooltip_ = std::make_unique<ShortcutTooltipMonitor>(
            [this]() -> std::optional<ShortcutTooltipTarget> {
                StatusBar& bar = menuBar_.bar();
                return tooltipTarget(bar.coordinates().toYUp(bar.mouseLocation()));
            },
            menuBar_.bar(), timers_, log_, style_);
    }
    return *tooltip_;
}

MenuBarSlot* PinnedShortcutItems::slot(const QUuid& shortcut) const {
    const auto found = shortcuts_.find(shortcut);
    return found == shortcuts_.end() ? nullptr : found->second.get();
}

void PinnedShortcutItems::removeSlot(const QUuid& shortcut) {
    const auto found = shortcuts_.find(shortcut);
    if (found == shortcuts_.end()) return;
    // The item leaves the bar at once, while the slot object lives on until control is back in the
    // event loop. Releasing it first keeps the erase below from deleting it immediately.
    found->second->remove();
    // It may be gone from inside its own click; delete it once that has returned.
    found->second.release()->deleteLater();
    shortcuts_.erase(found);
}

void PinnedShortcutItems::update(const std::vector<QuickLaunchItem>& items, QuickLaunchIcons& icons,
                                 QuickLaunchDisplayMode display) {
    display_ = display;
    // Only one icon source is followed at a time; a repeated update with the same source keeps its
    // connection instead of adding a second one.
    if (icons_ != &icons) {
        QObject::disconnect(iconUpdates_);
        icons_ = &icons;
        // Website icons arrive later: their pictures are swapped without measuring again.
        iconUpdates_ = QObject::connect(&icons, &QuickLaunchIcons::revisionChanged, &icons,
                                        [this](int) { redrawWebIcons(); }, Qt::QueuedConnection);
    }
    // The bubble may name a shortcut that this update renames, moves or removes.
    if (tooltip_) tooltip_->dismiss();

    std::set<QUuid> wanted;
    for (const QuickLaunchItem& item : items) wanted.insert(item.id);
    // The ids are gathered first because removeSlot() erases from shortcuts_, which would
    // invalidate the iterator of a loop running over it.
    std::vector<QUuid> unpinned;
    for (const auto& [id, slot] : shortcuts_) {
        if (!wanted.count(id)) unpinned.push_back(id);
    }
    for (const QUuid& id : unpinned) {
        removeSlot(id);
        spacing_.erase(id);
    }

    // The module items were rebuilt (a new quick-launch item): the pinned items are made
    // again so that they stand left of it, as they did beside the old one.
    MenuBarSlot* quickLaunch = menuBar_.slot(SettingsModule::quickLaunch);
    std::vector<QuickLaunchItem> previous = items_;
    // A different slot pointer is the sign of a rebuild. Clearing the previous list makes the
    // order count as changed below, so the new slots are also dealt out in list order.
    if (quickLaunch != besideQuickLaunch_ && !shortcuts_.empty()) {
        std::vector<QUuid> all;
        for (const auto& [id, slot] : shortcuts_) all.push_back(id);
        for (const QUuid& id : all) removeSlot(id);
        previous.clear();
    }
    besideQuickLaunch_ = quickLaunch;
    items_ = items;

    StatusBar& bar = menuBar_.bar();
    // Made from the last to the first, each just left of the item of the shortcut after
    // it (the quick-launch item after the last), so that they stand in list order right
    // beside the quick-launch item.
    const StatusItem* right = quickLaunch ? quickLaunch->statusItem() : nullptr;
    for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
        // Slots that already exist are kept where they stand and serve as the anchor for the next
        // one to their left; only a missing slot is created.
        auto& made = shortcuts_[item->id];
        if (!made) {
            made = std::make_unique<MenuBarSlot>(bar, menuBar_.shortcutAutosaveName(item->id),
                                                 StatusItemPlacement::justLeftOf(right));
        }
        right = made->statusItem();
    }

    std::vector<QUuid> before;
    for (const QuickLaunchItem& item : previous) before.push_back(item.id);
    std::vector<QUuid> after;
    for (const QuickLaunchItem& item : items_) after.push_back(item.id);
    // Say A and B stand at 100 and 130, and the list becomes B, A, C with C new at 160. The slots
    // are gathered as A, B, C, sorted by their left edges, and handed to B, A and C in turn. B
    // then shows at 100, A at 130 and C at 160, without any item moving in the bar.
    if (before != after) {
        // The items keep their places; the shortcuts are dealt out to them left to right.
        std::vector<QUuid> dealing;
        // Surviving shortcuts come first in their old order, then the new ones. This order stands
        // when the bar can give neither frames nor an item order.
        for (const QUuid& id : before) {
            if (wanted.count(id) && shortcuts_.count(id)) dealing.push_back(id);
        }
        for (const QUuid& id : after) {
            if (std::find(dealing.begin(), dealing.end(), id) == dealing.end()) dealing.push_back(id);
        }
        std::vector<std::unique_ptr<MenuBarSlot>> dealt;
        for (const QUuid& id : dealing) dealt.push_back(std::move(shortcuts_[id]));
        // The sort reads the frame of every slot, so a single slot without one rules this way out.
        // Comparing only some of them would also give no consistent order.
        const bool placed = std::all_of(dealt.begin(), dealt.end(), [](const auto& s) { return s->screenFrame().has_value(); });
        if (placed) {
            std::stable_sort(dealt.begin(), dealt.end(), [](const auto& a, const auto& b) {
                return a->screenFrame()->left() < b->screenFrame()->left();
            });
        } else if (bar.reportsGeometry()) {
            // Hidden items have no frames, but a bar with an order still knows where they stand.
            const QList<StatusItem*> leftToRight = bar.orderedItems();
            std::stable_sort(dealt.begin(), dealt.end(), [&leftToRight](const auto& a, const auto& b) {
                return leftToRight.indexOf(a->statusItem()) < leftToRight.indexOf(b->statusItem());
            });
        }
        // The slots have been moved out by now, leaving null entries that must go before the map
        // is filled again.
        shortcuts_.clear();
        for (size_t index = 0; index < items_.size() && index < dealt.size(); ++index) {
            // Named after the shortcut it now shows, so its place goes with that shortcut.
            dealt[index]->rename(menuBar_.shortcutAutosaveName(items_[index].id));
            shortcuts_[items_[index].id] = std::move(dealt[index]);
        }
    }

    for (const QuickLaunchItem& item : items_) {
        MenuBarSlot* target = slot(item.id);
        if (!target) continue;
        present(item, *target);
        if (StatusButton* button = target->button()) {
            button->setToolTip(QString());
            button->setAccessibilityHelp(tooltipText(item));
            button->setAccessibilityLabel(item.openingLabel());
        }
        // Bound on each update, because dealing may have given the slot another shortcut. The
        // handler keeps its own copy of the item, so it does not depend on items_, which the next
        // update replaces.
        target->activate = [this, item] {
            if (tooltip_) tooltip_->dismiss();
            launch(item);
        };
    }
    refresh();
}

StatusImage PinnedShortcutItems::picture(const QuickLaunchItem& item) {
    return ShortcutMenuArtwork::statusImage(item, display_, *icons_, menuBar_.bar().appearance());
}

// Draws the shortcut and reuses its measured spacing as long as the key matches. The key joins
// display mode, label, kind and address, so a change to one of these measures again, while a newly
// loaded icon does not. No frozen width is passed, unlike for the motto item.
void PinnedShortcutItems::present(const QuickLaunchItem& item, MenuBarSlot& slot) {
    if (!slot.button() || !icons_) return;
    const StatusImage image = picture(item);
    const QString key = caseName(display_) + QLatin1Char('\n') + shortcutMenuLabel(item) + QLatin1Char('\n') +
                        caseName(item.kind) + QLatin1Char('\n') + item.url;
    auto found = spacing_.find(item.id);
    if (found == spacing_.end() || found->second.key != key) {
        spacing_[item.id] = Measured{key, MenuBarSpacing::layoutOf(image)};
        found = spacing_.find(item.id);
    }
    const MenuBarSpacing::Layout& layout = found->second.layout;
    MenuBarSpacing::show(layout.image(image), layout.ink.width(), slot, std::nullopt);
}

void PinnedShortcutItems::redrawWebIcons() {
    if (!icons_) return;
    for (const QuickLaunchItem& item : items_) {
        if (item.kind != QuickLaunchKind::web) continue;
        MenuBarSlot* target = slot(item.id);
        StatusButton* button = target ? target->button() : nullptr;
        if (!button) continue;
        const StatusImage image = picture(item);
        const auto found = spacing_.find(item.id);
        // The stored layout is applied to the new picture and only the image is set, so the item
        // keeps its width when an icon arrives. A shortcut that was not measured yet gets the
        // plain picture.
        button->setImage(found == spacing_.end() ? image : found->second.layout.image(image));
    }
}

// Brings the pinned items in line with the quick-launch item; without that item they are all
// hidden. It can be called repeatedly, since slots that already match are passed over.
void PinnedShortcutItems::refresh() {
    const MenuBarSlot* quickLaunch = menuBar_.slot(SettingsModule::quickLaunch);
    const bool shown = quickLaunch && quickLaunch->isVisible();
    for (const auto& [id, slot] : shortcuts_) {
        StatusItem* item = slot->statusItem();
        if (!item || item->isVisible() == shown) continue;
        item->setVisible(shown);
        slot->visibilityChanged();
        // Reported as left on hiding, so that no hover state stays behind on an item the user can
        // no longer see.
        if (!shown) slot->nativeHoverChanged(false);
    }
    const bool tooltips = shown && !shortcuts_.empty();
    // tooltip() creates the monitor, so it is called only when tooltips are wanted or an existing
    // monitor has to be switched off.
    if (tooltips || tooltip_) tooltip().setEnabled(tooltips);
}

void PinnedShortcutItems::remove() {
    // The monitor is stopped before the items go, as its target lookup reads their frames.
    if (tooltip_) tooltip_->setEnabled(false);
    for (auto& [id, slot] : shortcuts_) slot->remove();
}

// Follows the module order and puts the pinned items, in list order, directly before the
// quick-launch item, with the app's item last. Hidden slots are left out, so the first entry is
// the one expected furthest left.
std::vector<MenuBarSlot*> PinnedShortcutItems::orderedSlots() const {
    std::vector<MenuBarSlot*> ordered;
    for (SettingsModule module : menuBar_.moduleOrder()) {
        MenuBarSlot* found = menuBar_.slot(module);
        if (module == SettingsModule::quickLaunch) {
            for (const QuickLaunchItem& item : items_) {
                MenuBarSlot* pinned = slot(item.id);
                if (pinned && pinned->isVisible()) ordered.push_back(pinned);
            }
        }
        if (found && found->isVisible()) ordered.push_back(found);
    }
    if (MenuBarSlot* app = menuBar_.app(); app && app->isVisible()) ordered.push_back(app);
    return ordered;
}

// Tells whether one more item fits between the leftmost visible item and the screen's left edge.
// With a 24 px button in a 28 px window the gap is 4, and a plain icon on a bar 24 thick needs 24
// more. A left edge at 30 on a screen starting at 0 leaves enough for the 28, while one at 27 does
// not.
bool PinnedShortcutItems::canAddShortcut() const {
    StatusBar& bar = menuBar_.bar();
    // The tray has no width to run out of (and reports no frames to measure it by).
    if (!bar.reportsGeometry()) return true;
    const std::vector<MenuBarSlot*> ordered = orderedSlots();
    std::optional<StatusItemWindow> leftmost;
    for (MenuBarSlot* candidate : ordered) {
        if (!candidate->screenFrame()) continue;
        const std::optional<StatusItemWindow> window = candidate->button()->window();
        if (!window) continue;
        if (!leftmost || window->frame.left() < leftmost->frame.left()) leftmost = window;
    }
    // With no placed item there is nothing to measure from, and the answer is no.
    if (!leftmost || !leftmost->screen) return false;
    // No camera housing on these screens: the limit is the screen's left edge.
    const double limit = leftmost->screen->frame.left();

    double itemWidth = bar.thickness();
    double gap = 0;
    if (!ordered.empty()) {
        if (const StatusButton* first = ordered.front()->button()) {
            itemWidth = first->bounds().width();
            if (const std::optional<StatusItemWindow> window = first->window()) {
                // The gap is what the window adds around its button; it is held at zero or more so
                // that a window narrower than the button does not reduce the need.
                gap = std::max(0.0, window->frame.width() - itemWidth);
            }
        }
    }
    // The display mode sets the width of the new item; modes other than these two take a square as
    // wide as the bar is thick.
    double needed = bar.thickness();
    if (display_ == QuickLaunchDisplayMode::iconWithText) needed = kIconWithTextWidth;
    if (display_ == QuickLaunchDisplayMode::cornerLabel) needed = kCornerLabelWidth;
    return leftmost->frame.left() - limit >= gap + needed;
}

// Adds the path or address on a second line when the name alone may not tell shortcuts apart. The
// count includes the item itself, so 1 means unique. A unique local "Notes", with 5 characters,
// gets just its label; two items called "Notes" both get the location, and so does a web page
// unless the mode is iconWithTooltip.
QString PinnedShortcutItems::tooltipText(const QuickLaunchItem& item) const {
    const auto sameName = std::count_if(items_.begin(), items_.end(),
                                        [&item](const QuickLaunchItem& other) { return other.name == item.name; });
    const bool unique = sameName <= 1;
    const bool saysEnough = display_ == QuickLaunchDisplayMode::iconWithTooltip ||
                            (item.kind != QuickLaunchKind::web && userCharacterCount(item.name) <= kShortName);
    if (unique && saysEnough) return item.openingLabel();
    return item.openingLabel() + QLatin1Char('\n') + location(item);
}

// Finds the first visible shortcut, in list order, whose hover region holds the y-up point. An
// item without a frame or with a rejected one is passed over, so the tooltip is not hung on a
// place where the item is not properly shown.
std::optional<ShortcutTooltipTarget> PinnedShortcutItems::tooltipTarget(QPointF point) const {
    StatusBar& bar = menuBar_.bar();
    for (const QuickLaunchItem& item : items_) {
        const MenuBarSlot* target = slot(item.id);
        if (!target || !target->isVisible()) continue;
        const std::optional<QRectF> frame = target->screenFrame();
        if (!frame) continue;
        const std::optional<StatusItemWindow> window = target->button()->window();
        std::optional<QRectF> screen;
        if (window && window->screen) screen = bar.coordinates().toYUp(window->screen->frame);
        const double height = target->menuBarHeight();
        if (StatusItemHoverRegion::rejectionReason(*frame, screen, height)) continue;
        if (!StatusItemHoverRegion::containsPointer(point, *frame, screen, height)) continue;
        // The text is built at the time of the query, so it follows the current display mode and
        // any names the items now share.
        return ShortcutTooltipTarget{item.id, tooltipText(item), *frame, item.kind, std::nullopt, false};
    }
    return std::nullopt;
}

}  // namespace quillon
