/*
 * Compares what is due now with everything seen before, and starts or stops the to-do alert from
 * the difference. One set remembers every arrival ever seen, the other those the present alert
 * rings for. The two static checks keep no state and only look ahead in time.
 */
#include "preferences/sound/TodoReminderSoundCoordinator.h"

#include <algorithm>
#include <iterator>

namespace quillon {

void TodoReminderSoundCoordinator::update(const QList<TodoItem>& pending, const std::optional<ClockSession>& session,
                                          const Preferences& preferences, ModuleSoundPlayer& player) {
    std::set<Arrival> current;
    for (const TodoItem& item : pending) {
        if (item.reminder) current.insert({Arrival::Kind::reminder, item.reminder->revision});
    }
    if (session && session->mode == ClockMode::countdown && session->phase == ClockPhase::expired) {
        current.insert({Arrival::Kind::countdown, session->id});
    }

    // The first call only records a baseline, so reminders already due at launch stay quiet.
    if (!known_) {
        known_ = current;
        return;
    }

    std::set<Arrival> arrived;
    std::set_difference(current.begin(), current.end(), known_->begin(), known_->end(),
                        std::inserter(arrived, arrived.end()));
    // Only grows: an arrival that goes away and comes back does not ring again.
    known_->insert(current.begin(), current.end());

    // A single ring that has ended, a preview or silence: nothing rings for anything.
    if (!player.isAlerting()) alerting_.clear();
    // Drops causes that have been dealt with. If reminders A and B rang and A is completed, B
    // remains and the alert continues.
    std::erase_if(alerting_, [&current](const Arrival& arrival) { return !current.count(arrival); });

    // Arrivals were added to known_ before this test, so those that came while the sound was off
    // do not ring when it is turned on later.
    if (!arrived.empty() && preferences.todoSound.enabled) {
        alerting_.insert(arrived.begin(), arrived.end());
        // A ringing alert is not restarted for a further arrival.
        if (!player.isAlerting()) player.play(preferences.todoSound, SoundSource::alert(kTodoReminderOccasion));
        return;
    }
    if (alerting_.empty() && player.isAlerting()) {
        player.stop();
        if (player.onAlertStopped) player.onAlertStopped();
    }
}

bool TodoReminderSoundCoordinator::mayRingWithin(const QList<TodoItem>& open, const std::optional<ClockSession>& session,
                                                 const Preferences& preferences, Date now, double lead) {
    if (!preferences.todoSound.enabled) return false;
    for (const TodoItem& item : open) {
        if (!item.reminder) continue;
        // Positive while the reminder lies ahead. With a lead of 5, one due in 3 seconds counts,
        // while one due now (0) or in 6 seconds does not.
        const double ahead = item.reminder->date.secondsSince(now);
        if (ahead > 0 && ahead <= lead) return true;
    }
    return countdownEndsWithin(session, now, lead);
}

bool TodoReminderSoundCoordinator::countdownEndsWithin(const std::optional<ClockSession>& session, Date now, double lead) {
    if (!session || session->mode != ClockMode::countdown || session->phase != ClockPhase::running || !session->duration) {
        return false;
    }
    const double left = *session->duration - session->elapsed(now);
    return left > 0 && left <= lead;
}

}  // namespace quillon
