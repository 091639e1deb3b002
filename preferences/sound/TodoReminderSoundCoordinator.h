#pragma once
// Decides when the to-do sound player rings and when it falls silent: it rings
// once for every newly due reminder (each setting of a reminder has its own
// revision, so a snoozed reminder that falls due again counts as new) and for
// a countdown that has just expired, and silences the alert once nothing that
// caused it is still due. What is already due at the first update never rings.
//
// The application shell calls update() whenever it refreshes the status items;
// calling it again with unchanged inputs changes nothing. Main thread only.
#include <QList>
#include <QUuid>
#include <optional>
#include <set>

#include "core/todo/ClockSession.h"
#include "core/todo/TodoItem.h"
#include "preferences/Preferences.h"
#include "preferences/sound/ModuleSoundPlayer.h"

namespace quillon {

class TodoReminderSoundCoordinator {
public:
    // `pending`: the to-dos whose reminders are due; `session`: the to-do clock session.
    void update(const QList<TodoItem>& pending, const std::optional<ClockSession>& session, const Preferences& preferences,
                ModuleSoundPlayer& player);

    // Whether the to-do sound may ring within `lead` seconds after `now`: it is on, and
    // a reminder of an open to-do (`open`) or the running countdown falls due after
    // `now` and no later than `now` + `lead`. What is due already rings no more.
    static bool mayRingWithin(const QList<TodoItem>& open, const std::optional<ClockSession>& session,
                              const Preferences& preferences, Date now, double lead);
    // Whether `session` is a running countdown that ends after `now` and no later than
    // `now` + `lead` (the Pomodoro's periods are such countdowns too).
    static bool countdownEndsWithin(const std::optional<ClockSession>& session, Date now, double lead);

private:
    // A due reminder (by its revision) or an expired countdown (by its session id).
    struct Arrival {
        enum class Kind { reminder, countdown };
        Kind kind;
        QUuid id;

        friend bool operator<(const Arrival& a, const Arrival& b) {
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.id < b.id;
        }
    };

    std::optional<std::set<Arrival>> known_;  // every arrival seen; absent before the first update
    std::set<Arrival> alerting_;              // what the current alert rings for
};

}  // namespace quillon
