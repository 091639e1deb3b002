/*
 * Turns a plain integer slider into one that rests only on the offered durations. A value change
 * by drag or key reaches changed(), which reads the duration under the knob, moves the knob onto
 * it and emits minutesChanged. Programmatic placement goes through setMinutes() with signals
 * blocked, so the owner can write its draft back without hearing an echo. The slider's value is
 * the only state; minutes() derives the duration from it each time.
 */
#include "reminders/editor/TodoReminderDurationSlider.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <mutex>

#include "reminders/draft/TodoReminderDurationScale.h"
#include "reminders/editor/TodoReminderSliderAccessible.h"

namespace quillon {

namespace {

int sliderValue(double minutes) {
    // The scale position, 0 to 4, is stretched by kResolution and rounded: 1440 minutes sits at
    // position 4 and gives 4000, the top of the range.
    return int(std::lround(TodoReminderDurationScale::position(minutes) * TodoReminderDurationSlider::kResolution));
}

}  // namespace

TodoReminderDurationSlider::TodoReminderDurationSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { installTodoReminderSliderAccessibility(); });
    setObjectName(QStringLiteral("reminder-slider"));
    setAccessibleName(kAccessibleName);
    setRange(0, 4 * kResolution);
    setTracking(true);
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSlider::valueChanged, this, [this] { changed(); });
}

void TodoReminderDurationSlider::setMinutes(double minutes) {
    const QSignalBlocker blocker(this);
    setValue(sliderValue(minutes));
}

void TodoReminderDurationSlider::choose(double minutes) {
    setMinutes(minutes);
    changed();
}

int TodoReminderDurationSlider::minutes() const { return TodoReminderDurationScale::minutes(position()); }

void TodoReminderDurationSlider::changed() {
    const int snapped = minutes();
    {
        // The knob jumps to the offered duration at once, also in the middle of a drag.
        const QSignalBlocker blocker(this);
        // Blocked because this setValue would otherwise raise valueChanged and enter changed()
        // again.
        setValue(sliderValue(snapped));
    }
    emit minutesChanged(double(snapped));
}

void TodoReminderDurationSlider::stepUp() {
    const int current = minutes();
    // Stays the target when no offered value is larger, so a step up at 1440 chooses 1440 again
    // and still announces it.
    int target = TodoReminderDurationScale::milestones.back();
    for (const int value : TodoReminderDurationScale::values()) {
        if (value > current) {
            target = value;
            break;
        }
    }
    choose(target);
}

void TodoReminderDurationSlider::stepDown() {
    const int current = minutes();
    int target = TodoReminderDurationScale::milestones.front();
    const QList<int>& values = TodoReminderDurationScale::values();
    for (auto it = values.crbegin(); it != values.crend(); ++it) {
        if (*it < current) {
            target = *it;
            break;
        }
    }
    choose(target);
}

QString TodoReminderDurationSlider::valueDescription() const { return TodoReminderDurationScale::label(minutes()); }

void TodoReminderDurationSlider::keyPressEvent(QKeyEvent* event) {
    // The arrows must not reach QSlider: its default step of 1 is a thousandth of a scale
    // position, which snapping would usually undo.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        stepUp();
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Down:
        stepDown();
        event->accept();
        return;
    default:
        // Other keys (Home, End, Page Up…) move the knob through valueChanged, snapped like a drag.
        QSlider::keyPressEvent(event);
    }
}

}  // namespace quillon
