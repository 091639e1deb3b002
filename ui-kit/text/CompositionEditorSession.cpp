/*
 * Detects a rejected commit by comparing the coordinator's rejection count before the click's
 * commit with the count at save. Without a noted count, save() goes straight to the coordinator.
 */
#include "ui-kit/text/CompositionEditorSession.h"

#include "ui-kit/text/CompositionInputCoordinator.h"
#include "ui-kit/text/CompositionTextView.h"

namespace quillon {

void CompositionEditorSession::setEditor(CompositionTextView* view, CompositionInputCoordinator* coordinator) {
    view_ = view;
    coordinator_ = coordinator;
    clickRejections_.reset();
}

void CompositionEditorSession::confirmCandidateBeforeClick() {
    clickRejections_.reset();
    if (!view_ || !coordinator_ || !view_->hasMarkedText()) return;
    // Must be read before the commit, which can raise it.
    clickRejections_ = coordinator_->rejectionCount();
    coordinator_->confirmCandidate(*view_);
}

void CompositionEditorSession::save() {
    // Cleared first, so no return path leaves a stale count.
    const std::optional<int> noted = std::exchange(clickRejections_, std::nullopt);
    if (!view_ || !coordinator_) return;
    if (noted && *noted != coordinator_->rejectionCount()) return;
    coordinator_->submitFromButton(*view_);
}

}  // namespace quillon
