#pragma once
// The to-do panel's behaviour, apart from drawing: it owns the panel's state
// (page, questions, parked action, sort mode, expansion, draft, countdown choice,
// drag in progress), follows the to-do store, carries out what the panel's
// controls ask for through the store's operations, handles Escape, and reports
// the height the panel wants to the shell. Views read `state()` and the store,
// redraw on `stateChanged`, and forward every intent here; nothing here draws.
//
// Main thread only. Actions the user confirmed run one turn of the event loop
// after the question closes; changes that alter the panel's height run through
// the shell's content transition when it supplies one.
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

#include "core/store/AppStore.h"
#include "shell/panel/MenuBarPanelSizing.h"
#include "shell/panel/PanelHeightReporter.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "todo-panel/model/TodoEscapeStep.h"
#include "todo-panel/model/TodoPanelState.h"
#include "todo-panel/model/TodoTimerIntent.h"

namespace quillon {

class ModuleSoundPlayer;
class ReducedMotion;

class TodoPanelController final : public QObject {
    Q_OBJECT

public:
    // What the shell hands the panel when it builds it.
    struct Callbacks {
        std::function<void()> openSettings;
        std::function<void()> closePopover;
        std::function<void(double)> onHeightChange;
        std::function<void(double, bool)> onContentResize;                      // optional
        std::function<void(bool, std::function<void()>)> onContentTransition;  // optional; runs the change before returning
    };

    // A timer to start: the to-do, the mode and, for a countdown, its minutes.
    struct StartRequest {
        QUuid itemID;
        ClockMode mode = ClockMode::stopwatch;
        std::optional<int> minutes;
    };

    // `sizing` is the panel window's shared heights: the maximum is read, the natural
    // height written. `clock` gives the moment a timer is started, paused or resumed
    // at; `measure` (not owned) sizes text for the height model.
    TodoPanelController(AppStore& store, MenuBarPanelSizing& sizing, const Clock& clock, Callbacks callbacks,
                        const TodoTextMeasure& measure, QObject* parent = nullptr);
    ~TodoPanelController() override;

    AppStore& store() const { return store_; }
    const TodoPanelState& state() const { return state_; }
    bool reduceMotion() const { return reduceMotion_; }
    Date now() const { return clock_.now(); }

    // --- Inputs from the shell ----------------------------------------------

    // The to-do module's alert player (not owned); the header offers to silence it.
    void setSound(ModuleSoundPlayer* sound);
    bool isAlerting() const;
    MenuBarPanelSizing& sizing() const { return sizing_; }
    // The largest height the panel may take, and the natural height last reported.
    double maximumHeight() const { return sizing_.maximumHeight(); }
    double naturalHeight() const { return sizing_.naturalHeight(); }
    // The desktop's reduce-motion setting, followed from `source` (not owned) or set directly.
    void followReducedMotion(ReducedMotion* source);
    void setReduceMotion(bool reduceMotion);

    // --- Lifecycle -----------------------------------------------------------

    // The panel's content came on screen: the expansion is set up once, then the
    // first height report.
    void appeared();
    // The panel was hidden: the reminder editor closes, a drag is cancelled, an open
    // creation draft is saved or dropped, and a held toast runs again.
    void disappeared();

    // --- Heights -------------------------------------------------------------

    TodoPanelHeightInputs heightInputs() const;
    double contentNaturalHeight() const;
    // The banner under the header: the error, else the reminder delivery notice.
    double errorBannerHeight() const;
    std::optional<QString> panelError() const;
    std::optional<QString> deliveryNotice() const;
    bool showsFirstTaskEmptyState() const;
    bool showsFirstTaskComposer() const;
    // Reports the current height now (sort mode toggled, or a caller asks).
    void reportContentResize();

    // --- Timers ---------------------------------------------------------------

    // The one entry point of every timer control: asks first when a running or
    // paused session would end, else carries the intent out at once.
    void requestTimer(const TodoTimerIntent& intent);
    void performTimerIntent(const TodoTimerIntent& intent);
    void transitionCountdown(const PopoverPage& target, std::optional<StartRequest> starting, bool stopping);
    // The timer question's answers: confirming acts one turn later, and only while
    // the store's session still equals the one the question was asked about.
    void confirmTimerQuestion();
    void cancelTimerQuestion();
    // The timer card's buttons.
    void pauseTimer();
    void resumeTimer();
    void stopTimer() { requestTimer(TodoTimerIntent::stop()); }
    // The countdown set-up page.
    void setCountdownSelection(const TodoCountdownSelection& selection);
    void cancelCountdownSetup() { transitionCountdown(PopoverPage::list(), std::nullopt, false); }
    void startCountdown(const QUuid& itemID, int minutes) {
        requestTimer(TodoTimerIntent::start(itemID, ClockMode::countdown, minutes));
    }

    // --- Parked actions and the toast -------------------------------------------

    // The list's controls park an action that needs consent (a new one replaces the old).
    void setPending(const PendingAction& action);
    void cancelPending();
    void confirmPendingAction(const PendingAction& action);
    void execute(const PendingAction& action);
    // The toast's button: undo, or back to the list after a restore.
    void performFeedbackAction();
    void dismissFeedback();
    void setFeedbackInteraction(bool interacting);

    // --- Header, archive -----------------------------------------------------------

    void showArchive();
    void showList();
    void startSorting();
    void endSorting();
    void stopRinging();
    void openSettings();
    void restore(const TodoItem& item);

    // --- Escape ---------------------------------------------------------------------

    // Ends the innermost open activity; closes the panel when nothing is left open.
    TodoEscapeStep handleEscape();

    // --- The in-place draft (the list's editors drive it) ---------------------

    void beginDraft(const Draft& draft, const QString& existing, std::optional<QPointF> clickLocation);
    void beginDraftImmediately(const Draft& draft, const QString& existing, std::optional<QPointF> clickLocation);
    void setDraftText(const QString& text);
    void setDraftComposition(const std::optional<QString>& composition);
    void submitDraft();
    void submitDraftImmediately();
    void cancelDraft();
    // The panel moves on: a blank draft is dropped, any other is saved; nothing while composing.
    void commitPendingCreation();
    bool draftExceedsLimit() const;
    QString draftEditingText() const;

    // --- Expansion --------------------------------------------------------------------

    QSet<QUuid> effectiveExpanded() const;
    void applyExpansion();
    // The card's expand or collapse control.
    void toggleExpansion(const QUuid& itemID);
    // The menu's add-subtask entry: expands the to-do, then opens its new-subtask draft.
    void addSubtaskFromMenu(const QUuid& itemID);

    // --- Reminder editor and drags (the reminder and reorder features drive them) -----

    void openReminderEditor(const QUuid& itemID);
    void closeReminderEditor();
    void beginDrag(const TodoPanelDrag& drag);
    // What lands a drag: the reorder feature installs its animated landing; without
    // one a drag simply ends where it is, committing nothing.
    void setDragSettler(std::function<void(bool commit)> settler) { settleDrag_ = std::move(settler); }
    void settleDrag(bool commit);
    // The landing of a settled drag is under way (drag updates and new settles wait).
    void setDragIsSettling(bool settling);
    void cancelDrag();
    // The drag gesture ended or was interrupted: one turn later an unsettled drag is
    // settled without committing and the Escape mark is cleared.
    void dragGestureEnded();

signals:
    void stateChanged();

private:
    void changed();
    // Runs `change` through the shell's content transition when it supplies one.
    void transition(const std::function<void()>& change);
    void observeHeight();
    void snapshotPublished(const TodoSnapshot& snapshot);
    void sessionChanged(const std::optional<ClockSession>& session);
    void reminderLocationChanged(const std::optional<ReminderLocation>& location);
    void preferencesPublished(const Preferences& preferences);
    void setSorting(bool sorting);
    void setDraggingFlag();
    double computeNaturalHeight() const;

    AppStore& store_;
    const Clock& clock_;
    Callbacks callbacks_;
    const TodoTextMeasure& measure_;
    MenuBarPanelSizing& sizing_;
    QPointer<ModuleSoundPlayer> sound_;
    QMetaObject::Connection soundConnection_;
    QMetaObject::Connection motionConnection_;
    TodoPanelState state_;
    PanelHeightReporter reporter_;
    bool reduceMotion_ = false;
    bool dragging_ = false;
    // What the height handlers last saw: they report on changes only.
    struct SeenHeights {
        double natural = 0;
        double maximum = 0;
        bool reduceMotion = false;
        friend bool operator==(const SeenHeights&, const SeenHeights&) = default;
    };
    std::optional<SeenHeights> seenHeights_;
    std::function<void(bool)> settleDrag_;

    // The last values the change handlers saw, so they act on changes only.
    std::optional<ClockSession> lastSession_;
    QList<QUuid> lastActiveIDs_;
    std::optional<QUuid> lastSelectedID_;
    SubtaskExpansion lastExpansion_;
};

}  // namespace quillon
