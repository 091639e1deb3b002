// The to-do store's clock (countdown expiry), its toast with the 3-second
// lifetime that pauses while the user rests on it, and the one-step undo.
#include <algorithm>
#include <variant>

#include "core/store/AppStore.h"
#include "core/todo/TodoEngine.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

const QString kTimeUpText = QStringLiteral("时间到");

// The shortest wait when a toast's timer re-arms itself, so that a deadline a
// rounding error away can never make it fire again at the same instant.
constexpr double kMinimumRearm = 0.001;

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

bool isRunningCountdown(const std::optional<ClockSession>& session) {
    return session && session->phase == ClockPhase::running && session->mode == ClockMode::countdown;
}

// After undoing a completion or deletion: the selection before the change returns
// when it still names an open to-do, and so does the menu-bar entry flag.
void returnSelection(TodoSnapshot& snapshot, const std::optional<QUuid>& selectionBefore,
                     const std::optional<bool>& menuBarEntryBefore) {
    if (selectionBefore && snapshot.activeIndex(*selectionBefore) >= 0) snapshot.selectedID = selectionBefore;
    snapshot.menuBarEntry = menuBarEntryBefore;
}

}  // namespace

// --- Clock -------------------------------------------------------------------

void AppStore::tick(Date at) {
    assertMainThread();
    clock_.setNow(at);
    if (!isRunningCountdown(snapshot_.session)) return;
    if (changeIfExpiration(at) == true) expireCountdownToast();
}

std::optional<bool> AppStore::changeIfExpiration(Date at) {
    const auto& session = snapshot_.session;
    if (!session || !session->duration || session->elapsed(at) < *session->duration) return std::nullopt;

    bool expired = false;
    const bool saved = change(
        [&](TodoSnapshot& snapshot) {
            auto& current = snapshot.session;
            if (!isRunningCountdown(current) || !current->duration || current->elapsed(at) < *current->duration) return;
            current->elapsedBeforeRun = *current->duration;  // exactly the length, not the time that passed
            current->runStartedAt.reset();
            current->phase = ClockPhase::expired;
            expired = true;
        },
        QStringLiteral("changeIfExpiration(at:)"));
    if (!saved) return std::nullopt;
    return expired;
}

void AppStore::expireCountdownToast() {
    // Name the to-do that was timed, which need not be the selected one; none when it is gone.
    if (!snapshot_.session) return;
    const qsizetype index = snapshot_.activeIndex(snapshot_.session->itemID);
    if (index < 0) return;
    showFeedback(snapshot_.active[index].title, kTimeUpText, false);
}

// --- Toast -------------------------------------------------------------------

void AppStore::showFeedback(const QString& title, const QString& detail, bool offersUndo) {
    feedbackTimer_->stop();
    // A new toast always starts running, even where the pointer rested on the old one.
    feedbackDeadline_ = time_.now().addingSeconds(kFeedbackLifetime);
    feedbackPausedAt_.reset();
    setFeedback(Feedback{makeUuid(), title, detail, offersUndo});
    scheduleFeedbackDismissal();
}

void AppStore::scheduleFeedbackDismissal() {
    if (!feedback_ || !feedbackDeadline_ || feedbackPausedAt_) return;
    feedbackTimerFor_ = feedback_->id;
    feedbackTimer_->start(std::max(feedbackDeadline_->secondsSince(time_.now()), 0.0), false);
}

void AppStore::feedbackTimerFired() {
    if (!feedback_ || feedback_->id != feedbackTimerFor_) return;  // replaced or removed meanwhile
    if (menuIsTracking_()) {
        // A toast does not expire under an open menu; it goes once the menu closes.
        feedbackTimer_->start(kMenuTrackingRecheck, false);
        return;
    }
    expireFeedback(time_.now());
    // A timer that fired before the deadline (intervals are rounded to whole
    // milliseconds; the wall clock may have been set back) waits for the rest
    // instead of leaving the toast up for good.
    if (feedback_ && feedback_->id == feedbackTimerFor_ && !feedbackPausedAt_ && feedbackDeadline_) {
        feedbackTimer_->start(std::max(feedbackDeadline_->secondsSince(time_.now()), kMinimumRearm), false);
    }
}

void AppStore::pauseFeedback(bool paused) {
    assertMainThread();
    if (!feedback_) return;
    if (paused && !feedbackPausedAt_) {
        feedbackPausedAt_ = time_.now();
        feedbackTimer_->stop();
    } else if (!paused && feedbackPausedAt_) {
        // The paused time is added to the deadline; the time run before the pause still counts.
        if (feedbackDeadline_) {
            *feedbackDeadline_ = feedbackDeadline_->addingSeconds(time_.now().secondsSince(*feedbackPausedAt_));
        }
        feedbackPausedAt_.reset();
        scheduleFeedbackDismissal();
    }
}

void AppStore::expireFeedback(Date at) {
    if (!feedback_ || feedbackPausedAt_ || !feedbackDeadline_) return;
    if (at >= *feedbackDeadline_) dismissFeedback();
}

void AppStore::dismissFeedback() {
    feedbackTimer_->stop();
    feedbackDeadline_.reset();
    feedbackPausedAt_.reset();
    setFeedback(std::nullopt);
}

// --- Undo --------------------------------------------------------------------

void AppStore::undo() {
    assertMainThread();
    if (!undoRecord_) return;
    // A refused or failed undo keeps the record and the toast, so the user can try again.
    if (!change(undoMutation(*undoRecord_), QStringLiteral("undo()"))) return;
    undoRecord_.reset();
    dismissFeedback();
}

AppStore::Mutation AppStore::undoMutation(const UndoRecord& record) {
    return std::visit(
        Overloaded{
            [](const undo::Completed& completed) -> Mutation {
                return [completed](TodoSnapshot& snapshot) {
                    TodoEngine::restore(completed.itemID, snapshot, completed.index);
                    returnSelection(snapshot, completed.selectionBefore, completed.menuBarEntryBefore);
                };
            },
            [](const undo::Deleted& deleted) -> Mutation {
                return [deleted](TodoSnapshot& snapshot) {
                    const qsizetype at = std::clamp<qsizetype>(deleted.index, 0, snapshot.active.size());
                    snapshot.active.insert(at, deleted.item);
                    snapshot.normalizeSelection();
                    returnSelection(snapshot, deleted.selectionBefore, deleted.menuBarEntryBefore);
                };
            },
            [this](const undo::SubtaskCompleted& ticked) -> Mutation {
                return [ticked, now = time_.now()](TodoSnapshot& snapshot) {
                    TodoEngine::toggleSubtask(ticked.subtaskID, ticked.itemID, snapshot, now);
                };
            },
            [](const undo::DeletedSubtask& deleted) -> Mutation {
                return [deleted](TodoSnapshot& snapshot) {
                    TodoEngine::reinsertSubtask(deleted.subtask, deleted.index, deleted.itemID, snapshot);
                };
            },
            [](const undo::ReminderChanged& changed) -> Mutation {
                return [changed](TodoSnapshot& snapshot) {
                    const qsizetype index = snapshot.activeIndex(changed.itemID);
                    if (index < 0) throw TodoFailure(TodoFailure::Case::missingItem);
                    snapshot.active[index].reminder = changed.before;  // with its old revision
                };
            },
        },
        record);
}

}  // namespace quillon
