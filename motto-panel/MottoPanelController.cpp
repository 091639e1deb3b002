/*
 * Turns store signals, content measurements and pointer gestures into state changes, announced by
 * signals or through the link callbacks. Measured heights pass through reportHeight, which calls
 * out only when the clamped value differs from the last one sent. A drag runs through repeated
 * updateDrag calls, then finishDrag, then gestureEnded, which has to come last because a cancelled
 * gesture stays blocked until then. Editing and dragging exclude each other: beginEditing refuses
 * during a drag, and updateDrag refuses while a draft is open.
 */
#include "motto-panel/MottoPanelController.h"

#include <algorithm>
#include <cmath>

#include "mottos/store/MottoStore.h"
#include "platform/motion/ReducedMotion.h"
#include "shell/panel/MenuBarPanelSizing.h"

namespace quillon {

MottoPanelController::MottoPanelController(MottoStore& store, MenuBarPanelSizing& sizing, MottoPanelLinks links,
                                           QObject* parent)
    : QObject(parent), store_(store), sizing_(sizing), links_(std::move(links)) {
    // The first-use page and the first draft are both 352 high: entering either reports it.
    firstUseShown_ = showsFirstUsePage();
    // Reports only on the step from not shown to shown. Moving from the empty page to the first
    // draft keeps the flag true, so nothing is sent twice. The flag is stored on leaving too, so
    // that the next entry counts as new.
    auto followFirstUse = [this] {
        const bool shown = showsFirstUsePage();
        if (shown && !firstUseShown_) reportHeight(kFirstUseHeight);
        firstUseShown_ = shown;
    };
    connect(&store_, &MottoStore::archivePageChanged, this, followFirstUse);
    connect(&store_, &MottoStore::draftChanged, this, followFirstUse);
    connect(&store_, &MottoStore::errorChanged, this, followFirstUse);
    connect(&store_, &MottoStore::snapshotChanged, this, followFirstUse);
    // The click belongs to one edit: once no item is being edited it is dropped, so a later edit
    // can't place its caret from an old position.
    connect(&store_, &MottoStore::editingIDChanged, this, [this](const std::optional<QUuid>& id) {
        if (id || !draftClickLocation_) return;
        draftClickLocation_.reset();
        emit draftClickLocationChanged();
    });
    // A new maximum re-clamps the same natural height.
    connect(&sizing_, &MenuBarPanelSizing::maximumHeightChanged, this,
            [this] { reportHeight(sizing_.naturalHeight()); });
}

bool MottoPanelController::showsFirstUsePage() const {
    return store_.showsEmptyState() || store_.showsFocusedComposer();
}

// The empty state is tested first and wins if both conditions hold.
MottoPanelPage MottoPanelController::page() const {
    if (store_.showsEmptyState()) return MottoPanelPage::empty;
    if (store_.showsFocusedComposer()) return MottoPanelPage::focusedComposer;
    return MottoPanelPage::list;
}

// --- Height ------------------------------------------------------------------

void MottoPanelController::contentHeightChanged(double height) {
    // A height that arrives during a drag is dropped, not kept for later.
    if (drag_) return;
    if (showsFirstUsePage()) {
        reportHeight(kFirstUseHeight);
    } else if (height > 0) {
        // Content of 300.2 gives 362.2 with the header and is rounded up to 363; content of 100
        // gives 162 and is raised to 260. Zero or less sends nothing and leaves the last height in
        // force.
        reportHeight(std::max(std::ceil(height + kHeaderHeight), kMinimumHeight));
    }
}

void MottoPanelController::reportHeight(double height) {
    // The archive page keeps the list page's size.
    if (store_.archivePage()) return;
    sizing_.setNaturalHeight(height);
    // With a maximum of 640, natural heights of 700 and then 800 both clamp to 640, so the second
    // one stops at the comparison below.
    const double clamped = std::min(sizing_.naturalHeight(), sizing_.maximumHeight());
    if (clamped == reportedHeight_) return;
    reportedHeight_ = clamped;
    if (links_.onContentResize) {
        links_.onContentResize(clamped, reduceMotion_);
    } else if (links_.onHeightChange) {
        links_.onHeightChange(clamped);
    }
}

void MottoPanelController::followReducedMotion(ReducedMotion* motion) {
    if (!motion) return;
    // Set directly, not through setReduceMotion, so taking over the initial value asks for no
    // resize.
    reduceMotion_ = motion->isReduced();
    connect(motion, &ReducedMotion::reducedChanged, this, &MottoPanelController::setReduceMotion);
}

void MottoPanelController::setReduceMotion(bool reduced) {
    if (reduced == reduceMotion_) return;
    reduceMotion_ = reduced;
    // The height is sent again although it hasn't changed, because the new flag has to reach the
    // panel. This bypasses the comparison in reportHeight, which would stop it.
    if (links_.onContentResize) {
        links_.onContentResize(std::min(sizing_.naturalHeight(), sizing_.maximumHeight()), reduced);
    }
}

void MottoPanelController::appear() {
    if (showsFirstUsePage()) reportHeight(kFirstUseHeight);
}

void MottoPanelController::disappear() {
    clearDrag();
    // A toast held by the pointer resumes its expiry.
    store_.pauseFeedback(false);
}

// --- Escape ------------------------------------------------------------------

void MottoPanelController::escape() {
    if (drag_) {
        // Without this mark the next pointer move of the same gesture would find no drag and start
        // a new one. It is set before clearDrag so that handlers of its signals already see it.
        dragCancelled_ = true;
        clearDrag();
    } else if (deleting_) {
        cancelDelete();
    } else if (store_.draft()) {
        store_.cancelDraft();
    } else if (store_.archivePage()) {
        store_.setArchivePage(false);
    } else if (links_.closePopover) {
        links_.closePopover();
    }
}

// --- Editing -----------------------------------------------------------------

void MottoPanelController::beginEditing(const MottoItem& item, std::optional<QPointF> click) {
    if (store_.draft() || drag_) return;
    // Stored before the store opens the edit, so the click is in place when the store's signals
    // run.
    draftClickLocation_ = click;
    emit draftClickLocationChanged();
    store_.beginEditing(item);
}

// --- Deletion confirmation ---------------------------------------------------

void MottoPanelController::askToDelete(const MottoItem& item) {
    deleting_ = item;
    emit deletingChanged();
}

void MottoPanelController::cancelDelete() {
    if (!deleting_) return;
    deleting_.reset();
    emit deletingChanged();
}

void MottoPanelController::confirmDelete() {
    if (!deleting_) return;
    // A copy, so the item stays valid even if a handler of the store's signals resets the
    // confirmation during the call.
    const MottoItem item = *deleting_;
    // A refused delete still closes the confirmation; the store publishes its error.
    store_.deleteItem(item);
    deleting_.reset();
    emit deletingChanged();
}

// --- Drag --------------------------------------------------------------------

void MottoPanelController::setFrameSource(const QObject* owner, std::function<MottoDragFrames()> source) {
    frameSourceOwner_ = owner;
    frameSource_ = std::move(source);
}

void MottoPanelController::clearFrameSource(const QObject* owner) {
    // The owner is only compared as an address and never dereferenced.
    if (owner != frameSourceOwner_) return;
    frameSourceOwner_ = nullptr;
    frameSource_ = nullptr;
}

void MottoPanelController::setDragFrames(const MottoDragFrames& frames) {
    if (frames != dragFrames_) dragFrames_ = frames;
    // Runs even when the frames are equal. With the last pointer position, the target also follows
    // rows that scroll under a pointer at rest.
    if (drag_) updateDropTarget(drag_->pointerY);
}

void MottoPanelController::updateDrag(const MottoItem& item, double translationY, double pointerY) {
    if (store_.draft() || store_.archivePage() || dragCancelled_) return;
    if (!drag_) {
        // Frames as they are now: the list may have scrolled or changed since the last drag.
        if (frameSource_) dragFrames_ = frameSource_();
        const auto row = dragFrames_.constFind(MottoDragAnchor::row(item.id));
        // Without a frame for both the row and the viewport no drag starts; the next move tries
        // again.
        if (row == dragFrames_.constEnd() || !dragFrames_.contains(MottoDragAnchor::viewport())) return;
        if (links_.onDragBegan) links_.onDragBegan();
        // The first move only opens the drag, with translation 0 whatever was passed in; later
        // moves carry the real value.
        drag_ = MottoVerticalDrag{item, *row, 0, pointerY};
    } else {
        drag_->translationY = translationY;
        drag_->pointerY = pointerY;
    }
    emit dragChanged();
    updateDropTarget(pointerY);
}

void MottoPanelController::updateDropTarget(double pointerY) {
    const auto destination = MottoVerticalDrag::destination(pointerY, store_.snapshot(), dragFrames_);
    setDropTarget(destination ? std::optional<QString>(destination->key()) : std::nullopt);
}

void MottoPanelController::finishDrag(double pointerY) {
    if (!drag_) return;
    // Destination and item are taken before clearDrag, which empties the drag they depend on.
    // After Escape there is no drag left, so the release moves nothing.
    const auto destination = MottoVerticalDrag::destination(pointerY, store_.snapshot(), dragFrames_);
    const MottoItem item = drag_->item;
    clearDrag();
    if (store_.draft() || !destination) return;
    const QList<MottoItem> active = store_.snapshot().active();
    // The motto may have left the active list while it was being dragged; then the drop is
    // ignored.
    const bool stillActive =
        std::any_of(active.begin(), active.end(), [&item](const MottoItem& each) { return each.id == item.id; });
    if (!stillActive) return;
    store_.move(item.id, destination->region, destination->index);
}

void MottoPanelController::gestureEnded() {
    clearDrag();
    // The cancel mark is lifted only here, so Escape holds for the rest of its gesture.
    dragCancelled_ = false;
}

void MottoPanelController::resignActive() { clearDrag(); }

void MottoPanelController::clearDrag() {
    // Remembered before the reset, so that clearing without a drag emits no dragChanged. The drop
    // target goes first, and handlers of dragChanged find both empty.
    const bool had = drag_.has_value();
    drag_.reset();
    setDropTarget(std::nullopt);
    if (had) emit dragChanged();
}

void MottoPanelController::setDropTarget(const std::optional<QString>& key) {
    if (key == dropTarget_) return;
    dropTarget_ = key;
    emit dropTargetChanged();
}

}  // namespace quillon
