#pragma once
// What drives the motto panel: the panel's own state (the open deletion confirmation,
// the running row drag, the click that opened an inline edit, the last reported
// height, the one editor session) and the rules that act on it: which page shows,
// height reporting to the panel window, Escape, opening an edit, the confirmation and
// the drag between the two regions. The widgets only draw this state and the store's,
// and forward what the user does to here or to the store.
#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

#include "mottos/drag/MottoDrag.h"
#include "mottos/model/MottoItem.h"
#include "platform/foundation/Clock.h"
#include "ui-kit/text/CompositionEditorSession.h"

namespace quillon {

class MenuBarPanelSizing;
class MottoStore;
class ReducedMotion;

// What the application delegate gives the motto panel.
struct MottoPanelLinks {
    std::function<void()> openSettings;  // the settings window on its motto page
    std::function<void()> closePopover;  // closes the motto panel
    // Asks for the panel's size again (the argument is the clamped height); used only
    // while `onContentResize` is absent.
    std::function<void(double)> onHeightChange;
    // Asks the panel to follow a content change to the clamped height, with the reduced-motion flag.
    std::function<void(double, bool)> onContentResize;
    // A row drag started: the panel must keep its frame until it closes.
    std::function<void()> onDragBegan;
};

enum class MottoPanelPage { empty, focusedComposer, list };

class MottoPanelController final : public QObject {
    Q_OBJECT

public:
    static constexpr double kWidth = 404;
    static constexpr double kHeaderHeight = 62;
    static constexpr double kFirstUseHeight = 352;
    static constexpr double kMinimumHeight = 260;

    MottoPanelController(MottoStore& store, MenuBarPanelSizing& sizing, MottoPanelLinks links,
                         QObject* parent = nullptr);

    MottoStore& store() const { return store_; }
    MenuBarPanelSizing& sizing() const { return sizing_; }
    const MottoPanelLinks& links() const { return links_; }
    CompositionEditorSession& editorSession() { return editorSession_; }

    MottoPanelPage page() const;
    // The time the archive page groups by (the system clock unless replaced).
    Date now() const { return clock_->now(); }
    void setClock(const Clock& clock) { clock_ = &clock; }

    // --- Height -----------------------------------------------------------
    // The list page's content height (0 while nothing is laid out).
    void contentHeightChanged(double height);
    void reportHeight(double height);
    double reportedHeight() const { return reportedHeight_; }
    // Follows the desktop's reduced-motion setting (may be null: never reduced).
    void followReducedMotion(ReducedMotion* motion);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduced);
    void appear();
    void disappear();

    // --- Escape -----------------------------------------------------------
    // Ends the innermost activity: the drag, the confirmation, the draft, the archive
    // page; with none left, closes the panel.
    void escape();

    // --- Editing ----------------------------------------------------------
    // Opens the inline editor of `item` with the caret near `click` (text coordinates);
    // nothing while a draft is open or a row is dragged.
    void beginEditing(const MottoItem& item, std::optional<QPointF> click = std::nullopt);
    const std::optional<QPointF>& draftClickLocation() const { return draftClickLocation_; }

    // --- Deletion confirmation --------------------------------------------
    const std::optional<MottoItem>& deleting() const { return deleting_; }
    void askToDelete(const MottoItem& item);
    void cancelDelete();
    void confirmDelete();

    // --- Drag -------------------------------------------------------------
    const std::optional<MottoVerticalDrag>& drag() const { return drag_; }
    const std::optional<QString>& dropTarget() const { return dropTarget_; }
    bool dragCancelled() const { return dragCancelled_; }
    const MottoDragFrames& dragFrames() const { return dragFrames_; }
    // The measured frames changed; while a drag runs the drop target follows them.
    void setDragFrames(const MottoDragFrames& frames);
    // Where the frames are measured when a drag is about to start: the list page shown now.
    // A page that goes away clears only its own source, not that of its successor.
    void setFrameSource(const QObject* owner, std::function<MottoDragFrames()> source);
    void clearFrameSource(const QObject* owner);
    // A gesture on `item`'s row moved: translation since it began and the pointer's y.
    void updateDrag(const MottoItem& item, double translationY, double pointerY);
    void updateDropTarget(double pointerY);
    // The gesture ended at `pointerY`: drops the motto at the destination.
    void finishDrag(double pointerY);
    // The gesture is over however it ended: clears the drag and the Escape mark.
    void gestureEnded();
    // The application resigned active.
    void resignActive();

signals:
    void deletingChanged();
    void dragChanged();
    void dropTargetChanged();
    void draftClickLocationChanged();

private:
    void clearDrag();
    void setDropTarget(const std::optional<QString>& key);
    bool showsFirstUsePage() const;

    MottoStore& store_;
    MenuBarPanelSizing& sizing_;
    MottoPanelLinks links_;
    CompositionEditorSession editorSession_;

    std::optional<MottoItem> deleting_;
    std::optional<MottoVerticalDrag> drag_;
    std::optional<QString> dropTarget_;
    bool dragCancelled_ = false;
    MottoDragFrames dragFrames_;
    std::function<MottoDragFrames()> frameSource_;
    const QObject* frameSourceOwner_ = nullptr;
    double reportedHeight_ = 0;
    std::optional<QPointF> draftClickLocation_;
    bool reduceMotion_ = false;
    bool firstUseShown_ = false;
    const Clock* clock_ = &SystemClock::shared();
};

}  // namespace quillon
