/*
 * Runs one drag at a time, of a card or of a subtask, through three stages: dragging, landing and
 * cleared. Gesture updates store the translation and work out the drop index from the latest
 * frames; new frames and store changes refresh that index. Release fixes the outcome in a settle
 * plan, starts the landing timer and shuts out further updates. When the timer fires, a committed
 * move goes to the store and cancelDrag resets the state. Landed and abandoned drags both go
 * through cancelDrag, which gives back the cursor and tells the host.
 */
#include "todo-panel/drag/controller/TodoDragController.h"

#include "core/store/AppStore.h"
#include "todo-panel/drag/controller/TodoDragHost.h"
#include "todo-panel/drag/controller/TodoDragListPort.h"
#include "todo-panel/drag/controller/TodoSortCursor.h"
#include "todo-panel/drag/model/TodoAutoScroll.h"
#include "todo-panel/drag/model/TodoDragTiming.h"

namespace quillon {

TodoDragController::TodoDragController(AppStore& store, TodoDragHost& host, TimerSource& timers,
                                       TodoSortCursor& cursor, QObject* parent)
    : QObject(parent),
      store_(store),
      host_(host),
      cursor_(cursor),
      landingTimer_(timers.makeTimer()),
      scrollTimer_(timers.makeTimer()) {
    landingTimer_->setCallback([this] { landingDue(); });
    scrollTimer_->setCallback([this] { scrollDuringDrag(); });
    connect(&store_, &AppStore::snapshotChanged, this, [this] { storeChanged(); });
}

TodoDragController::~TodoDragController() {
    // Never leave the closed hand behind.
    if (state_.sortCursorPushed) cursor_.pop();
}

TodoDragScene TodoDragController::scene() const { return TodoDragScene(state_, store_.snapshot(), geometry_.frames); }

double TodoDragController::displacedOffset(const TodoDragAnchor& anchor) const {
    // Rows rest at 0 outside a drag, and the viewport itself never shifts.
    if (!state_.inProgress() || anchor.kind == TodoDragAnchor::Kind::viewport) return 0;
    return scene().displacedOffset(anchor.kind == TodoDragAnchor::Kind::row ? anchor.id : anchor.childID);
}

QHash<QUuid, double> TodoDragController::displacedOffsets() const {
    if (!state_.inProgress()) return {};
    return scene().displacedOffsets();
}

bool TodoDragController::hidesRow(const TodoDragAnchor& anchor) const {
    if (state_.childDrag) {
        // The row is hidden only while a preview frame exists; otherwise it would vanish with no
        // floating copy to stand in for it.
        return anchor == TodoDragAnchor::child(state_.childDrag->parentID, state_.childDrag->child.id) &&
               scene().previewFrame().has_value();
    }
    if (state_.drag) return anchor == TodoDragAnchor::row(state_.drag->item.id) && scene().previewFrame().has_value();
    return false;
}

void TodoDragController::setSorting(bool sorting) {
    if (sorting_ == sorting) return;
    const bool observed = observesGeometry();
    sorting_ = sorting;
    if (observed && !observesGeometry()) cancelDrag();
    notify();
}

void TodoDragController::setFrames(const TodoDragFrames& frames) {
    // The list reports after many events that change nothing, and this check keeps those from
    // causing redraws.
    if (geometry_.frames == frames) return;
    geometry_.frames = frames;
    // During a landing the drop index stays as the settle plan set it, even if rows report new
    // frames.
    if (!state_.dragIsSettling) {
        if (state_.childDrag) {
            updateChildDropTarget();
        } else if (state_.drag) {
            updateDropTarget();
        }
    }
    // Outside sort mode and drags the frames are stored quietly, ready for the next drag to start
    // from.
    if (observesGeometry()) notify();
}

// --- The gestures ------------------------------------------------------------------

bool TodoDragController::beginDrag(const QUuid& itemID, const std::optional<QUuid>& subtaskID) {
    // The host is asked first, so a refusal leaves the cursor, the timer and the drag state
    // untouched.
    if (!host_.dragBegan(itemID, subtaskID)) return false;
    // The flag records that a cursor was pushed, so the push is matched by one pop, in cancelDrag
    // or in the destructor. A drag begun while the app is inactive pushes none and later pops
    // none.
    if (host_.isApplicationActive() && !state_.sortCursorPushed) {
        cursor_.push();
        state_.sortCursorPushed = true;
    }
    scrollTimer_->start(TodoAutoScroll::kInterval, true);
    return true;
}

void TodoDragController::updateDrag(const TodoItem& item, double translationY, double pointerY) {
    // Changes are ignored while an editor is open, after Escape, during a landing or while a
    // subtask is being dragged, so the two kinds of drag never overlap.
    if (host_.isEditing() || host_.dragCancelled() || state_.dragIsSettling || state_.childDrag) return;
    if (store_.snapshot().displayedID() == item.id) return;
    if (!state_.drag) {
        const auto row = geometry_.frames.constFind(TodoDragAnchor::row(item.id));
        if (row == geometry_.frames.cend() || !geometry_.frames.contains(TodoDragAnchor::viewport())) return;
        // Copied before beginDrag, because the host's reaction may bring new frames that replace
        // the hash the iterator points into.
        const QRectF originalFrame = row.value();
        if (!beginDrag(item.id, std::nullopt)) return;
        state_.drag = TodoVerticalDrag{item, originalFrame, 0, pointerY};
    }
    // Changes from another card's gesture cannot take over the running drag.
    if (state_.drag->item.id != item.id) return;
    state_.drag->translationY = translationY;
    state_.drag->pointerY = pointerY;
    updateDropTarget();
    notify();
}

void TodoDragController::updateChildDrag(const TodoSubitem& child, const TodoItem& parent, double translationY,
                                         double pointerY) {
    if (host_.isEditing() || host_.dragCancelled() || state_.dragIsSettling || state_.drag) return;
    if (!state_.childDrag) {
        const auto row = geometry_.frames.constFind(TodoDragAnchor::child(parent.id, child.id));
        if (row == geometry_.frames.cend() || !geometry_.frames.contains(TodoDragAnchor::viewport())) return;
        const QRectF originalFrame = row.value();
        if (!beginDrag(parent.id, child.id)) return;
        state_.childDrag = TodoSubtaskVerticalDrag{parent.id, child, originalFrame, 0, pointerY};
    }
    // Both ids must match, since the drag belongs to one subtask within one to-do.
    if (state_.childDrag->parentID != parent.id || state_.childDrag->child.id != child.id) return;
    state_.childDrag->translationY = translationY;
    state_.childDrag->pointerY = pointerY;
    updateChildDropTarget();
    notify();
}

void TodoDragController::updateDropTarget() {
    if (state_.dragIsSettling || !state_.drag) return;
    const std::optional<TodoReorderLayout> layout = scene().reorderLayout();
    // Without a layout the last drop index stands.
    if (!layout) return;
    // The card's own top, not held inside the list: far above the list means the first slot.
    const double originY = state_.drag->originalFrame.top() + state_.drag->translationY;
    // A card that began at 120 and was pulled up by 300 is looked up at -180.
    state_.parentDropIndex = layout->targetIndex(state_.drag->item.id, originY);
}

void TodoDragController::updateChildDropTarget() {
    if (state_.dragIsSettling || !state_.childDrag) return;
    const TodoDragScene current = scene();
    const TodoItem* parent = current.draggedParent();
    // If the scene has no parent for the dragged subtask, the last index stays.
    if (!parent) return;
    const std::optional<TodoReorderLayout> layout = current.reorderLayout();
    const std::optional<QRectF> preview = state_.childDrag->previewFrame(*parent, geometry_.frames);
    if (!layout || !preview) return;
    // The copy's top held inside the sibling band: beyond it the first or last slot stays.
    state_.childDropIndex = layout->targetIndex(state_.childDrag->child.id, preview->top());
}

void TodoDragController::finishDrag(double) {
    if (state_.dragIsSettling) return;
    if (state_.childDrag) {
        updateChildDropTarget();
    } else {
        updateDropTarget();
    }
    // After Escape, or with an editor open, the release still settles the drag, but the copy
    // glides home and nothing is saved.
    settleDrag(!host_.dragCancelled() && !host_.isEditing());
}

void TodoDragController::gestureEnded() { host_.gestureEnded(); }

// --- Ending a drag --------------------------------------------------------------------

void TodoDragController::settleDrag(bool commit) {
    if (state_.dragIsSettling) return;
    // With no plan there is nothing to glide, so the drag is cleared at once.
    const std::optional<TodoDragSettlePlan> plan = TodoDragSettlePlan::make(scene(), state_, commit);
    if (!plan) {
        cancelDrag();
        return;
    }
    // The token ties the timer's landing to this state; landingDue does nothing when the two no
    // longer match.
    const QUuid token = QUuid::createUuid();
    const bool reduceMotion = host_.reduceMotion();
    state_.landingToken = token;
    state_.dragIsSettling = true;
    // The plan's index replaces the live one, so the gap the rows leave agrees with the landing
    // frame.
    if (plan->parentID) {
        state_.childDropIndex = plan->finalIndex;
    } else {
        state_.parentDropIndex = plan->finalIndex;
    }
    // The views glide the copy from where it was let go; the state holds where it lands.
    state_.landingFrame = plan->landingFrame;
    state_.dragFeedbackOpacity = 0;
    pendingLanding_ = PendingLanding{token, *plan};
    // Scrolling stops first, since a tick during the glide would move the list away from the fixed
    // landing frame.
    scrollTimer_->stop();
    landingTimer_->start(todoDragTiming::landing(reduceMotion), false);

    host_.dragSettling();
    // The start frame travels with the signal because the state already holds the landing frame.
    emit landingStarted(plan->startFrame, plan->landingFrame, reduceMotion);
    notify();
}

void TodoDragController::landingDue() {
    if (!pendingLanding_ || state_.landingToken != pendingLanding_->token) return;
    // Copied out because the pending landing is reset before the move, and cancelDrag resets it
    // again.
    const TodoDragSettlePlan plan = pendingLanding_->plan;
    pendingLanding_.reset();

    // The new order and the cleared drag arrive together, without animation.
    changesAnimate_ = false;
    // The store may signal a new snapshot from inside the move. The drag is still settling then,
    // so storeChanged redraws without working out a new index.
    if (plan.commit) {
        if (plan.parentID) {
            store_.moveSubtask(plan.draggedID, *plan.parentID, plan.storeDestination);
        } else {
            store_.moveInPopover(plan.draggedID, plan.storeDestination);
        }
    }
    // A refused move has published its error text; the drag ends all the same.
    cancelDrag();
    // Restored only after cancelDrag has sent its change, so listeners to that signal still read
    // false.
    changesAnimate_ = true;
}

void TodoDragController::cancelDrag() {
    landingTimer_->stop();
    scrollTimer_->stop();
    pendingLanding_.reset();
    // What the old state says about the cursor and the drag is read before clearing, as both are
    // needed afterwards.
    const bool pushed = state_.sortCursorPushed;
    const TodoDragState cleared;
    const bool wasActive = state_.inProgress() || state_.dragIsSettling;
    // A second call, or one without a drag, stops here: no cursor pop, no word to the host and no
    // signal.
    if (state_ == cleared) return;
    state_ = cleared;
    if (pushed) cursor_.pop();
    // Called after the reset, so a host that looks at the controller from dragEnded finds no drag.
    if (wasActive) host_.dragEnded();
    notify();
}

// --- Scrolling -------------------------------------------------------------------------

void TodoDragController::scrollDuringDrag() {
    const std::optional<TodoScrollRequest> request =
        TodoAutoScroll::step(state_, store_.snapshot(), geometry_.frames);
    // The list reports its frames after scrolling, which comes back through setFrames and updates
    // the drop slot even while the pointer is still.
    if (request && list_) list_->scrollToRow(*request);
}

void TodoDragController::storeChanged() {
    // Outside a drag the store's changes do not concern the controller. During a landing the
    // update calls below return at once and only the redraw remains.
    if (!state_.inProgress()) return;
    if (state_.childDrag) {
        updateChildDropTarget();
    } else {
        updateDropTarget();
    }
    notify();
}

void TodoDragController::notify() { emit changed(); }

}  // namespace quillon
