#pragma once
// What the to-do status item says about due reminders. For 8 s after a reminder
// falls due it announces that to-do ("<short title> · 时间到"); afterwards it
// counts the due reminders ("待处理 3"). With none due, an expired countdown is
// announced the same way. Reminders already due at the first update are only
// counted, and every reminder revision is announced at most once. It also names
// the to-do that opening the panel should reveal. A plain value, updated in place
// on every redraw of the status items.
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

#include "core/todo/ClockSession.h"
#include "core/todo/TodoItem.h"
#include "platform/foundation/Date.h"

namespace quillon {

struct TodoReminderAnnouncement {
    QUuid revision;
    QUuid itemID;
    Date until;
    friend bool operator==(const TodoReminderAnnouncement&, const TodoReminderAnnouncement&) = default;
};

struct TodoReminderMenuState {
    static constexpr double kAnnouncementSeconds = 8.0;
    static constexpr qsizetype kShortTitleLength = 16;

    QSet<QUuid> seen;  // reminder revisions already met as due; never shrinks
    bool initialized = false;
    std::optional<TodoReminderAnnouncement> announcement;
    std::optional<QString> text;  // absent: the status item shows its ordinary title
    std::optional<QUuid> targetID;
    bool announcing = false;

    // `pending`: the due reminders, earliest first; `now`: the store's clock; `session`: the
    // to-do timer; `countdownItem`: the open to-do the session times, if any.
    void update(const QList<TodoItem>& pending, Date now, const std::optional<ClockSession>& session,
                const std::optional<TodoItem>& countdownItem);

    // The first 16 user-perceived characters and "…" for a longer title.
    static QString shortTitle(const QString& title);
};

}  // namespace quillon
