/*
 * Compares the unsilenced due identities before and after each update to decide whether a run
 * starts, continues or ends.
 */
#include "reminders/menubar/TodoReminderMotionState.h"

namespace quillon {

void TodoReminderMotionState::update(const QList<TodoItem>& pending, const std::optional<ClockSession>& session) {
    QSet<QUuid> due;
    for (const TodoItem& item : pending) {
        if (item.reminder) due.insert(item.reminder->revision);
    }
    if (session && session->mode == ClockMode::countdown && session->phase == ClockPhase::expired) {
        due.insert(session->id);
    }
    // Taken before both sets are overwritten below. Going from {A} to {A, B} gives a fresh `id`;
    // from {A, B} to {B} keeps the old one.
    const QSet<QUuid> wasAnimating = current - dismissed;
    current = due;
    dismissed = due & dismissed;
    const QSet<QUuid> animating = current - dismissed;
    if (animating.isEmpty()) {
        id.reset();
    } else if (!id || !(animating - wasAnimating).isEmpty()) {
        id = QUuid::createUuid();
    }
}

void TodoReminderMotionState::silence() {
    dismissed.unite(current);
    id.reset();
}

}  // namespace quillon
