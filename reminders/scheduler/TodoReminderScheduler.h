#pragma once
// Keeps the notification centre's pending and delivered to-do reminders equal to
// the wanted set. `update` turns the open to-dos into wanted requests; a run
// (at most one at a time) reads the pending requests once, removes the stale
// ones, withdraws delivered notifications that no longer apply and adds what is
// missing. A run that sees a newer update between two steps starts another pass
// on its own copy of the pending list, so no update is lost and the centre is read
// once per run. A reminder whose minute has come is never scheduled again.
//
// A run starts on a later pass of the event loop than the update that asked for it.
// Each pass is one batch of changes for the centre, which records it once (its
// pending file is written once per pass, not once per reminder); the additions go
// one after another as the centre answers, each answer on a later pass of the event
// loop, so the app answers (and quits) while thousands are scheduled.
// Main thread only; time comes from the injected clock.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/todo/TodoItem.h"
#include "platform/foundation/Clock.h"
#include "reminders/scheduler/TodoReminderRequest.h"
#include "reminders/scheduler/TodoReminderTransport.h"

namespace quillon {

class TodoReminderScheduler final : public QObject {
    Q_OBJECT
public:
    static inline const QString kFailurePrefix = QStringLiteral("提醒已保存，但系统通知未能安排：");

    TodoReminderScheduler(std::unique_ptr<TodoReminderTransport> transport, const Clock& clock,
                          QObject* parent = nullptr);
    ~TodoReminderScheduler() override;

    // The to-do store's open to-dos, or an empty list while notifications are not
    // allowed. An unchanged list starts no run unless `force` is set, no update was
    // accepted yet, or the last run failed and none runs now.
    void update(const QList<TodoItem>& items, bool force);

    // The wanted requests for `items`: open to-dos with a reminder, dates floored to the minute.
    static QList<TodoReminderRequest> wantedRequests(const QList<TodoItem>& items);

    const std::optional<QString>& lastError() const { return lastError_; }
    // Told whenever `lastError` changes (also back to nullopt after a clean run).
    std::function<void(const std::optional<QString>&)> onError;

    bool isRunning() const { return running_; }
    const QList<TodoReminderRequest>& desired() const { return desired_; }

private:
    using RequestMap = QHash<QUuid, TodoReminderRequest>;

    void startRun();
    void beginPass();
    void addNext();
    void added(const TodoReminderRequest& request, const std::optional<Error>& error);
    void endPass();

    std::unique_ptr<TodoReminderTransport> transport_;
    const Clock& clock_;
    QList<TodoReminderRequest> desired_;
    qint64 revision_ = 0;
    bool running_ = false;  // the worker: a run is under way
    bool hasReconciled_ = false;
    std::optional<QString> lastError_;

    // The state of the run under way.
    RequestMap pendingMap_;
    qint64 passRevision_ = 0;
    QList<TodoReminderRequest> passWanted_;
    qsizetype nextIndex_ = 0;
    std::optional<QString> passFailure_;
    bool addInFlight_ = false;
    bool addAnsweredAtOnce_ = false;
    bool batchOpen_ = false;  // the pass's batch of changes at the transport
};

}  // namespace quillon
