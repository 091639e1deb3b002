/*
 * Derives what is drawn during a drag from the three references the scene holds. The dragged id,
 * the drop slot and the reorder layout say what moves, where to and among which rows; the
 * destination frame and the other rows' shifts are read off that layout. The floating copy takes
 * its frame from the drag itself until a landing frame replaces it. Without a drag, a slot or a
 * full layout the answers are nullopt or a zero shift.
 */
#include "todo-panel/drag/model/TodoDragScene.h"

#include <algorithm>

namespace quillon {

namespace {

// The card inside a row frame: rows carry margins around their card, and subtask
// rows sit indented under their to-do's title.
constexpr double kCardInsetTop = 2.5;
// Taken off the height as a whole, which leaves 2.5 above the card and 2.5 below it.
constexpr double kCardInsetVertical = 5;
constexpr double kTaskLeading = 16, kTaskTrailing = 16;
constexpr double kSubtaskLeading = 51, kSubtaskTrailing = 20;

}  // namespace

// The result points into the snapshot's own list, so it must not be kept beyond a change to that
// snapshot.
const TodoItem* TodoDragScene::draggedParent() const {
    if (!state_.childDrag) return nullptr;
    const qsizetype index = snapshot_.activeIndex(state_.childDrag->parentID);
    return index < 0 ? nullptr : &snapshot_.active[index];
}

std::optional<QUuid> TodoDragScene::draggedID() const {
    if (state_.childDrag) return state_.childDrag->child.id;
    if (state_.drag) return state_.drag->item.id;
    return std::nullopt;
}

// Every row's id is listed but only reported frames are added, so make() refuses the layout when
// even one is missing. Stacking around a gap would put all later rows too high.
std::optional<TodoReorderLayout> TodoDragScene::reorderLayout() const {
    QList<QUuid> ids;
    QHash<QUuid, QRectF> frames;
    if (const TodoItem* parent = draggedParent()) {
        for (const TodoSubitem& subtask : parent->subtasks) {
            ids.append(subtask.id);
            const auto found = frames_.constFind(TodoDragAnchor::child(parent->id, subtask.id));
            if (found != frames_.cend()) frames.insert(subtask.id, found.value());
        }
    } else if (state_.drag) {
        for (const TodoItem& item : snapshot_.reorderableItems()) {
            ids.append(item.id);
            const auto found = frames_.constFind(TodoDragAnchor::row(item.id));
            if (found != frames_.cend()) frames.insert(item.id, found.value());
        }
    } else {
        // No drag, or a subtask drag whose to-do has gone.
        return std::nullopt;
    }
    return TodoReorderLayout::make(std::move(ids), std::move(frames));
}

std::optional<QRectF> TodoDragScene::destinationFrame() const {
    const std::optional<QUuid> dragged = draggedID();
    const std::optional<qsizetype> slot = state_.dropSlot();
    if (!dragged || !slot) return std::nullopt;
    const std::optional<TodoReorderLayout> layout = reorderLayout();
    if (!layout) return std::nullopt;
    // Passing the held row as both arguments asks for its own place in the provisional order. With
    // heights 40, 60 and 50 stacked from 10, the first row at slot 2 gets the top 10 + 60 + 50 =
    // 120.
    return layout->frame(*dragged, *dragged, *slot);
}

std::optional<QRectF> TodoDragScene::previewFrame() const {
    // Comes first so that the landing frame, once set, decides the result whatever the pointer's
    // translation is.
    if (state_.landingFrame) return state_.landingFrame;
    if (state_.childDrag) {
        const TodoItem* parent = draggedParent();
        if (!parent) return std::nullopt;
        return state_.childDrag->previewFrame(*parent, frames_);
    }
    if (!state_.drag) return std::nullopt;
    const std::optional<QRectF> viewport = viewportFrame();
    if (!viewport) return std::nullopt;
    const QRectF& original = state_.drag->originalFrame;
    // Cutting a tall row to the viewport's height keeps the two limits below from contradicting
    // each other.
    const double height = std::min(original.height(), viewport->height());
    // The copy stays wholly inside the viewport vertically: between 100 and 400, a 60-point row
    // keeps its top within 100 to 340, however far the pointer goes.
    double y = std::max(original.top() + state_.drag->translationY, viewport->top());
    y = std::min(y, viewport->bottom() - height);
    return QRectF(original.left(), y, original.width(), height);
}

double TodoDragScene::displacedOffset(const QUuid& id) const {
    const std::optional<QUuid> dragged = draggedID();
    const std::optional<qsizetype> slot = state_.dropSlot();
    if (!dragged || !slot || id == *dragged) return 0;
    const std::optional<TodoReorderLayout> layout = reorderLayout();
    if (!layout) return 0;
    // Rows the layout has no frame for (the menu-bar to-do's card during a to-do
    // drag, another to-do's subtasks) stay where they are.
    const std::optional<QRectF> resting = layout->restingFrame(id);
    if (!resting) return 0;
    const std::optional<QRectF> placed = layout->frame(id, *dragged, *slot);
    if (!placed) return 0;
    // Negative means up. For A, B and C with heights 40, 60 and 50 stacked from 0, holding A at
    // slot 2 gives the order B, C, A: B goes from 40 to 0 and C from 100 to 60, a shift of -40
    // each.
    return placed->top() - resting->top();
}

QHash<QUuid, double> TodoDragScene::displacedOffsets() const {
    QHash<QUuid, double> offsets;
    const std::optional<QUuid> dragged = draggedID();
    const std::optional<qsizetype> slot = state_.dropSlot();
    if (!dragged || !slot) return offsets;
    const std::optional<TodoReorderLayout> layout = reorderLayout();
    // Past this check the layout has at least one id and a frame for each, because make() refuses
    // anything else; the unchecked first() and dereference below rely on it.
    if (!layout) return offsets;
    // The provisional order stacked from the first row's top, as TodoReorderLayout::frame does.
    double y = layout->restingFrame(layout->ids().first())->top();
    for (const QUuid& id : layout->order(*dragged, *slot)) {
        const std::optional<QRectF> resting = layout->restingFrame(id);
        if (!resting) continue;
        // The held row gets no entry, but its height is still added to y, which opens the gap at
        // the slot. Unmoved rows are left out too, so an absent id means a shift of zero.
        if (id != *dragged && y != resting->top()) offsets.insert(id, y - resting->top());
        y += resting->height();
    }
    return offsets;
}

QRectF TodoDragScene::cardFrame(const QRectF& rowFrame, bool subtaskDrag) {
    const double leading = subtaskDrag ? kSubtaskLeading : kTaskLeading;
    const double trailing = subtaskDrag ? kSubtaskTrailing : kTaskTrailing;
    const double height = std::max(0.0, rowFrame.height() - kCardInsetVertical);
    // A row 300 wide and 45 high gives a to-do card 268 wide and 40 high, starting 16 in; as a
    // subtask row it gives a card 229 wide, starting 51 in.
    return QRectF(rowFrame.left() + leading, rowFrame.top() + kCardInsetTop, rowFrame.width() - leading - trailing,
                  height);
}

std::optional<QRectF> TodoDragScene::siblingBand() const {
    const TodoItem* parent = draggedParent();
    if (!parent) return std::nullopt;
    return TodoSubtaskVerticalDrag::bounds(*parent, frames_);
}

bool TodoDragScene::childAtBoundary() const {
    if (state_.dragIsSettling || !state_.childDrag) return false;
    const std::optional<QRectF> band = siblingBand();
    if (!band) return false;
    const double pointer = state_.childDrag->pointerY;
    // Strict on both sides: a pointer exactly on the band's edge still counts as inside.
    return pointer < band->top() || pointer > band->bottom();
}

std::optional<QRectF> TodoDragScene::viewportFrame() const {
    const auto found = frames_.constFind(TodoDragAnchor::viewport());
    if (found == frames_.cend()) return std::nullopt;
    return found.value();
}

}  // namespace quillon
