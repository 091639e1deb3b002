#pragma once
// What drives the quick-launch panel: it builds the panel's widgets once,
// rebuilds the grid from the quick-launch store whenever the store publishes,
// reports the content height, and holds the panel's activities (renaming a
// shortcut, the web-address editor, dragging a tile, the open menu) and its one
// toast (a store error, the menu-bar capacity notice, or undo after a removal).
// Every change of the shortcut document goes through the store; views only
// draw and forward intents to this controller.
//
// The panel's texts are Chinese only. Main thread only. Callbacks refer back to
// the controller without owning it and do nothing once it is gone.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "quick-launch/menubar/ShortcutTooltipTarget.h"
#include "quick-launch/model/QuickLaunchItem.h"
#include "quick-launch/panel/QuickLaunchLayout.h"
#include "ui-kit/toast/PanelToastLifetime.h"
#include "ui-kit/toast/PanelToastPresentation.h"
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "ui-kit/toast/PanelToastView.h"

class QWidget;

namespace quillon {

class DiagnosticLog;
class PreferencesStore;
class QuickLaunchCanvas;
class QuickLaunchIcons;
class QuickLaunchStore;
class QuickLaunchTile;
class ShortcutTooltipMonitor;
class StatusBar;

// The clock and timers of the panel's toasts, and whether their slides are reduced.
struct QuickLaunchPanelTiming {
    const Clock& clock = SystemClock::shared();
    TimerSource& timers = QtTimerSource::shared();
    PanelToastPresentation::ReduceMotion reduceMotion = PanelToastPresentation::following(ReducedMotion::system());
};

// Where the tiles' caption tooltips come from: the bar that gives the screens, the
// pointer, the pressed buttons and the menu tracking (none: no caption tooltips), and
// the event log each showing is recorded in (may be null).
struct QuickLaunchCaptionTooltips {
    StatusBar* bar = nullptr;
    DiagnosticLog* log = nullptr;
};

class QuickLaunchViewController final : public QObject {
    Q_OBJECT

public:
    // Where a dragged shortcut would land: the section (true = pinned) and the index in
    // it, counted without the dragged shortcut.
    struct DropTarget {
        bool upper = false;
        int index = 0;
        friend bool operator==(const DropTarget&, const DropTarget&) = default;
    };
    // Asks the user for an application, file or folder; `startFolder` may be empty.
    using ChooseTarget = std::function<std::optional<QUrl>(QuickLaunchKind kind, const QString& startFolder)>;

    // Command tags of the add and item menus.
    static constexpr int kTogglePin = 10;
    static constexpr int kChangeTarget = 11;
    static constexpr int kRemove = 12;

    using Timing = QuickLaunchPanelTiming;

    // `preferences` may be null; when given, its changes repaint the panel.
    QuickLaunchViewController(QuickLaunchStore& store, QuickLaunchIcons& icons, PreferencesStore* preferences,
                              Timing timing = {}, QuickLaunchCaptionTooltips captionTooltips = {},
                              QObject* parent = nullptr);
    ~QuickLaunchViewController() override;

    // Callbacks of whoever hosts the panel.
    std::function<void(double height)> onHeightChange;
    std::function<void()> openSettings;
    // Whether one more shortcut fits in the menu bar.
    std::function<bool()> canPin = [] { return true; };
    // Escape with nothing left to end: the panel window closes.
    std::function<void()> closePanel;
    std::function<void(const QString&)> validationAnnouncement;
    ChooseTarget chooseTarget;

    QWidget* view() const { return root_.data(); }
    QuickLaunchCanvas* panel() const { return panel_; }
    QScrollArea* scroll() const { return scroll_; }
    QuickLaunchStore& store() const { return store_; }
    QuickLaunchIcons& icons() const { return icons_; }

    // State read by the views.
    bool webEditing() const { return webEditing_; }
    const std::optional<QUuid>& editingID() const { return editingID_; }
    const std::optional<QUuid>& renamingID() const { return renamingID_; }
    const std::optional<QUuid>& dragID() const { return dragID_; }
    const std::optional<QPointF>& dragPoint() const { return dragPoint_; }
    const std::optional<QUuid>& capacityID() const { return capacityID_; }
    void clearCapacity() { capacityID_.reset(); }
    bool showsPinHint() const;

    // Widgets, for the views and for tests.
    QLineEdit* nameField() const { return nameField_; }
    QPlainTextEdit* urlField() const { return urlField_; }
    QLineEdit* websiteNameField() const { return websiteNameField_; }
    QLabel* validationLabel() const { return validationLabel_; }
    QuickLaunchActionButton* saveButton() const { return saveButton_; }
    PanelToastView* toast() const;
    QMenu* pendingMenu() const { return pendingMenu_; }
    std::vector<QuickLaunchTile*> tiles() const;
    QuickLaunchTile* tile(const QUuid& id) const;
    std::vector<QuickLaunchActionButton*> actionButtons() const;

    // Building and refresh.
    void refresh();

    // Dragging.
    QuickLaunchLayout layout() const;
    QuickLaunchLayout displayLayout() const;
    bool inDropArea(QPointF point) const;
    void beginDrag(const QuickLaunchItem& item, QPointF point, const QRectF& frame);
    void updateDrag(QPointF point);
    // `point` in the root view's coordinates.
    void autoscrollDrag(QPointF point);
    void endDrag();
    DropTarget dropTarget(QPointF point, const QUuid& id) const;
    std::vector<QuickLaunchItem> dragItems(bool upper) const;
    std::optional<QRectF> dragPreviewFrame() const;
    void move(const QUuid& id, bool upper, std::optional<int> index);

    // Focus, menus and launching.
    void focusForPresentation();
    void advanceFocus(bool backward);
    std::vector<QWidget*> focusCycle() const;
    void showMore(const QuickLaunchItem& item, QWidget* from);
    void performMenu(int tag, std::optional<QUuid> id);
    void launch(const QuickLaunchItem& item);
    // A launch from the panel was handed to the desktop and has not answered yet (a
    // program is watched for a moment before it counts as started). The program may take
    // the keyboard meanwhile, and the panel closes for it.
    bool launchPending() const { return launchPending_; }
    // The store's answer to the pending launch came: opened or not.
    void launchAnswered() { launchPending_ = false; }
    // The caption tooltips: the monitor (made on first use; null without a bar), switched
    // on while the panel is on screen and nothing is edited or dragged, and the tooltip
    // of the caption under a point (y-up screen coordinates) that cannot tell its
    // shortcut on its own.
    ShortcutTooltipMonitor* captionTooltip();
    std::optional<ShortcutTooltipTarget> captionTooltipTarget(QPointF point) const;

    // Editing.
    void showAdd();
    void beginWeb(const std::optional<QuickLaunchItem>& item);
    void saveWeb();
    void choose(QuickLaunchKind kind, const std::optional<QuickLaunchItem>& replacing);
    void beginRename(const QuickLaunchItem& item);
    bool commitRename();
    void cancel();
    std::optional<QString> validationError() const;
    bool hasWebAddressInput() const;
    void updateValidation(bool announce);

    // Toasts and recovery.
    std::optional<QString> errorToastMessage() const;
    void synchronizeErrorToast();
    void clearToast();
    void showUndo(const QString& name);
    void dismissError();
    void recover();
    void pauseToast(PanelToastView* toast, std::optional<bool> hovered, std::optional<bool> focused);
    const PanelToastLifetime& toastLifetime() const { return toastLifetime_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadView();
    void startToastLifetime(PanelToastView* toast, std::function<void()> expire);
    void replaceToast(PanelToastView* toast);
    void removeToast();
    void textChanged(QObject* field);
    void scheduleRenameCheck();
    void deferred(std::function<void(QuickLaunchViewController&)> work);
    void reportHeight();
    void syncCaptionTooltip(bool shown);
    QString startFolder(QuickLaunchKind kind, const std::optional<QuickLaunchItem>& replacing) const;

    QuickLaunchStore& store_;
    QuickLaunchIcons& icons_;
    QPointer<PreferencesStore> preferences_;
    const Clock& clock_;
    TimerSource& timers_;
    QuickLaunchCaptionTooltips captionTooltips_;
    std::unique_ptr<ShortcutTooltipMonitor> captionTooltip_;

    QPointer<QWidget> root_;
    QPointer<QScrollArea> scroll_;
    QPointer<QuickLaunchCanvas> panel_;

    std::optional<QuickLaunchLayout> dragBaseLayout_;
    std::optional<QuickLaunchLayout> dragExpandedLayout_;
    QPointF dragOffset_{45, 28};
    double lastDragScrollTime_ = 0;
    std::optional<QUuid> dragID_;
    std::optional<QPointF> dragPoint_;

    std::optional<QUuid> capacityID_;
    bool validationAttempted_ = false;
    bool webEditing_ = false;
    bool launchPending_ = false;
    std::optional<QUuid> renamingID_;
    QPointer<QLineEdit> nameField_;
    bool endingRename_ = false;
    std::optional<QString> errorToastKey_;
    std::optional<QUuid> editingID_;
    QPointer<QPlainTextEdit> urlField_;
    QPointer<QLineEdit> websiteNameField_;
    QPointer<QLabel> validationLabel_;
    QPointer<QuickLaunchActionButton> saveButton_;

    PanelToastPresentation toastPresentation_;
    PanelToastLifetime toastLifetime_;
    bool toastHovered_ = false;
    bool toastFocused_ = false;
    QPointer<PanelToastView> toast_;
    std::optional<QUuid> menuID_;
    QPointer<QMenu> pendingMenu_;
    // The text field with an input-method composition in progress, if any.
    QObject* composing_ = nullptr;
};

}  // namespace quillon
