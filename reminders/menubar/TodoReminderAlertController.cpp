/*
 * Turns the pending reminders into a presented alert and the width it needs. A redraw updates the
 * text state and the motion state, renders a still picture to measure, and hands the view the
 * sink, text and motion id. Without a text or a picture the view is told to present nothing, which
 * clears what an earlier redraw presented.
 */
#include "reminders/menubar/TodoReminderAlertController.h"

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"

namespace quillon {

TodoReminderAlertController::TodoReminderAlertController(StatusBar& bar, FrameClock& clock,
                                                         ReducedMotion& reducedMotion)
    : bar_(bar), view_(bar, clock, reducedMotion) {}

std::optional<double> TodoReminderAlertController::redraw(const QList<TodoItem>& pending, Date now,
                                                          const std::optional<ClockSession>& session,
                                                          const std::optional<TodoItem>& countdownItem,
                                                          const std::weak_ptr<TodoReminderAlertSink>& sink) {
    menu_.update(pending, now, session, countdownItem);
    motion_.update(pending, session);
    if (menu_.text) {
        const std::shared_ptr<TodoReminderAlertSink> target = sink.lock();
        // With the sink gone the capsule is still measured, in the default title font.
        const QFont font = target ? target->alertFont() : StatusButton::defaultFont();
        const QImage still = sizing_.image(*menu_.text, menu_.announcing, font, bar_.largestScale());
        if (!still.isNull()) {
            view_.present(sink, menu_.text, menu_.announcing, motion_.id);
            // Measured from the picture, so pixel rounding counts: a capsule 101 wide at scale 1.5
            // takes 152 pixels, about 101.33 points.
            return still.deviceIndependentSize().width() + kItemPadding;
        }
    }
    view_.present(sink, std::nullopt, false, std::nullopt);
    return std::nullopt;
}

std::optional<double> TodoReminderAlertController::redraw(const QList<TodoItem>& pending, Date now,
                                                          const TodoSnapshot& snapshot,
                                                          const std::weak_ptr<TodoReminderAlertSink>& sink) {
    return redraw(pending, now, snapshot.session, countdownItem(snapshot), sink);
}

std::optional<TodoItem> TodoReminderAlertController::countdownItem(const TodoSnapshot& snapshot) {
    if (!snapshot.session) return std::nullopt;
    const qsizetype index = snapshot.activeIndex(snapshot.session->itemID);
    // The session may name a to-do that is not among the active ones; that gives no countdown
    // item.
    if (index < 0) return std::nullopt;
    return snapshot.active.at(index);
}

}  // namespace quillon
