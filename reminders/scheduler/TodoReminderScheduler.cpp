#include "reminders/scheduler/TodoReminderScheduler.h"

#include <QPointer>

#include "core/store/ReminderDates.h"
#include "reminders/scheduler/TodoReminderFormat.h"

namespace quillon {

namespace {

QHash<QUuid, TodoReminderRequest> keyed(const QList<TodoReminderRequest>& requests) {
    QHash<QUuid, TodoReminderRequest> map;
    for (const TodoReminderRequest& request : requests) map.insert(request.itemID, request);
    return map;
}

}  // namespace

TodoReminderScheduler::TodoReminderScheduler(std::unique_ptr<TodoReminderTransport> transport, const Clock& clock,
                                             QObject* parent)
    : QObject(parent), transport_(std::move(transport)), clock_(clock) {}

TodoReminderScheduler::~TodoReminderScheduler() {
    // Gone in the middle of a pass (the app quits): what it changed is recorded now.
    if (batchOpen_) transport_->endChanges();
}

QList<TodoReminderRequest> TodoReminderScheduler::wantedRequests(const QList<TodoItem>& items) {
    QList<TodoReminderRequest> wanted;
    for (const TodoItem& item : items) {
        if (item.completedAt || !item.reminder) continue;
        wanted.append(TodoReminderRequest{item.id, item.title,
                                          TodoReminder{item.reminder->revision, floorToMinute(item.reminder->date)},
                                          false});
    }
    return wanted;
}

void TodoReminderScheduler::update(const QList<TodoItem>& items, bool force) {
    QList<TodoReminderRequest> wanted = wantedRequests(items);
    const bool unchanged = keyed(wanted) == keyed(desired_);
    if (!force && unchanged && hasReconciled_ && (!lastError_ || running_)) return;
    hasReconciled_ = true;
    desired_ = std::move(wanted);
    ++revision_;
    // A run under way sees the new revision before its next addition and at the end of its pass.
    if (running_) return;
    startRun();
}

void TodoReminderScheduler::startRun() {
    running_ = true;
    // The run starts on a later pass, after the change that asked for it has finished
    // (the to-do store calls in the middle of saving, and clears its reminder error after).
    QMetaObject::invokeMethod(
        this,
        [this] {
            QPointer<TodoReminderScheduler> self(this);
            transport_->pending([self](const QList<TodoReminderRequest>& pending) {
                if (!self) return;
                self->pendingMap_ = keyed(pending);
                self->beginPass();
            });
        },
        Qt::QueuedConnection);
}

void TodoReminderScheduler::beginPass() {
    if (!batchOpen_) {
        batchOpen_ = true;
        transport_->beginChanges();
    }
    passRevision_ = revision_;
    passWanted_ = desired_;
    const RequestMap wantedMap = keyed(passWanted_);

    // Stale: no longer wanted, or wanted with another reminder. A changed title alone is
    // not stale; the addition below replaces such a request in place.
    QStringList staleIdentifiers;
    for (auto it = pendingMap_.begin(); it != pendingMap_.end();) {
        const auto wanted = wantedMap.constFind(it.key());
        if (wanted == wantedMap.constEnd() || !(wanted->reminder == it->reminder)) {
            staleIdentifiers.append(todoReminderFormat::identifier(it.key()));
            it = pendingMap_.erase(it);
        } else {
            ++it;
        }
    }
    transport_->remove(staleIdentifiers);

    QPointer<TodoReminderScheduler> self(this);
    transport_->pruneDelivered(passWanted_, [self] {
        if (!self) return;
        self->passFailure_.reset();
        self->nextIndex_ = 0;
        self->addNext();
    });
}

void TodoReminderScheduler::addNext() {
    // A loop rather than recursion: a transport may answer before `add` returns.
    while (nextIndex_ < passWanted_.size()) {
        if (revision_ != passRevision_) break;
        const TodoReminderRequest request = passWanted_[nextIndex_];
        const Date now = clock_.now();
        const auto standing = pendingMap_.constFind(request.itemID);
        if (request.reminder.date <= now || (standing != pendingMap_.constEnd() && *standing == request)) {
            ++nextIndex_;
            continue;
        }
        addInFlight_ = true;
        addAnsweredAtOnce_ = false;
        QPointer<TodoReminderScheduler> self(this);
        transport_->add(request, now, [self, request](std::optional<Error> error) {
            if (!self) return;
            self->added(request, error);
        });
        if (!self) return;
        addInFlight_ = false;
        if (!addAnsweredAtOnce_) return;  // added() resumes the loop when the answer comes
    }
    endPass();
}

void TodoReminderScheduler::added(const TodoReminderRequest& request, const std::optional<Error>& error) {
    if (error) {
        passFailure_ = kFailurePrefix + error->description;
    } else {
        pendingMap_.insert(request.itemID, request);
    }
    ++nextIndex_;
    if (addInFlight_) {
        addAnsweredAtOnce_ = true;
        return;
    }
    addNext();
}

void TodoReminderScheduler::endPass() {
    // The centre records what the pass changed, once.
    if (batchOpen_) {
        batchOpen_ = false;
        transport_->endChanges();
    }
    if (revision_ != passRevision_) {
        beginPass();
        return;
    }
    // The run ends before anyone hears of its outcome, so that an update made from
    // `onError` starts a new run instead of being left to this one.
    running_ = false;
    passWanted_.clear();
    if (passFailure_ != lastError_) {
        lastError_ = passFailure_;
        if (onError) onError(lastError_);
    }
}

}  // namespace quillon
