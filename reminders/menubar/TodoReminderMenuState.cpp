/*
 * Turns the due reminders and the to-do timer into one text, one target to-do and an announcing
 * flag. Each update looks for a revision not yet in `seen`, records the due ones, then derives the
 * text anew: a running announcement wins over the count, and the count over an expired countdown.
 * Between calls, `seen`, `initialized` and `announcement` carry the memory.
 */
#include "reminders/menubar/TodoReminderMenuState.h"

#include "core/todo/UserCharacters.h"

namespace quillon {

namespace {

const QString kDueSuffix = QStringLiteral(" · 时间到");
const QString kCountPrefix = QStringLiteral("待处理 ");

}  // namespace

QString TodoReminderMenuState::shortTitle(const QString& title) {
    // A title of exactly 16 characters stays whole; one of 17 becomes 16 plus the ellipsis.
    if (userCharacterCount(title) <= kShortTitleLength) return title;
    return userCharacterPrefix(title, kShortTitleLength) + QStringLiteral("…");
}

void TodoReminderMenuState::update(const QList<TodoItem>& pending, Date now, const std::optional<ClockSession>& session,
                                   const std::optional<TodoItem>& countdownItem) {
    // The newly due reminder with the latest date is announced; the first in the list wins a tie.
    const TodoItem* newest = nullptr;
    for (const TodoItem& item : pending) {
        if (!item.reminder || seen.contains(item.reminder->revision)) continue;
        if (!newest || item.reminder->date > newest->reminder->date) newest = &item;
    }
    // Reminders already due at the first update are only recorded.
    if (initialized && newest) {
        // Replaces an announcement that is still running, so the 8 s start again for the newer
        // reminder.
        announcement = TodoReminderAnnouncement{newest->reminder->revision, newest->id,
                                                now.addingSeconds(kAnnouncementSeconds)};
    }
    initialized = true;
    // Must follow the search above, which would otherwise find nothing new. Reminders passed over
    // there are recorded too, so of two falling due together one is never announced.
    for (const TodoItem& item : pending) {
        if (item.reminder) seen.insert(item.reminder->revision);
    }

    if (announcement && now < announcement->until) {
        for (const TodoItem& item : pending) {
            // The revision must match as well: a to-do handled or given a new reminder within the
            // 8 s loses its announcement at once.
            if (item.id == announcement->itemID && item.reminder && item.reminder->revision == announcement->revision) {
                text = shortTitle(item.title) + kDueSuffix;
                targetID = item.id;
                announcing = true;
                return;
            }
        }
    }
    announcement.reset();
    announcing = false;
    if (!pending.isEmpty()) {
        text = kCountPrefix + QString::number(pending.size());
        targetID = pending.first().id;
        return;
    }
    text.reset();
    targetID.reset();
    // Reached only with nothing pending, and without a time limit: the text stays while the
    // session remains expired.
    if (session && session->mode == ClockMode::countdown && session->phase == ClockPhase::expired && countdownItem &&
        countdownItem->id == session->itemID) {
        text = shortTitle(countdownItem->title) + kDueSuffix;
        targetID = countdownItem->id;
        announcing = true;
    }
}

}  // namespace quillon
