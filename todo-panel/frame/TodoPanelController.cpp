/*
 * Holds the to-do panel's state, such as page, draft, drag and open questions, and turns each user
 * intent into a change of that state or a call on the store. Store signals come back through
 * handlers that bring the state into line and end in changed(), which reports a new height and
 * then emits stateChanged for the view. Changes that alter the content mostly run inside
 * transition(), so the owner can wrap them in its own animation. Answers to questions run one
 * event-loop turn after the question has closed. During a drag the height reporter is told to
 * hold, and it is released when the drag has ended or landed.
 */
#include "todo-panel/frame/TodoPanelController.h"

#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "platform/motion/ReducedMotion.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "todo-panel/model/TodoDraftText.h"
#include "todo-panel/model/TodoFeedbackPresentation.h"

namespace quillon {

namespace {

QList<QUuid> idsOf(const QList<TodoItem>& items) {
    QList<QUuid> ids;
    ids.reserve(items.size());
    for (const TodoItem& item : items) ids.append(item.id);
    return ids;
}

// The pointer leads into the given snapshot, so use it at once and don't keep it. It is null when
// the to-do is no longer active.
const TodoItem* activeItem(const TodoSnapshot& snapshot, const QUuid& id) {
    const qsizetype index = snapshot.activeIndex(id);
    return index < 0 ? nullptr : &snapshot.active[index];
}

// The preferred countdown length as a chooser value; absurd stored values stay
// out of range (and so cannot start) without overflowing.
int preferredMinutes(qint64 minutes) {
    // A stored 3,000,000,000 becomes 2,147,483,647 here, where a plain cast could wrap round to a
    // number that looks reasonable.
    return int(std::clamp<qint64>(minutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The last-seen session, ids, selection and expansion setting start from the store's present
// values, so the first published snapshot counts only real differences as changes. The reporter is
// built from the callbacks_ member because the parameter has already been moved from.
TodoPanelController::TodoPanelController(AppStore& store, MenuBarPanelSizing& sizing, const Clock& clock,
                                         Callbacks callbacks, const TodoTextMeasure& measure, QObject* parent)
    : QObject(parent),
      store_(store),
      clock_(clock),
      callbacks_(std::move(callbacks)),
      measure_(measure),
      sizing_(sizing),
      reporter_(sizing, {callbacks_.onHeightChange, callbacks_.onContentResize}),
      lastSession_(store.snapshot().session),
      lastActiveIDs_(idsOf(store.snapshot().active)),
      lastSelectedID_(store.snapshot().selectedID),
      lastExpansion_(store.preferences().subtaskExpansion) {
    connect(&store_, &AppStore::snapshotChanged, this, &TodoPanelController::snapshotPublished);
    connect(&store_, &AppStore::feedbackChanged, this, &TodoPanelController::changed);
    connect(&store_, &AppStore::storageErrorChanged, this, &TodoPanelController::changed);
    connect(&store_, &AppStore::reminderErrorChanged, this, &TodoPanelController::changed);
    connect(&store_, &AppStore::reminderDeliveryWarningChanged, this, &TodoPanelController::changed);
    connect(&store_, &AppStore::reminderDeliveryAdviceChanged, this, &TodoPanelController::changed);
    connect(&store_, &AppStore::reminderLocationChanged, this, &TodoPanelController::reminderLocationChanged);
    connect(&store_, &AppStore::preferencesChanged, this, &TodoPanelController::preferencesPublished);
    // The archive's "today" moves on with the store's clock.
    connect(&store_.clock(), &TodoClock::nowChanged, this, [this] {
        // Only the archive is measured again when the clock moves; on the other pages a tick costs
        // nothing here.
        if (state_.page.isArchive()) observeHeight();
    });
    // The cast gives null under a plain QCoreApplication, and the panel then goes without this
    // connection. With a GUI application, a drag is dropped as soon as the application stops being
    // active.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive && state_.drag) cancelDrag();
        });
    }
    connect(&sizing_, &MenuBarPanelSizing::maximumHeightChanged, this, &TodoPanelController::observeHeight);
    sizing_.setNaturalHeight(computeNaturalHeight());
}

TodoPanelController::~TodoPanelController() = default;

// --- Inputs ------------------------------------------------------------------

void TodoPanelController::setSound(ModuleSoundPlayer* sound) {
    // The old player must be cut off first, or its signals would go on refreshing the panel after
    // it has been replaced. Disconnecting an empty connection does nothing, so the first call
    // needs no special case.
    disconnect(soundConnection_);
    sound_ = sound;
    if (sound) soundConnection_ = connect(sound, &ModuleSoundPlayer::sourceChanged, this, &TodoPanelController::changed);
    changed();
}

bool TodoPanelController::isAlerting() const { return sound_ && sound_->isAlerting(); }

// Passing null stops following and leaves the last motion setting in force. A new source is read
// once right away, because its signal only tells of later changes.
void TodoPanelController::followReducedMotion(ReducedMotion* source) {
    disconnect(motionConnection_);
    if (!source) return;
    motionConnection_ = connect(source, &ReducedMotion::reducedChanged, this, &TodoPanelController::setReduceMotion);
    setReduceMotion(source->isReduced());
}

void TodoPanelController::setReduceMotion(bool reduceMotion) {
    reduceMotion_ = reduceMotion;
    // The motion setting is part of the values seen, so a flip is reported even when the height
    // stays the same.
    observeHeight();
}

// --- Lifecycle ---------------------------------------------------------------

void TodoPanelController::appeared() {
    // The expansion setting is applied on the first appearance only. Later appearances keep what
    // the user has opened or closed by hand.
    if (!state_.expansion.didInitializeExpansion) {
        TodoExpansion::apply(state_.expansion, store_.preferences().subtaskExpansion, store_.snapshot());
        state_.expansion.didInitializeExpansion = true;
    }
    const double natural = computeNaturalHeight();
    // Remembered before reporting, so the next observeHeight() finds the same values and doesn't
    // report this height a second time.
    seenHeights_ = SeenHeights{natural, sizing_.maximumHeight(), reduceMotion_};
    reporter_.reportFirst(natural);
    emit stateChanged();
}

// A new to-do or rename still being typed is submitted when the panel goes away, blank text is
// dropped, and a draft in the middle of input-method composition stays open. Releasing the
// feedback pause undoes one that setFeedbackInteraction(true) may have left behind.
void TodoPanelController::disappeared() {
    state_.reminderEditor.reset();
    cancelDrag();
    commitPendingCreation();
    store_.pauseFeedback(false);
    changed();
}

// --- Change handling -----------------------------------------------------------

void TodoPanelController::changed() {
    // The height goes out before stateChanged, so listeners redraw after the new size has been
    // reported.
    observeHeight();
    emit stateChanged();
}

// The callback receives the change itself and has to run it, or the state stays as it was. Calls
// can nest: showArchive() may submit a draft, which then closes through cancelDraft(), each step
// with its own transition.
void TodoPanelController::transition(const std::function<void()>& change) {
    if (callbacks_.onContentTransition) {
        callbacks_.onContentTransition(reduceMotion_, change);
    } else {
        change();
    }
}

double TodoPanelController::computeNaturalHeight() const {
    return TodoPanelHeights::naturalHeight(heightInputs(), measure_);
}

// The handlers of the natural height, the maximum and the motion setting: each
// reports on a change of its value (the first values seen are only remembered).
void TodoPanelController::observeHeight() {
    const SeenHeights now{computeNaturalHeight(), sizing_.maximumHeight(), reduceMotion_};
    // The first values go straight to the sizing and not through the reporter, since there is no
    // earlier height to move from.
    if (!seenHeights_) {
        seenHeights_ = now;
        sizing_.setNaturalHeight(now.natural);
        return;
    }
    if (*seenHeights_ == now) return;
    seenHeights_ = now;
    reporter_.report(now.natural, reduceMotion_);
}

void TodoPanelController::snapshotPublished(const TodoSnapshot& snapshot) {
    // The session comes first, because it can close the timer question, end a drag and change the
    // page, all of which the height measured in the closing changed() depends on.
    if (snapshot.session != lastSession_) {
        lastSession_ = snapshot.session;
        sessionChanged(snapshot.session);
    }
    const SubtaskExpansion setting = store_.preferences().subtaskExpansion;
    const QList<QUuid> activeIDs = idsOf(snapshot.active);
    // The lists are compared in order, so moving a to-do counts as a change just as adding or
    // removing one does. Only the "all" setting reacts to it; "current" reacts to the selection
    // below.
    if (activeIDs != lastActiveIDs_) {
        lastActiveIDs_ = activeIDs;
        if (setting == SubtaskExpansion::all) TodoExpansion::apply(state_.expansion, setting, snapshot);
    }
    if (snapshot.selectedID != lastSelectedID_) {
        lastSelectedID_ = snapshot.selectedID;
        if (setting == SubtaskExpansion::current) TodoExpansion::apply(state_.expansion, setting, snapshot);
    }
    changed();
}

void TodoPanelController::sessionChanged(const std::optional<ClockSession>& session) {
    // A question asked about another session closes with nothing done.
    if (state_.timerConfirmation && session != state_.timerConfirmation->session) state_.timerConfirmation.reset();
    cancelDrag();
    // Only a session that exists leaves the set-up page. Choosing a countdown while a timer runs
    // opens that page and then stops the timer, and the empty session that follows must not close
    // the page just opened.
    if (session && state_.page.isDuration()) state_.page = PopoverPage::list();
}

void TodoPanelController::reminderLocationChanged(const std::optional<ReminderLocation>& location) {
    // A cleared location only refreshes the panel. A set one clears the way to the list: the
    // editor closes, sorting ends together with its drag, and the page changes.
    if (!location) return changed();
    state_.reminderEditor.reset();
    setSorting(false);
    state_.page = PopoverPage::list();
    changed();
}

void TodoPanelController::preferencesPublished(const Preferences& preferences) {
    // Without this test, a change to an unrelated preference would apply the setting again and
    // undo what the user has opened or closed by hand.
    if (preferences.subtaskExpansion != lastExpansion_) {
        lastExpansion_ = preferences.subtaskExpansion;
        TodoExpansion::apply(state_.expansion, preferences.subtaskExpansion, store_.snapshot());
    }
    changed();
}

// --- Heights -----------------------------------------------------------------

TodoPanelHeightInputs TodoPanelController::heightInputs() const {
    return {store_.snapshot(),   store_.storageError(), store_.reminderError(),
            state_.page,         state_.draft,          state_.draftText,
            state_.draftComposition, effectiveExpanded(), clock_.now(), deliveryNotice()};
}

double TodoPanelController::contentNaturalHeight() const {
    return TodoPanelHeights::contentNaturalHeight(heightInputs(), measure_);
}

double TodoPanelController::errorBannerHeight() const {
    return TodoPanelHeights::errorBannerHeight(TodoPanelHeights::bannerText(panelError(), deliveryNotice()), measure_);
}

std::optional<QString> TodoPanelController::deliveryNotice() const {
    return TodoPanelHeights::deliveryNotice(store_.reminderDeliveryWarning(), store_.reminderDeliveryAdvice());
}

std::optional<QString> TodoPanelController::panelError() const {
    return TodoPanelHeights::panelError(store_.storageError(), store_.reminderError());
}

bool TodoPanelController::showsFirstTaskEmptyState() const {
    return TodoPanelHeights::showsFirstTaskEmptyState(heightInputs());
}

bool TodoPanelController::showsFirstTaskComposer() const {
    return TodoPanelHeights::showsFirstTaskComposer(heightInputs());
}

// Unlike observeHeight(), this reports even when nothing differs from the values last seen. It
// stores them first, so the next observation stays quiet.
void TodoPanelController::reportContentResize() {
    const double natural = computeNaturalHeight();
    seenHeights_ = SeenHeights{natural, sizing_.maximumHeight(), reduceMotion_};
    reporter_.report(natural, reduceMotion_);
}

// --- Timers --------------------------------------------------------------------

void TodoPanelController::requestTimer(const TodoTimerIntent& intent) {
    // The running session is handed over with the intent and kept in the question, which lets a
    // later answer be checked against it. When no question is needed, the intent is carried out at
    // once.
    auto confirmation = TodoTimerConfirmation::make(intent, store_.snapshot().session);
    if (!confirmation) return performTimerIntent(intent);
    state_.timerConfirmation = std::move(confirmation);
    changed();
}

void TodoPanelController::performTimerIntent(const TodoTimerIntent& intent) {
    switch (intent.kind) {
    case TodoTimerIntent::Kind::start:
        transitionCountdown(PopoverPage::list(), StartRequest{intent.itemID, intent.mode, intent.minutes}, false);
        break;
    case TodoTimerIntent::Kind::stop:
        transitionCountdown(PopoverPage::list(), std::nullopt, true);
        break;
    case TodoTimerIntent::Kind::configureCountdown:
        state_.countdownSelection = TodoCountdownSelection::seeded(preferredMinutes(store_.preferences().todoMinutes));
        // A session is stopped only if there is one; otherwise this just changes the page. The
        // chooser is seeded beforehand, so the page opens with the preferred length.
        transitionCountdown(PopoverPage::duration(intent.itemID), std::nullopt, store_.snapshot().session.has_value());
        break;
    }
}

void TodoPanelController::transitionCountdown(const PopoverPage& target, std::optional<StartRequest> starting,
                                              bool stopping) {
    // Being on the target page already is no reason to return while something is to start or stop:
    // stopping a timer from the list keeps the page but must still reach the store.
    if (state_.page == target && !starting && !stopping) return;
    transition([this, target, starting, stopping] {
        // The page is set before the store is called, so a snapshot published by the start or stop
        // already meets the new page. If both were asked for, the start would win.
        state_.page = target;
        if (starting) {
            // One moment for the clock and the session's start.
            const Date at = clock_.now();
            store_.start(starting->itemID, starting->mode,
                         starting->minutes ? std::optional<qint64>(*starting->minutes) : std::nullopt, at);
        } else if (stopping) {
            store_.stop();
        }
        changed();
    });
}

void TodoPanelController::confirmTimerQuestion() {
    if (!state_.timerConfirmation) return;
    // Copied because the reset on the next line destroys the original, while the delayed call
    // still needs its intent and session. Having this object as context drops the call if the
    // controller is gone by then.
    const TodoTimerConfirmation confirmation = *state_.timerConfirmation;
    state_.timerConfirmation.reset();
    changed();
    QTimer::singleShot(0, this, [this, confirmation] {
        // A session paused, resumed, expired or ended meanwhile is never ended by a stale answer.
        if (store_.snapshot().session == confirmation.session) performTimerIntent(confirmation.intent);
    });
}

void TodoPanelController::cancelTimerQuestion() {
    if (!state_.timerConfirmation) return;
    state_.timerConfirmation.reset();
    changed();
}

void TodoPanelController::pauseTimer() {
    // Both calls use one reading of the clock, so a countdown can't run out between the check and
    // the pause.
    const Date at = clock_.now();
    store_.tick(at);  // a countdown whose time is up expires instead of pausing
    store_.pause(at);
}

void TodoPanelController::resumeTimer() { store_.resume(clock_.now()); }

void TodoPanelController::setCountdownSelection(const TodoCountdownSelection& selection) {
    if (state_.countdownSelection == selection) return;
    state_.countdownSelection = selection;
    changed();
}

// --- Parked actions and the toast ---------------------------------------------------

void TodoPanelController::setPending(const PendingAction& action) {
    state_.pending = action;
    changed();
}

void TodoPanelController::cancelPending() {
    if (!state_.pending) return;
    state_.pending.reset();
    changed();
}

void TodoPanelController::confirmPendingAction(const PendingAction& action) {
    // The question closes and the view refreshes first; the action follows in the next event-loop
    // turn, inside its own transition.
    state_.pending.reset();
    changed();
    QTimer::singleShot(0, this, [this, action] { transition([this, action] { execute(action); }); });
}

void TodoPanelController::execute(const PendingAction& action) {
    // To-dos are looked up by id only now, because the list may have changed while the question
    // was open. One that has left the active list is neither completed nor deleted.
    const TodoSnapshot& snapshot = store_.snapshot();
    switch (action.kind) {
    case PendingAction::Kind::complete:
        if (const TodoItem* item = activeItem(snapshot, action.itemID)) store_.complete(*item);
        break;
    case PendingAction::Kind::deleteItem:
        if (const TodoItem* item = activeItem(snapshot, action.itemID)) store_.deleteItem(*item);
        break;
    case PendingAction::Kind::deleteSubtask:
        store_.deleteSubtask(action.subtaskID, action.itemID);
        break;
    case PendingAction::Kind::select: {
        const QUuid itemID = action.itemID;
        // The running session is ended before the selection moves to the other to-do.
        store_.stop();
        store_.select(itemID);
        break;
    }
    }
}

void TodoPanelController::performFeedbackAction() {
    const std::optional<Feedback> feedback = store_.feedback();
    if (!feedback) return;
    // Read before the transition, so the action matches the feedback that was on show when the
    // user pressed it. Feedback without undo leads back to the list and is dismissed.
    const bool offersUndo = feedback->offersUndo;
    transition([this, offersUndo] {
        if (offersUndo) {
            store_.undo();
        } else {
            state_.page = PopoverPage::list();
            store_.dismissFeedback();
        }
        changed();
    });
}

void TodoPanelController::dismissFeedback() { store_.dismissFeedback(); }

void TodoPanelController::setFeedbackInteraction(bool interacting) { store_.pauseFeedback(interacting); }

// --- Header and archive ------------------------------------------------------------

void TodoPanelController::showArchive() {
    transition([this] {
        // The draft is settled before the page changes: text is submitted, blank text is dropped,
        // and an unfinished composition is left alone.
        commitPendingCreation();
        state_.page = PopoverPage::archive();
        changed();
    });
}

void TodoPanelController::showList() {
    transition([this] {
        state_.page = PopoverPage::list();
        changed();
    });
}

void TodoPanelController::startSorting() {
    commitPendingCreation();
    // The list is read after the draft has been committed. With an empty list and "Buy milk" in
    // the draft, a successful save makes it one to-do, and sorting can start.
    if (!store_.snapshot().active.isEmpty()) setSorting(true);
}

void TodoPanelController::endSorting() { setSorting(false); }

void TodoPanelController::setSorting(bool sorting) {
    if (state_.isSorting == sorting) return;
    state_.isSorting = sorting;
    if (!sorting) cancelDrag();
    changed();
    // changed() stays silent when the height is equal, but entering or leaving sorting is reported
    // in either case.
    reportContentResize();
}

void TodoPanelController::stopRinging() {
    if (!sound_ || !sound_->isAlerting()) return;
    sound_->stop();
    // The player is tested again in case stopping it led to setSound() with another player or
    // none.
    if (sound_ && sound_->onAlertStopped) sound_->onAlertStopped();
}

void TodoPanelController::openSettings() {
    if (callbacks_.openSettings) callbacks_.openSettings();
}

void TodoPanelController::restore(const TodoItem& item) {
    // The to-do is captured as a copy, so the change doesn't depend on the caller's reference.
    transition([this, item] { store_.restore(item); });
}

// --- Escape ------------------------------------------------------------------------

TodoEscapeStep TodoPanelController::handleEscape() {
    // The choice of step is left to escapeStep(), which sees only whether each activity is open;
    // this method carries it out and returns it. One key press ends one activity.
    const TodoEscapeStep step =
        escapeStep({state_.timerConfirmation.has_value(), state_.reminderEditor.has_value(), state_.drag.has_value(),
                    state_.pending.has_value(), state_.draft.has_value(), state_.isSorting, state_.page});
    switch (step) {
    case TodoEscapeStep::dismissTimerAlert:
        cancelTimerQuestion();
        break;
    case TodoEscapeStep::closeReminderEditor:
        closeReminderEditor();
        break;
    case TodoEscapeStep::cancelDrag:
        // Set before settling, because the mouse button may still be down. beginDrag() refuses new
        // drags until dragGestureEnded() clears it.
        state_.dragCancelled = true;
        settleDrag(false);
        break;
    case TodoEscapeStep::dismissConfirmation:
        cancelPending();
        break;
    case TodoEscapeStep::cancelDraft:
        cancelDraft();
        break;
    case TodoEscapeStep::endSorting:
        setSorting(false);
        break;
    case TodoEscapeStep::leaveArchive:
        showList();
        break;
    case TodoEscapeStep::leaveCountdownSetup:
        transitionCountdown(PopoverPage::list(), std::nullopt, false);
        break;
    case TodoEscapeStep::closePanel:
        if (callbacks_.closePopover) callbacks_.closePopover();
        break;
    }
    return step;
}

// --- Drafts ---------------------------------------------------------------------------

void TodoPanelController::beginDraft(const Draft& draft, const QString& existing,
                                     std::optional<QPointF> clickLocation) {
    transition([=, this] { beginDraftImmediately(draft, existing, clickLocation); });
}

void TodoPanelController::beginDraftImmediately(const Draft& draft, const QString& existing,
                                                std::optional<QPointF> clickLocation) {
    // An open draft is settled first. Two spaces trim to nothing, so that draft is cancelled and
    // the new one opens; "Buy milk" is submitted and makes way only if the save succeeds.
    if (state_.draft) commitPendingCreation();
    if (state_.draft) return;  // still composing, or its save failed: the new draft waits
    state_.draftID = QUuid::createUuid();
    state_.draftComposition.reset();
    state_.draft = draft;
    state_.draftText = existing;
    state_.draftClickLocation = clickLocation;
    changed();
}

void TodoPanelController::setDraftText(const QString& text) {
    if (state_.draftText == text) return;
    state_.draftText = text;
    changed();
}

void TodoPanelController::setDraftComposition(const std::optional<QString>& composition) {
    if (state_.draftComposition == composition) return;
    state_.draftComposition = composition;
    changed();
}

void TodoPanelController::submitDraft() {
    transition([this] { submitDraftImmediately(); });
}

void TodoPanelController::submitDraftImmediately() {
    // While an input method is composing, its text is not yet part of draftText, so submitting now
    // would save an incomplete title.
    if (!state_.draft || state_.draftComposition) return;
    const Draft draft = *state_.draft;
    const QString text = state_.draftText;
    bool saved = false;
    switch (draft.kind) {
    case Draft::Kind::task:
        saved = store_.add(text);
        break;
    case Draft::Kind::child:
        saved = store_.addSubtask(text, draft.itemID);
        break;
    case Draft::Kind::rename:
        saved = store_.rename(draft.itemID, text);
        break;
    case Draft::Kind::renameSubtask:
        saved = store_.renameSubtask(draft.subtaskID, draft.itemID, text);
        break;
    }
    // A refused save leaves the draft and its text in place, so the user loses nothing and can try
    // again.
    if (saved) cancelDraft();
}

void TodoPanelController::cancelDraft() {
    transition([this] {
        state_.draftComposition.reset();
        state_.draft.reset();
        state_.draftText.clear();
        state_.draftClickLocation.reset();
        changed();
    });
}

void TodoPanelController::commitPendingCreation() {
    // Applies to renames as well as new entries: a blank rename is cancelled, which keeps the old
    // title.
    if (!state_.draft || state_.draftComposition) return;
    if (state_.draftText.trimmed().isEmpty()) {
        cancelDraft();
    } else {
        submitDraft();
    }
}

bool TodoPanelController::draftExceedsLimit() const {
    // Text still being composed counts too, so the limit shows before the input method has
    // finished.
    return TodoDraftText::exceedsLimit(state_.draft, draftEditingText());
}

QString TodoPanelController::draftEditingText() const {
    return TodoDraftText::editingText(state_.draftText, state_.draftComposition);
}

// --- Expansion -------------------------------------------------------------------------

QSet<QUuid> TodoPanelController::effectiveExpanded() const {
    return TodoExpansion::effective(state_.expansion, store_.preferences().subtaskExpansion, store_.snapshot());
}

void TodoPanelController::applyExpansion() {
    TodoExpansion::apply(state_.expansion, store_.preferences().subtaskExpansion, store_.snapshot());
    changed();
}

void TodoPanelController::toggleExpansion(const QUuid& itemID) {
    transition([this, itemID] {
        if (effectiveExpanded().contains(itemID)) {
            state_.expansion.expanded.remove(itemID);
        } else {
            state_.expansion.expanded.insert(itemID);
        }
        changed();
    });
}

void TodoPanelController::addSubtaskFromMenu(const QUuid& itemID) {
    // Opened before the draft begins, so the height measured when the draft appears already takes
    // the expanded to-do into account.
    state_.expansion.expanded.insert(itemID);
    beginDraft(Draft::child(itemID), QString(), std::nullopt);
}

// --- Reminder editor and drags -------------------------------------------------------------

void TodoPanelController::openReminderEditor(const QUuid& itemID) {
    state_.reminderEditor = TodoReminderEditorTarget{itemID, QUuid::createUuid()};
    changed();
}

void TodoPanelController::closeReminderEditor() {
    if (!state_.reminderEditor) return;
    state_.reminderEditor.reset();
    changed();
}

void TodoPanelController::beginDrag(const TodoPanelDrag& drag) {
    // No drag while an in-place editor is open, while a cancelled drag's gesture is
    // still down, while another drag lands, or on the to-do the menu bar shows.
    if (state_.draft || state_.dragCancelled || state_.dragIsSettling || state_.drag) return;
    // Only whole to-dos are refused here; a subtask of the displayed to-do can still be dragged.
    if (drag.kind == TodoPanelDrag::Kind::task && store_.snapshot().displayedID() == drag.itemID) return;
    state_.drag = drag;
    // The hold begins before changed() measures the panel, so a height difference caused by the
    // drag itself is not passed on at once.
    setDraggingFlag();
    changed();
}

void TodoPanelController::settleDrag(bool commit) {
    // A landing under way can't be started again or turned round. Otherwise the installed handler
    // carries out the landing or the return, and without one the drag simply ends.
    if (state_.dragIsSettling) return;
    if (settleDrag_) {
        settleDrag_(commit);
    } else {
        cancelDrag();
    }
}

void TodoPanelController::setDragIsSettling(bool settling) {
    if (state_.dragIsSettling == settling) return;
    state_.dragIsSettling = settling;
    setDraggingFlag();
    changed();
}

void TodoPanelController::cancelDrag() {
    // Several paths call this without knowing whether a drag exists, so with nothing to cancel it
    // must not refresh the view.
    if (!state_.drag && !state_.dragIsSettling) return;
    state_.drag.reset();
    state_.dragIsSettling = false;
    changed();
    setDraggingFlag();  // the height held during the drag is reported now
}

void TodoPanelController::dragGestureEnded() {
    // Waiting one turn lets a drop handled in the same event start settling first. A drag that is
    // still not settling is then sent back, and the block left by Escape is lifted.
    QTimer::singleShot(0, this, [this] {
        if (!state_.dragIsSettling && state_.drag) settleDrag(false);
        state_.dragCancelled = false;
        changed();
    });
}

// While a card is dragged or lands the panel keeps its size; when the drag is over,
// a height that changed meanwhile is reported once.
void TodoPanelController::setDraggingFlag() {
    const bool dragging = state_.drag.has_value() || state_.dragIsSettling;
    // Only real changes reach the reporter, so each beginning is paired with one end. Picking up a
    // card turns the flag on, going over to settling leaves it on, and cancelDrag() turns it off.
    if (dragging == dragging_) return;
    dragging_ = dragging;
    if (dragging) {
        reporter_.dragBegan();
    } else {
        reporter_.dragEnded(reduceMotion_);
    }
}

}  // namespace quillon
