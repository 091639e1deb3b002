/*
 * Turns the store's state into what the panel displays and turns user intents into store calls.
 * Most readouts are computed from the store on request, so a view only has to reread them on
 * changed(). A store state change passes through storeStateChanged(), which drops an outdated end
 * question and starts a height switch when a session appears or disappears. Each switch takes a
 * new transitionID_, and its callbacks act only while that number is current. The store,
 * measurement and clock are held by reference and must outlive the controller.
 */
#include "pomodoro/panel/PomodoroPanelController.h"

#include <cmath>

#include "platform/motion/ReducedMotion.h"
#include "pomodoro/layout/PomodoroPanelLayout.h"
#include "pomodoro/panel/PomodoroPanelText.h"
#include "pomodoro/store/PomodoroStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"

namespace quillon {

namespace {

double baseHeight(bool ready) { return PomodoroPanelLayout(ready).baseHeight(); }
double upperHeight(bool ready) { return PomodoroPanelLayout(ready).upperHeight(); }

}  // namespace

// lastReady_ is filled by calling ready(), which reads store_. This works because store_ is
// declared, and so initialised, first.
PomodoroPanelController::PomodoroPanelController(PomodoroStore& store, PomodoroHeightMeasurement& measurement,
                                                 const Clock& clock, Callbacks callbacks, DayCalendar calendar,
                                                 QObject* parent)
    : QObject(parent),
      store_(store),
      measurement_(measurement),
      clock_(clock),
      callbacks_(std::move(callbacks)),
      calendar_(std::move(calendar)),
      lastReady_(ready()) {
    // Remembers a session already running, so the first state change is not mistaken for a new
    // one.
    if (store.state().session) lastItemID_ = store.state().session->itemID;
    connect(&store, &PomodoroStore::stateChanged, this, &PomodoroPanelController::storeStateChanged);
    // The list deduces one pointer type, so signals can share it only if their signatures match.
    for (auto signal : {&PomodoroStore::errorChanged, &PomodoroStore::feedbackChanged}) {
        connect(&store, signal, this, &PomodoroPanelController::changed);
    }
    connect(&store, &PomodoroStore::nowChanged, this, &PomodoroPanelController::changed);
    connect(&store, &PomodoroStore::completionReminderChanged, this, &PomodoroPanelController::changed);
    connect(&store, &PomodoroStore::settingsRetryChanged, this, &PomodoroPanelController::changed);
}

PomodoroPanelController::~PomodoroPanelController() = default;

// Drops the old player's connection first, so a replaced player no longer triggers redraws. Null
// leaves the panel without a sound.
void PomodoroPanelController::setSound(ModuleSoundPlayer* sound) {
    disconnect(soundConnection_);
    sound_ = sound;
    if (sound) soundConnection_ = connect(sound, &ModuleSoundPlayer::sourceChanged, this, &PomodoroPanelController::changed);
    emit changed();
}

// An explicit override wins, even when it is false. Otherwise the followed setting decides, and
// with none set or left alive motion is not reduced.
bool PomodoroPanelController::reduceMotion() const {
    if (reduceMotionOverride_) return *reduceMotionOverride_;
    return motion_ && motion_->isReduced();
}

// --- What the panel shows -----------------------------------------------------

bool PomodoroPanelController::ready() const { return !store_.state().session.has_value(); }

bool PomodoroPanelController::paused() const {
    const auto& session = store_.state().session;
    return session && session->phase == ClockPhase::paused;
}

QString PomodoroPanelController::title() const {
    if (ready()) return QStringLiteral("准备专注");
    const QString word = PomodoroPanelText::kindWord(store_.state().kind);
    return paused() ? word + QStringLiteral("已暂停") : QStringLiteral("正在") + word;
}

QString PomodoroPanelController::subtitleKey() const {
    return ready() ? QStringLiteral("时长") : QStringLiteral("剩余时间");
}

QString PomodoroPanelController::displayTime() const { return store_.displayTime(); }

QString PomodoroPanelController::timeAccessibilityLabel() const {
    return (ready() ? QStringLiteral("专注时长 ") : QStringLiteral("剩余时间 ")) + displayTime();
}

std::optional<PomodoroPanelController::ActionButton> PomodoroPanelController::firstAction() const {
    if (ready()) return std::nullopt;
    const QString word = PomodoroPanelText::kindWord(store_.state().kind);
    const bool writable = store_.isWritable();
    if (paused()) {
        return ActionButton{Action::resume, QStringLiteral("继续"), QStringLiteral("play.fill"), true, writable,
                            QStringLiteral("继续") + word};
    }
    return ActionButton{Action::pause, QStringLiteral("暂停"), QStringLiteral("pause.fill"), false, writable,
                        QStringLiteral("暂停") + word};
}

// Start needs both lengths to be valid, so an unusable rest length also blocks starting a focus.
PomodoroPanelController::ActionButton PomodoroPanelController::secondAction() const {
    const PomodoroState& state = store_.state();
    const QString word = PomodoroPanelText::kindWord(state.kind);
    if (ready()) {
        const bool usable = store_.isWritable() && state.focus.isValid() && state.rest.isValid();
        return ActionButton{Action::start, QStringLiteral("开始"), QStringLiteral("play.fill"), true, usable,
                            QStringLiteral("开始") + word};
    }
    return ActionButton{Action::end, QStringLiteral("结束"), QStringLiteral("stop.fill"), false, store_.isWritable(),
                        QStringLiteral("结束") + word};
}

bool PomodoroPanelController::isAlerting() const { return sound_ && sound_->isAlerting(); }

// The control stays while either the reminder or the sound remains, so a sound that ends by itself
// does not remove it as long as the reminder stands.
bool PomodoroPanelController::showsStopRinging() const {
    return store_.completionReminder().has_value() || isAlerting();
}

// A pending settings retry is tested first, as it alone offers the retry button. The visible
// message is a short fixed one, while the store's own error text goes to accessibility.
std::optional<PomodoroPanelController::ErrorToast> PomodoroPanelController::errorToast() const {
    if (!store_.error()) return std::nullopt;
    ErrorToast toast;
    toast.accessibilityMessage = *store_.error();
    if (store_.hasSettingsRetry()) {
        toast.message = QStringLiteral("番茄钟设置未能保存");
        toast.offersRetry = true;
    } else if (store_.isWritable()) {
        toast.message = QStringLiteral("番茄钟状态未能保存");
    } else {
        toast.message = QStringLiteral("无法读取番茄钟数据");
    }
    return toast;
}

DurationSelectionState PomodoroPanelController::selection(PomodoroKind kind) const {
    const PomodoroDuration& duration = store_.state().duration(kind);
    DurationSelectionState selection;
    selection.minutes = int(duration.minutes);
    if (duration.customMinutes) selection.customMinutes = int(*duration.customMinutes);
    selection.customSelected = duration.customSelected;
    selection.draft = duration.draft;
    return selection;
}

bool PomodoroPanelController::showsHint(PomodoroKind kind) const {
    return store_.state().duration(kind).draft.has_value();
}

bool PomodoroPanelController::durationsEnabled() const { return store_.isWritable(); }

std::optional<QString> PomodoroPanelController::feedback() const { return store_.feedback(); }

qint64 PomodoroPanelController::plannedFocusMinutes() const { return store_.state().plannedFocusMinutes; }
qint64 PomodoroPanelController::plannedRestMinutes() const { return store_.state().plannedRestMinutes; }

// Whole minutes only, cut and not rounded: 119 seconds give 1 and 59 give 0.
qint64 PomodoroPanelController::todayMinutes() const {
    return qint64(std::trunc(store_.todaySeconds(calendar_) / 60));
}

int PomodoroPanelController::todayCompletions() const { return store_.todayCompletions(calendar_); }

QList<PomodoroRecord> PomodoroPanelController::shownRecords() const {
    // mid() stops at the end of the list, so two records simply give two.
    return store_.todayRecords(calendar_).mid(0, kShownRecords);
}

QString PomodoroPanelController::disclosureAccessibilityLabel() const {
    return QStringLiteral("今日专注，%1 分钟，完成 %2 次，%3")
        .arg(todayMinutes())
        .arg(todayCompletions())
        .arg(expanded_ ? QStringLiteral("收起") : QStringLiteral("展开"));
}

// --- Intents --------------------------------------------------------------------

void PomodoroPanelController::silenceAlert() {
    if (sound_ && sound_->isAlerting()) sound_->stop();
}

void PomodoroPanelController::perform(Action action) {
    switch (action) {
    case Action::start: start(); break;
    case Action::pause: pause(); break;
    case Action::resume: resume(); break;
    case Action::end: end(); break;
    }
}

// When the store refuses to start, the alert keeps sounding and the edited field stays as it is.
// Pause and resume differ: they silence the alert before asking the store.
void PomodoroPanelController::start() {
    if (!store_.startFocus(now())) return;
    silenceAlert();
    setEditing(std::nullopt);
}

void PomodoroPanelController::pause() {
    silenceAlert();
    store_.pause(now());
}

void PomodoroPanelController::resume() {
    silenceAlert();
    store_.resume(now());
}

// Does nothing when idle. A rest stops immediately, while a focus only records its id here and
// runs on until confirmEnd().
void PomodoroPanelController::end() {
    const auto& session = store_.state().session;
    if (!session) return;
    silenceAlert();
    // Only a focus asks first: ending it early loses its completion and its rest.
    if (store_.state().kind == PomodoroKind::rest) {
        store_.stop(std::nullopt, now());
        return;
    }
    setEndingID(session->itemID);
}

void PomodoroPanelController::confirmEnd() {
    if (!endingID_) return;
    // Copied because stopping can bring a state change whose handler clears endingID_. The call to
    // setEndingID() afterwards then finds nothing to change and emits nothing.
    const QUuid id = *endingID_;
    store_.stop(id, now());
    setEndingID(std::nullopt);
}

void PomodoroPanelController::cancelEnd() { setEndingID(std::nullopt); }

void PomodoroPanelController::setEndingID(std::optional<QUuid> id) {
    if (endingID_ == id) return;
    endingID_ = id;
    emit changed();
}

// Clears both conditions that showsStopRinging() tests.
void PomodoroPanelController::stopRinging() {
    silenceAlert();
    store_.clearCompletionReminder();
}

void PomodoroPanelController::openSettings() {
    if (callbacks_.openSettings) callbacks_.openSettings();
}

void PomodoroPanelController::retrySettings() { store_.retrySettings(); }

void PomodoroPanelController::dismissError() { store_.dismissError(); }

// Handles one layer per press: the end question, then the edited field, then the panel. With a
// field being edited, the first press drops its draft and the second closes the panel.
void PomodoroPanelController::escape() {
    if (endingID_) {
        cancelEnd();
        return;
    }
    if (!editing_) {
        if (callbacks_.close) callbacks_.close();
        return;
    }
    const PomodoroKind kind = *editing_;
    store_.cancelCustom(kind);
    // Reset directly, because setEditing() would commit the field being left instead of cancelling
    // it.
    editing_.reset();
    emit changed();
}

// Ends editing in whichever field was active, so choosing a focus preset while the rest field is
// open commits the rest draft.
void PomodoroPanelController::select(qint64 minutes, PomodoroKind kind) {
    store_.select(minutes, kind);
    setEditing(std::nullopt);
}

void PomodoroPanelController::beginCustom(PomodoroKind kind) {
    // The draft is opened before editing is announced, since the view moves the keyboard focus
    // only to a field that has one.
    store_.beginCustom(kind);
    setEditing(kind);
}

void PomodoroPanelController::editCustom(const QString& text, PomodoroKind kind) { store_.editCustom(text, kind); }

void PomodoroPanelController::submitCustom(PomodoroKind kind) {
    if (!store_.state().duration(kind).isValid()) return;
    store_.commitCustom(kind);
    // This commits the same kind a second time, which has no effect once the draft is gone.
    setEditing(std::nullopt);
}

// Repeating the current kind returns early, which ends the echo from a field that was focused by
// code.
void PomodoroPanelController::setEditing(std::optional<PomodoroKind> kind) {
    if (editing_ == kind) return;
    const std::optional<PomodoroKind> left = editing_;
    // Set before the commit below, because that can trigger a redraw. With the old kind still in
    // place, the view could pull the focus back into the field being left.
    editing_ = kind;
    // The store does nothing for a kind without a draft, and keeps an unusable one.
    if (left) store_.commitCustom(*left);
    emit changed();
}

void PomodoroPanelController::toggleExpanded() {
    expanded_ = !expanded_;
    emit changed();
}

// --- Lifecycle and heights ---------------------------------------------------------

void PomodoroPanelController::appeared(bool qaExpanded) {
    expanded_ = qaExpanded;
    layoutReady_ = ready();
    emit changed();
}

void PomodoroPanelController::setQaExpanded(bool qaExpanded) {
    if (expanded_ == qaExpanded) return;
    expanded_ = qaExpanded;
    emit changed();
}

void PomodoroPanelController::disappeared() {
    // Taken first, so a resize still under way can no longer change the layout or report a height
    // after the panel is hidden.
    ++transitionID_;
    store_.closeEditor();
    // Cleared directly, as closeEditor() has already dealt with the drafts.
    editing_.reset();
    endingID_.reset();
    layoutReady_ = ready();
    transitioning_ = false;
    emit changed();
}

// The new height is stored even during a switch, but not reported then, so it does not disturb the
// animation. The completion callback reads the stored value and catches up.
void PomodoroPanelController::footerHeightChanged(double height) {
    if (height == measurement_.footerHeight) return;
    measurement_.footerHeight = height;
    if (!transitioning_ && callbacks_.onHeightChange) callbacks_.onHeightChange(height + baseHeight(ready()));
}

void PomodoroPanelController::storeStateChanged() {
    const auto& session = store_.state().session;
    const std::optional<QUuid> itemID = session ? std::optional(session->itemID) : std::nullopt;
    // When one session directly replaces another, the id changes but ready() stays false, so the
    // question is dropped without any height switch.
    if (itemID != lastItemID_) {
        lastItemID_ = itemID;
        // A question about a session that has ended (say the focus ran out) must not
        // end the one that followed.
        if (endingID_ && endingID_ != itemID) endingID_.reset();
    }
    const bool nowReady = ready();
    if (nowReady != lastReady_) {
        // Updated before the call, so a state change arriving during readyChanged() does not start
        // the same switch twice.
        lastReady_ = nowReady;
        readyChanged(nowReady);
    }
    emit changed();
}

// Switches at once when motion is reduced, the panel is not on screen or no animated callback
// exists. Otherwise it passes the window a resize, and layoutReady_ keeps the old layout until
// update runs.
void PomodoroPanelController::readyChanged(bool r) {
    // Raised for immediate switches too, which cancels an animation still in progress.
    const quint64 id = ++transitionID_;
    const double footer = measurement_.footerHeight;
    const bool presented = callbacks_.isPresented && callbacks_.isPresented();
    if (reduceMotion() || !presented || !callbacks_.onHeightTransition) {
        layoutReady_ = r;
        transitioning_ = false;
        if (callbacks_.onHeightChange) callbacks_.onHeightChange(baseHeight(r) + footer);
        return;
    }
    transitioning_ = true;
    PomodoroPanelResize resize;
    resize.height = baseHeight(r) + footer;
    // Starts from the layout being drawn, not from the opposite of the target. If a session starts
    // and ends before update runs, the idle layout is still shown, so source and target are both
    // the idle height. The opposite is used only when no layout has been recorded yet.
    resize.sourceUpperHeight = upperHeight(layoutReady_.value_or(!r));
    resize.targetUpperHeight = upperHeight(r);
    // Rounded up on its own, so 40.2 becomes 41, while the total height keeps the exact footer.
    resize.footerHeight = std::ceil(footer);
    // The window may call back after the controller is destroyed, and the guarded pointer is then
    // null.
    const QPointer<PomodoroPanelController> self(this);
    resize.update = [self, id, r] {
        if (!self || self->transitionID_ != id) return;
        self->layoutReady_ = r;
        emit self->changed();
    };
    resize.completion = [self, id, r] {
        if (!self || self->transitionID_ != id) return;
        self->transitioning_ = false;
        if (self->callbacks_.onHeightChange) {
            // Reads the footer again: if it grew from 40 to 60 during the resize, the final report
            // uses 60.
            self->callbacks_.onHeightChange(baseHeight(r) + self->measurement_.footerHeight);
        }
        emit self->changed();
    };
    // Called last, with transitioning_ already set, so callbacks run straight from this call still
    // leave the right final state.
    callbacks_.onHeightTransition(resize);
}

}  // namespace quillon
