// The motto store's archive, delete, restore and undo, the toast that
// announces them with its pausable three-second countdown, and the highlight of
// a restored motto.
#include <algorithm>

#include "mottos/model/MottoEngine.h"
#include "mottos/store/MottoStore.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

void MottoStore::archive(const MottoItem& item) {
    // A motto no longer listed (archived already, or gone) is left alone, unlogged.
    const auto position = snapshot_.position(item.id, item.region);
    if (!position) return;
    const Date now = clock_.now();
    if (!change([&](MottoSnapshot& copy) { MottoEngine::archive(item.id, now, copy); }, QStringLiteral("archive(_:)"))) {
        return;
    }
    MottoItem before = item;
    before.archivedAt.reset();
    undoItem_ = MottoUndoItem{before, *position};
    notify(item.text, kArchivedDetail, true);
}

void MottoStore::deleteItem(const MottoItem& item) {
    // An archived motto, deleted from the archive page, has no place in a region.
    const qsizetype position = snapshot_.position(item.id, item.region).value_or(0);
    if (!change([&](MottoSnapshot& copy) { MottoEngine::deleteItem(item.id, copy); }, QStringLiteral("delete(_:)"))) {
        return;
    }
    undoItem_ = MottoUndoItem{item, position};
    notify(item.text, kDeletedDetail, true);
}

void MottoStore::restore(const MottoItem& item, std::optional<MottoRegion> region) {
    if (!change([&](MottoSnapshot& copy) { MottoEngine::restore(item.id, region, copy); }, QStringLiteral("restore(_:to:)"))) {
        return;
    }
    // The new highlight waits for the panel to reach the motto; an earlier countdown must not end it.
    locationDeadline_.reset();
    setLocatedID(item.id);
    undoItem_.reset();
    notify(item.text, kRestoredDetail, false);
}

void MottoStore::undo() {
    if (!undoItem_) return;
    const MottoUndoItem saved = *undoItem_;
    const bool done = change(
        [&saved](MottoSnapshot& copy) {
            copy.items.removeIf([&saved](const MottoItem& item) { return item.id == saved.item.id; });
            copy.items.append(saved.item);
            // An archived motto (a deletion from the archive page) is listed by its archive time.
            if (saved.item.isArchived()) return;
            const qsizetype count = copy.itemsIn(saved.item.region).size();
            MottoEngine::move(saved.item.id, saved.item.region, std::min(count - 1, saved.position), copy);
        },
        QStringLiteral("undo()"));
    if (done) dismissFeedback();
}

void MottoStore::notify(const QString& title, const QString& detail, bool offersUndo) {
    setFeedback(Feedback{makeUuid(), title, detail, offersUndo});
    feedbackDeadline_ = clock_.now().addingSeconds(kFeedbackLifetime);
    feedbackPaused_ = false;
    pausedAt_.reset();
    updateTickTimer();
}

void MottoStore::pauseFeedback(bool paused) {
    if (paused == feedbackPaused_) return;
    feedbackPaused_ = paused;
    const Date now = clock_.now();
    if (paused) {
        pausedAt_ = now;
    } else if (pausedAt_) {
        if (feedbackDeadline_) feedbackDeadline_ = feedbackDeadline_->addingSeconds(now.secondsSince(*pausedAt_));
        pausedAt_.reset();
    }
    updateTickTimer();
}

void MottoStore::dismissFeedback() {
    setFeedback(std::nullopt);
    undoItem_.reset();
    feedbackDeadline_.reset();
    pausedAt_.reset();
    feedbackPaused_ = false;
    updateTickTimer();
}

void MottoStore::highlightRestoredItem() {
    if (!locatedID_) return;
    locationDeadline_ = clock_.now().addingSeconds(kHighlightLifetime);
    updateTickTimer();
}

}  // namespace quillon
