#pragma once
// The to-do status item's reminder alert as the shell drives it: on every redraw of
// the item it updates what the alert says (TodoReminderMenuState) and whether its
// mark animates (TodoReminderMotionState), sizes the capsule, and presents it on
// the shell's sink. The shell shows its ordinary title and idle icon whenever
// redraw() answers no width. GUI thread only.
#include <QList>
#include <memory>
#include <optional>

#include "core/todo/ClockSession.h"
#include "core/todo/TodoItem.h"
#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Date.h"
#include "reminders/menubar/TodoReminderAlertSink.h"
#include "reminders/menubar/TodoReminderMenuArtwork.h"
#include "reminders/menubar/TodoReminderMenuState.h"
#include "reminders/menubar/TodoReminderMotionState.h"
#include "reminders/menubar/TodoStatusReminderView.h"

namespace quillon {

class FrameClock;
class ReducedMotion;
class StatusBar;

class TodoReminderAlertController {
public:
    // What the status item shows beside the capsule: 3.5 px on either side.
    static constexpr double kItemPadding = 2 * TodoStatusReminderView::kSideMargin;

    TodoReminderAlertController(StatusBar& bar, FrameClock& clock, ReducedMotion& reducedMotion);

    // One redraw of the to-do item. `pending`: the store's due reminders, earliest
    // first; `now`: the store's clock; `session`: the to-do timer; `countdownItem`:
    // the open to-do the session times. Answers the width the item needs for the
    // alert (capsule + 7; a bar of square icons has no use for it), or none: no
    // alert (or its picture could not be made), and the shell shows the ordinary
    // title with the idle icon.
    std::optional<double> redraw(const QList<TodoItem>& pending, Date now, const std::optional<ClockSession>& session,
                                 const std::optional<TodoItem>& countdownItem,
                                 const std::weak_ptr<TodoReminderAlertSink>& sink);

    // The same from the store's snapshot: its timer session and the open to-do it times.
    std::optional<double> redraw(const QList<TodoItem>& pending, Date now, const TodoSnapshot& snapshot,
                                 const std::weak_ptr<TodoReminderAlertSink>& sink);
    // The open to-do that `snapshot`'s timer session times, if any.
    static std::optional<TodoItem> countdownItem(const TodoSnapshot& snapshot);

    // The ringing alert was stopped: silence everything due now. The shell redraws after.
    void silence() { motion_.silence(); }
    // Termination.
    void stop() { view_.stop(); }

    const TodoReminderMenuState& menuState() const { return menu_; }
    const TodoReminderMotionState& motionState() const { return motion_; }
    TodoStatusReminderView& view() { return view_; }

private:
    StatusBar& bar_;
    TodoReminderMenuState menu_;
    TodoReminderMotionState motion_;
    TodoReminderMenuArtwork sizing_;
    TodoStatusReminderView view_;
};

}  // namespace quillon
