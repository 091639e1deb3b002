#pragma once
// Runs drag-to-reorder in the to-do panel: starts a drag of a to-do card or subtask
// row from the gesture's changes, keeps its drop slot current as the pointer moves
// and as rows report new frames, scrolls the list while the card is held near an
// edge, and ends the drag: on release the floating copy glides into its slot and
// only then is the move handed to the to-do store; Escape and interruptions glide it
// home without saving; leaving the app and the like clear everything at once.
//
// Views read `state()` and `scene()` and redraw on `changed`; nothing here draws.
// Main thread only. The landing delay and the 0.1 s drag-scroll ticks come from the
// injected timer source (the application delegate's, or FakeTime in tests).
#include <QObject>
#include <QRectF>
#include <QUuid>
#include <memory>
#include <optional>

#include "core/todo/TodoItem.h"
#include "core/todo/TodoSubitem.h"
#include "platform/foundation/Timer.h"
#include "todo-panel/drag/model/TodoDragGeometry.h"
#include "todo-panel/drag/model/TodoDragScene.h"
#include "todo-panel/drag/model/TodoDragSettlePlan.h"
#include "todo-panel/drag/model/TodoDragState.h"

namespace quillon {

class AppStore;
class TodoDragHost;
class TodoDragListPort;
class TodoSortCursor;

class TodoDragController final : public QObject {
    Q_OBJECT

public:
    // None of the references is owned; all must outlive the controller.
    TodoDragController(AppStore& store, TodoDragHost& host, TimerSource& timers, TodoSortCursor& cursor,
                       QObject* parent = nullptr);
    ~TodoDragController() override;

    // The list being reordered (not owned; may be null until the list exists).
    void setList(TodoDragListPort* list) { list_ = list; }

    const TodoDragState& state() const { return state_; }
    // The drag's geometry over the store's snapshot and the current frames; valid
    // until the next change of either.
    TodoDragScene scene() const;
    const TodoDragFrames& frames() const { return geometry_.frames; }

    // Whether the latest change should be animated (false while a landed move is
    // saved and the drag cleared, which happens in one step without animation).
    bool changesAnimate() const { return changesAnimate_; }
    // Shift and visibility of a listed row while a drag runs.
    double displacedOffset(const TodoDragAnchor& anchor) const;
    // The shifts of every row that moves aside, by to-do or subtask id.
    QHash<QUuid, double> displacedOffsets() const;
    bool hidesRow(const TodoDragAnchor& anchor) const;

    // The panel's sort mode: while it is on, or a drag runs, frame changes redraw.
    void setSorting(bool sorting);
    bool observesGeometry() const { return sorting_ || state_.inProgress(); }

    // The list's frames after a layout pass or a scroll.
    void setFrames(const TodoDragFrames& frames);

    // --- The gestures ---------------------------------------------------------------
    void updateDrag(const TodoItem& item, double translationY, double pointerY);
    void updateChildDrag(const TodoSubitem& child, const TodoItem& parent, double translationY, double pointerY);
    // The pointer was released (its position is not needed: the slot follows the card).
    void finishDrag(double pointerY);
    // The gesture is over, by release or interruption.
    void gestureEnded();

    void updateDropTarget();
    void updateChildDropTarget();

    // --- Ending a drag ---------------------------------------------------------------
    // Glides the card into the drop slot (`commit`) or back home, then saves the move
    // (`commit` only) and clears the drag. Ignored while a landing runs.
    void settleDrag(bool commit);
    // Clears every piece of drag state at once, saving nothing; voids a pending landing.
    void cancelDrag();

    // One step of scrolling near the list's edges (run on every drag-scroll tick).
    void scrollDuringDrag();

signals:
    void changed();
    // The floating copy starts gliding from `from` to `to` (under reduced motion it
    // jumps and only the feedback fades).
    void landingStarted(const QRectF& from, const QRectF& to, bool reduceMotion);

private:
    struct PendingLanding {
        QUuid token;
        TodoDragSettlePlan plan;
    };

    bool beginDrag(const QUuid& itemID, const std::optional<QUuid>& subtaskID);
    void landingDue();
    void storeChanged();
    void notify();

    AppStore& store_;
    TodoDragHost& host_;
    TodoSortCursor& cursor_;
    TodoDragListPort* list_ = nullptr;

    TodoDragState state_;
    TodoDragGeometry geometry_;
    bool sorting_ = false;
    bool changesAnimate_ = true;
    std::optional<PendingLanding> pendingLanding_;
    std::unique_ptr<Timer> landingTimer_;
    std::unique_ptr<Timer> scrollTimer_;
};

}  // namespace quillon
