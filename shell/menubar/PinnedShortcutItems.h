#pragma once
// The quick-launch shortcuts pinned to the menu bar, one status item each, drawn in
// the chosen display mode (the icon, the icon with its name, or the icon with a
// name badge). They stand in list order just left of the quick-launch item (unless
// the user dragged one elsewhere), shown and hidden with it; a click opens the shortcut through `launch`, and resting the pointer on
// one shows its tooltip (the opening phrase, and the location where the name alone
// does not tell). `canAddShortcut()` tells the quick-launch panel whether one more
// item would still fit left of the app's items.
//
// Items are kept across updates by shortcut; when the pinned order changes the
// existing items keep their places and the shortcuts are dealt out to them from
// left to right, each item then renamed after the shortcut it shows, so that an
// unpinned shortcut's item, and the place the bar remembers under its name, go
// with it. The ink measurement of each picture is cached per shortcut and dropped
// with it. GUI thread only; frames are y-up.
#include <QMetaObject>
#include <QPointF>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "preferences/QuickLaunchDisplayMode.h"
#include "quick-launch/menubar/ShortcutTooltipTarget.h"
#include "quick-launch/model/QuickLaunchItem.h"
#include "shell/menubar/MenuBarSpacing.h"

namespace quillon {

class DiagnosticLog;
class MenuBarSlot;
class NativeMenuBar;
class QuickLaunchIcons;
class ShortcutTooltipMonitor;
class StyleSettings;
class TimerSource;

class PinnedShortcutItems {
public:
    // Room one more item needs, by display mode (the icon alone takes the bar's thickness).
    static constexpr double kIconWithTextWidth = 95;
    static constexpr double kCornerLabelWidth = 87;

    // `menuBar` and `timers` must outlive the items, as must `style` (the look the tooltip
    // follows; the shared one when null); `log` may be null.
    PinnedShortcutItems(NativeMenuBar& menuBar, TimerSource& timers, DiagnosticLog* log = nullptr,
                        StyleSettings* style = nullptr);
    // Removes every item.
    ~PinnedShortcutItems();
    PinnedShortcutItems(const PinnedShortcutItems&) = delete;
    PinnedShortcutItems& operator=(const PinnedShortcutItems&) = delete;

    // A pinned shortcut was clicked (the item as it was at the last update).
    std::function<void(const QuickLaunchItem&)> launch = [](const QuickLaunchItem&) {};

    // The pinned list, the icon cache and the display mode, after every change of any.
    void update(const std::vector<QuickLaunchItem>& items, QuickLaunchIcons& icons, QuickLaunchDisplayMode display);
    // Shows or hides the items with the quick-launch item; tooltips only while shown.
    void refresh();
    // Removes every item (termination); the tooltip goes too.
    void remove();

    // Whether one more item fits in the bar of the screen that holds the items.
    bool canAddShortcut() const;
    // The visible items left to right: the modules, the pinned items just before the
    // quick-launch item, then the app's item.
    std::vector<MenuBarSlot*> orderedSlots() const;

    // The shortcut under `point` (y-up), for the tooltip.
    std::optional<ShortcutTooltipTarget> tooltipTarget(QPointF point) const;
    // The tooltip and accessibility help of a pinned shortcut.
    QString tooltipText(const QuickLaunchItem& item) const;

    const std::vector<QuickLaunchItem>& items() const { return items_; }
    MenuBarSlot* slot(const QUuid& shortcut) const;
    bool hasMeasurement(const QUuid& shortcut) const { return spacing_.count(shortcut) > 0; }
    ShortcutTooltipMonitor& tooltip();

private:
    struct Measured {
        QString key;
        MenuBarSpacing::Layout layout;
    };

    void present(const QuickLaunchItem& item, MenuBarSlot& slot);
    StatusImage picture(const QuickLaunchItem& item);
    void redrawWebIcons();
    void removeSlot(const QUuid& shortcut);

    NativeMenuBar& menuBar_;
    TimerSource& timers_;
    DiagnosticLog* log_;
    StyleSettings* style_;
    std::map<QUuid, std::unique_ptr<MenuBarSlot>> shortcuts_;
    std::vector<QuickLaunchItem> items_;
    QuickLaunchDisplayMode display_ = QuickLaunchDisplayMode::iconWithText;
    QuickLaunchIcons* icons_ = nullptr;
    QMetaObject::Connection iconUpdates_;
    std::map<QUuid, Measured> spacing_;
    std::unique_ptr<ShortcutTooltipMonitor> tooltip_;
    // The quick-launch item the pinned items were made beside (a rebuild makes a new one).
    MenuBarSlot* besideQuickLaunch_ = nullptr;
};

}  // namespace quillon
