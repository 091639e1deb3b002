// The to-do store's reminder operations: setting, changing and removing a
// reminder, answering a delivered reminder, and revealing a reminded to-do.
#include "core/errors/TodoFailure.h"
#include "core/store/AppStore.h"
#include "core/store/ReminderDates.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

namespace {

const QString kReminderAddedText = QStringLiteral("已添加提醒");
const QString kReminderSnoozedText = QStringLiteral("已延后提醒");
const QString kReminderUpdatedText = QStringLiteral("已更新提醒");
const QString kReminderRemovedText = QStringLiteral("已移除提醒");

const TodoItem* findOpen(const TodoSnapshot& snapshot, const QUuid& itemID) {
    const qsizetype index = snapshot.activeIndex(itemID);
    return index < 0 ? nullptr : &snapshot.active[index];
}

TodoItem& requireOpen(TodoSnapshot& snapshot, const QUuid& itemID) {
    const qsizetype index = snapshot.activeIndex(itemID);
    if (index < 0) throw TodoFailure(TodoFailure::Case::missingItem);
    return snapshot.active[index];
}

}  // namespace

bool AppStore::setReminder(QUuid itemID, Date date, Date now) {
    assertMainThread();
    const Date wanted = floorToMinute(date);
    if (wanted <= now) {
        setReminderError(TodoFailure(TodoFailure::Case::invalidReminderDate).description());
        return false;
    }
    const TodoItem* current = findOpen(snapshot_, itemID);
    if (!current) return false;
    const TodoItem before = *current;

    const bool saved = change(
        [&](TodoSnapshot& snapshot) {
            // Every setting gets a new revision, even to the same date, so older notifications go stale.
            requireOpen(snapshot, itemID).reminder = TodoReminder{makeUuid(), wanted};
        },
        QStringLiteral("setReminder(_:date:at:)"));
    if (!saved) return false;

    undoRecord_ = undo::ReminderChanged{itemID, before.reminder};
    setReminderError(std::nullopt);
    if (reminderDidSave_) reminderDidSave_();
    const QString& detail = !before.reminder                              ? kReminderAddedText
                            : floorToMinute(before.reminder->date) <= now ? kReminderSnoozedText
                                                                          : kReminderUpdatedText;
    showFeedback(before.title, detail, true);
    return true;
}

bool AppStore::removeReminder(QUuid itemID) {
    assertMainThread();
    const TodoItem* current = findOpen(snapshot_, itemID);
    if (!current || !current->reminder) return false;
    const TodoItem before = *current;

    const bool saved = change([&](TodoSnapshot& snapshot) { requireOpen(snapshot, itemID).reminder.reset(); },
                              QStringLiteral("removeReminder(_:)"));
    if (!saved) return false;

    undoRecord_ = undo::ReminderChanged{itemID, before.reminder};
    setReminderError(std::nullopt);
    showFeedback(before.title, kReminderRemovedText, true);
    return true;
}

bool AppStore::handleReminderAction(QUuid itemID, QUuid revision, bool snooze, Date now) {
    assertMainThread();
    const TodoItem* item = findOpen(snapshot_, itemID);
    // A notification whose reminder was changed, removed or snoozed meanwhile is stale.
    if (!item || !item->reminder || item->reminder->revision != revision) return false;
    if (snooze) return setReminder(itemID, now.addingSeconds(kSnoozeSeconds), now);
    // Viewing leaves the reminder due until it is changed, removed or its to-do is done.
    locateReminder(itemID, now);
    return true;
}

void AppStore::locateReminder(QUuid itemID, Date now) {
    assertMainThread();
    if (!findOpen(snapshot_, itemID)) return;
    clock_.setNow(now);
    const ReminderLocation location{makeUuid(), itemID, now.addingSeconds(kRevealHighlight)};
    setReminderLocation(location);
    setHighlightedReminderID(itemID);
    // A later reveal re-arms the timer for its own token, so an earlier one never ends its highlight.
    highlightTimerFor_ = location.token;
    highlightTimer_->start(kRevealHighlight, false);
}

void AppStore::highlightTimerFired() {
    // The location stays for the panel; only the highlight ends, and only for the reveal it was made for.
    if (reminderLocation_ && reminderLocation_->token == highlightTimerFor_) setHighlightedReminderID(std::nullopt);
}

}  // namespace quillon
