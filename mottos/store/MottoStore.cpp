// The motto store: construction and loading, the gate every change goes
// through with the choice of the menu-bar motto, the tick and its rotation,
// the read-outs, the settings and the moves.
#include "mottos/store/MottoStore.h"

#include <QPointer>
#include <QThread>
#include <cmath>

#include "core/log/DiagnosticFields.h"
#include "core/log/DiagnosticLog.h"
#include "mottos/model/MottoEngine.h"
#include "mottos/rules/MottoTextRules.h"
#include "mottos/store/MottoDiagnosticFields.h"
#include "core/errors/FailureSentence.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

// The order in the body matters: ticking_ is still false during load(), so the updateTickTimer()
// call inside setSnapshot() returns early, and the timer can first start once its callback is in
// place.
MottoStore::MottoStore(std::unique_ptr<MottoPersistence> persistence, bool startTicking, DiagnosticLog& diagnostics,
                       const Clock& clock, TimerSource& timers, QObject* parent)
    : QObject(parent),
      clock_(clock),
      diagnostics_(diagnostics),
      persistence_(std::move(persistence)),
      timer_(timers.makeTimer()),
      lastSwitch_(clock.now()) {
    load();
    // The timer belongs to the store and fires on its thread, so it never outlives it.
    timer_->setCallback([this] { tick(clock_.now()); });
    ticking_ = startTicking;
    updateTickTimer();
}

void MottoStore::updateTickTimer() {
    if (!ticking_) return;
    // Horizontal mode shows all displayed mottos at once and a single motto has no successor, so
    // neither needs a tick for rotation.
    const bool rotates =
        snapshot_.mode != MottoDisplayMode::horizontal && snapshot_.itemsIn(MottoRegion::displayed).size() >= 2;
    // A held toast does not count down, so by itself it does not keep the timer running;
    // pauseFeedback(false) calls this again to restart it.
    const bool wanted = rotates || locationDeadline_ || (feedbackDeadline_ && !feedbackPaused_);
    // This runs on every tick and after every snapshot assignment, so a timer already in the
    // wanted state is left undisturbed.
    if (wanted == timer_->isActive()) return;
    if (wanted) {
        timer_->start(kTickInterval, true);
    } else {
        timer_->stop();
    }
}

MottoStore::~MottoStore() = default;

void MottoStore::load() {
    try {
        // A load that yields no snapshot is not a failure: the store starts from the initial one
        // and becomes writable.
        setSnapshot(persistence_->load().value_or(MottoSnapshot::initial()));
        snapshot_.validate();
    } catch (...) {
        // Read-only from now on: a file that could not be read is never written.
        const std::exception_ptr failure = std::current_exception();
        setError(failureSentence(failure));
        diagnosticLoadError_ = DiagnosticLog::errorCode(failure);
        diagnostics_.record(kModule, QStringLiteral("load.failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticLoadError_}, {QStringLiteral("read_only"), QStringLiteral("true")}});
        return;
    }
    // Set nowhere else, so a load that threw leaves the store read-only for its whole life.
    writable_ = true;
    const QList<MottoItem> displayed = snapshot_.itemsIn(MottoRegion::displayed);
    setCurrentID(displayed.isEmpty() ? std::nullopt : std::optional<QUuid>(displayed.first().id));
    diagnostics_.record(kModule, QStringLiteral("load.succeeded"), logLevel::info, DiagnosticFields::motto(snapshot_));
}

// The mutation edits a copy, and snapshot_ is replaced only after the save returned, so an
// exception from either leaves memory as it was. Mutations may therefore throw to refuse a change;
// the exception ends here as an error text, a log record and false.
bool MottoStore::change(const Mutation& mutation, const QString& event) {
    assertMainThread();
    const QString operation = uuidString(makeUuid());
    // Taken before anything is touched, since the transition logged at the end compares it with
    // the published state.
    const LogFields before = DiagnosticFields::motto(snapshot_);

    if (!writable_) {
        // A sentence already showing (the load failure's) stays.
        setError(error_.value_or(kReadOnlyText));
        diagnostics_.record(kModule, event + QStringLiteral(".blocked"), logLevel::warning,
                            {{QStringLiteral("error"), QStringLiteral("read_only")}, {QStringLiteral("operation"), operation}});
        return false;
    }

    // The old order has to be kept now: once the new snapshot is published, chooseCurrent() could
    // no longer tell which motto followed a removed one.
    const QList<MottoItem> displayedBefore = snapshot_.itemsIn(MottoRegion::displayed);
    MottoSnapshot copy = snapshot_;
    try {
        // A refused change and a failed save are handled alike: nothing was applied yet.
        mutation(copy);
        // Saving comes before publishing, so observers are not shown a state that failed to be
        // stored.
        persistence_->save(copy);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        setError(failureSentence(failure));
        diagnosticWriteError_ = DiagnosticLog::errorCode(failure);
        diagnostics_.record(kModule, event + QStringLiteral(".failed"), logLevel::error,
                            {{QStringLiteral("error"), *diagnosticWriteError_}, {QStringLiteral("operation"), operation}});
        return false;
    }

    setSnapshot(std::move(copy));
    setError(std::nullopt);
    // From setSnapshot() up to this call currentID_ may name a motto that is no longer displayed;
    // current() returns nothing for it meanwhile.
    chooseCurrent(displayedBefore);
    // Reset by the next successful save, whereas the load error is kept.
    diagnosticWriteError_.reset();

    LogFields fields = DiagnosticFields::transition(before, DiagnosticFields::motto(snapshot_));
    fields[QStringLiteral("operation")] = operation;
    diagnostics_.record(kModule, event + QStringLiteral(".saved"), logLevel::info, std::move(fields));
    return true;
}

void MottoStore::chooseCurrent(const QList<MottoItem>& displayedBefore) {
    const QList<MottoItem> displayed = snapshot_.itemsIn(MottoRegion::displayed);
    const auto isDisplayed = [&displayed](const QUuid& id) {
        return std::any_of(displayed.cbegin(), displayed.cend(), [&id](const MottoItem& item) { return item.id == id; });
    };
    // A motto that is still displayed keeps its place in the menu bar and its running interval,
    // even if it was moved or renamed.
    if (currentID_ && isDisplayed(*currentID_)) return;

    // The menu bar goes on with the next motto of the old order, wrapping to the start.
    qsizetype previous = 0;
    // Without a current motto, or with one missing from the old list, the search counts from index
    // 0.
    for (qsizetype i = 0; i < displayedBefore.size(); ++i) {
        if (currentID_ && displayedBefore[i].id == *currentID_) previous = i;
    }
    std::optional<QUuid> next;
    // With old order A, B, C, D and current B, removing B and C tries index 2 (C, gone) and then
    // index 3 (D, chosen). If D was current and is removed, (3 + 1) % 4 wraps to A.
    for (qsizetype step = 1; step < displayedBefore.size() && !next; ++step) {
        const QUuid& candidate = displayedBefore[(previous + step) % displayedBefore.size()].id;
        if (isDisplayed(candidate)) next = candidate;
    }
    // Reached when the search found no successor, for example when the first motto is added to an
    // empty region. With nothing displayed, the current ID becomes empty.
    if (!next && !displayed.isEmpty()) next = displayed.first().id;
    setCurrentID(next);
    // The newly chosen motto gets a full interval before the next rotation.
    lastSwitch_ = clock_.now();
}

void MottoStore::assertMainThread() const {
    Q_ASSERT_X(QThread::currentThread() == thread(), "MottoStore", "the motto store is used on its own thread only");
}

// --- Tick ----------------------------------------------------------------------

void MottoStore::tick(Date now) {
    // The highlight and its deadline are cleared together, so that the deadline no longer keeps
    // the timer running.
    if (locationDeadline_ && now >= *locationDeadline_) {
        setLocatedID(std::nullopt);
        locationDeadline_.reset();
    }
    // Dismissing the toast also drops the undo item, so undo is available only as long as the
    // toast.
    if (feedbackDeadline_ && !feedbackPaused_ && now >= *feedbackDeadline_) dismissFeedback();
    if (snapshot_.mode != MottoDisplayMode::horizontal) rotate(now);
    // Deadlines may just have been cleared, so the timer can stop itself here.
    updateTickTimer();
}

// Advances by the whole intervals elapsed since lastSwitch_, not by counting ticks, so late or
// missed ticks do not slow the rotation.
void MottoStore::rotate(Date now) {
    const QList<MottoItem> displayed = snapshot_.itemsIn(MottoRegion::displayed);
    const qsizetype count = displayed.size();
    if (count < 2) return;
    const double elapsed = now.secondsSince(lastSwitch_);
    if (elapsed < 0 || !std::isfinite(elapsed)) {
        // The clock was set back: count the interval again from now instead of
        // holding the same motto until the clock catches up with the old switch.
        lastSwitch_ = now;
        return;
    }
    // With an interval of 30, three mottos and 130 seconds elapsed, floor(130 / 30) is 4 and 4 mod
    // 3 moves one motto on. The remainder is taken in floating point so that a huge elapsed time
    // is reduced before the cast to an integer.
    const double interval = snapshot_.interval;
    if (elapsed < interval) return;

    // Intervals that passed unseen (during sleep) advance several mottos at once.
    const qsizetype steps = static_cast<qsizetype>(std::fmod(std::floor(elapsed / interval), static_cast<double>(count)));
    // If the current ID is not in the list, counting starts from the first motto.
    qsizetype start = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (currentID_ && displayed[i].id == *currentID_) start = i;
    }
    // From index 2 of three mottos, one step gives (2 + 1) % 3 = 0, the first motto again.
    setCurrentID(displayed[(start + steps) % count].id);
    // The part of an interval left over is dropped: after 130 seconds at 30, the next switch is
    // due 30 seconds from now, not 20.
    lastSwitch_ = now;
}

// --- Read-outs -------------------------------------------------------------------

std::optional<MottoItem> MottoStore::current() const {
    if (!currentID_) return std::nullopt;
    for (const MottoItem& item : snapshot_.itemsIn(MottoRegion::displayed)) {
        if (item.id == *currentID_) return item;
    }
    return std::nullopt;
}

QString MottoStore::menuText() const {
    if (snapshot_.mode == MottoDisplayMode::horizontal) {
        QStringList lines;
        for (const MottoItem& item : snapshot_.itemsIn(MottoRegion::displayed)) {
            lines.append(MottoTextRules::menuBarText(item.text));
        }
        return lines.join(kHorizontalSeparator);
    }
    const auto shown = current();
    // Without a current motto the text is empty.
    return shown ? MottoTextRules::menuBarText(shown->text) : QString();
}

// A change blocked by read-only mode does not set the write error; that field reflects the last
// attempted write.
LogFields MottoStore::diagnosticStatus() const {
    return DiagnosticFields::storeStatus(writable_, diagnosticLoadError_, diagnosticWriteError_);
}

// The first status is queued instead of delivered inside this call. The active flag is shared by
// the queued deliveries and the returned Subscription, and the pending flag merges signals.
Subscription MottoStore::subscribeToStatus(QObject* context, std::function<void(const MottoStatus&)> handler) {
    auto active = std::make_shared<bool>(true);
    auto pending = std::make_shared<bool>(false);
    const QPointer<const QObject> source(this);
    subscription_detail::deliverLater(source, context, active, [this, handler] { handler(status()); });
    // One delivery per burst of assignments, reading the store as it is once the operation is over.
    auto connection = connect(this, &MottoStore::statusTouched, context, [this, source, context, active, pending, handler] {
        // One change can emit statusTouched twice, from setSnapshot() and from setCurrentID(); the
        // second finds a delivery already queued.
        if (*pending) return;
        *pending = true;
        subscription_detail::deliverLater(source, context, active, [this, pending, handler] {
            *pending = false;
            // The pending flag is cleared before the handler runs, so a change made by the handler
            // itself queues a new delivery.
            handler(status());
        });
    });
    return Subscription(std::move(connection), std::move(active));
}

// --- Settings and moves ----------------------------------------------------------

bool MottoStore::configure(std::optional<MottoDisplayMode> mode, std::optional<int> interval,
                           std::optional<bool> showNewMottosInMenuBar) {
    const bool saved = change(
        [&](MottoSnapshot& copy) {
            // Thrown inside the mutation, so that the gate turns an invalid interval into an error
            // text and a log record; thrown outside, it would reach the caller.
            if (interval && !MottoSnapshot::isValidInterval(*interval)) throw MottoFailure(MottoFailure::Case::invalidInterval);
            if (mode) copy.mode = *mode;
            if (interval) copy.interval = *interval;
            if (showNewMottosInMenuBar) copy.showNewMottosInMenuBar = *showNewMottosInMenuBar;
        },
        QStringLiteral("configure(mode:interval:showNewMottosInMenuBar:)"));
    // The current motto stays a full interval under the new setting.
    if (saved && (mode || interval)) lastSwitch_ = clock_.now();
    return saved;
}

bool MottoStore::move(const QUuid& id, MottoRegion region, qsizetype index) {
    return change([&](MottoSnapshot& copy) { MottoEngine::move(id, region, index, copy); }, QStringLiteral("move(_:to:at:)"));
}

// The position is looked up by the item's own region, so a stale copy of a motto that has since
// changed region gives false.
bool MottoStore::canMoveBy(const MottoItem& item, qsizetype offset) const {
    if (offset == 0) return false;
    const auto position = snapshot_.position(item.id, item.region);
    if (!position) return false;
    const qsizetype target = *position + offset;
    return target >= 0 && target < snapshot_.itemsIn(item.region).size();
}

void MottoStore::moveBy(const MottoItem& item, qsizetype offset) {
    if (!canMoveBy(item, offset)) return;
    // move() takes an insertion point in the list before the move, which still contains the motto.
    // Moving index 1 down by one needs 1 + 1 + 1 = 3, the gap after its neighbour; moving it up
    // needs just 1 - 1 = 0.
    const qsizetype target = *snapshot_.position(item.id, item.region) + offset + (offset > 0 ? 1 : 0);
    move(item.id, item.region, target);
}

// --- Published values -------------------------------------------------------------
// Every assignment notifies, even of an equal value.

void MottoStore::setSnapshot(MottoSnapshot snapshot) {
    snapshot_ = std::move(snapshot);
    // Runs before the signals, so observers already see isTicking() match the new snapshot.
    updateTickTimer();
    emit snapshotChanged(snapshot_);
    emit statusTouched();
}

void MottoStore::setCurrentID(const std::optional<QUuid>& id) {
    currentID_ = id;
    emit currentIDChanged(currentID_);
    emit statusTouched();
}

// Does not emit statusTouched, because MottoStatus carries no error.
void MottoStore::setError(const std::optional<QString>& text) {
    error_ = text;
    emit errorChanged(error_);
}

// Assigns only the toast; notify() and dismissFeedback() keep its deadline and pause state in
// step.
void MottoStore::setFeedback(const std::optional<Feedback>& feedback) {
    feedback_ = feedback;
    emit feedbackChanged(feedback_);
}

void MottoStore::setDraft(const std::optional<QString>& text) {
    draft_ = text;
    emit draftChanged(draft_);
}

void MottoStore::setDraftRegion(const std::optional<MottoRegion>& region) {
    draftRegion_ = region;
    emit draftRegionChanged(draftRegion_);
}

void MottoStore::setDraftNotice(const std::optional<QString>& text) {
    draftNotice_ = text;
    emit draftNoticeChanged(draftNotice_);
}

void MottoStore::setCompositionText(const std::optional<QString>& text) {
    compositionText_ = text;
    emit compositionTextChanged(compositionText_);
}

void MottoStore::setEditingID(const std::optional<QUuid>& id) {
    editingID_ = id;
    emit editingIDChanged(editingID_);
}

void MottoStore::setArchivePage(bool shown) {
    archivePage_ = shown;
    emit archivePageChanged(archivePage_);
}

// Leaves locationDeadline_ alone: restore() and tick() clear it, and highlightRestoredItem() sets
// it.
void MottoStore::setLocatedID(const std::optional<QUuid>& id) {
    locatedID_ = id;
    emit locatedIDChanged(locatedID_);
}

}  // namespace quillon
