/*
 * Holds the decisions behind the reminder editor: which moment is chosen, which month is shown,
 * which error applies and how a save ends. The quick page works with a duration that becomes a
 * moment only when it is previewed, carried to the calendar or saved, while the calendar page
 * edits draft_.customDate directly. Both pages share one draft, and save() takes its target from
 * whichever page is showing. Callers pass in the current moment; the model never reads a clock
 * itself.
 */
#include "reminders/editor/TodoReminderEditorModel.h"

#include "core/store/AppStore.h"
#include "core/store/ReminderDates.h"
#include "reminders/draft/TodoReminderCalendar.h"
#include "reminders/draft/TodoReminderDurationScale.h"
#include "reminders/draft/TodoReminderText.h"
#include "reminders/editor/TodoReminderDayTime.h"
#include "reminders/editor/TodoReminderEditorText.h"

namespace quillon {

namespace {

// Seconds are dropped after adding the duration: 15 minutes from 09:00:40 gives 09:15:00, not
// 09:15:40. With a duration of at least one minute the result is still later than `now`.
Date quickDate(Date now, double minutes) { return floorToMinute(now.addingSeconds(minutes * 60)); }

}  // namespace

// month_ is initialised from draft_, so draft_ has to stay declared before it in the class.
TodoReminderEditorModel::TodoReminderEditorModel(const TodoItem& item, Date now, const QTimeZone& zone)
    : item_(item), zone_(zone), draft_(item.reminder, now), month_(draft_.customDate) {}

QDate TodoReminderEditorModel::dayOf(Date date) const { return date.toDateTime().toTimeZone(zone_).date(); }

bool TodoReminderEditorModel::invalidTime(Date now) const {
    // A moment equal to `now` counts as invalid too. The quick page is exempt, since customDate is
    // not what it would save.
    return draft_.showingCalendar && draft_.customDate <= now;
}

std::optional<QString> TodoReminderEditorModel::errorLine(Date now) const {
    if (error_) return error_;
    if (invalidTime(now)) return TodoReminderEditorText::kLaterTimeNeeded;
    return std::nullopt;
}

QString TodoReminderEditorModel::title() const {
    switch (draft_.purpose()) {
    case TodoReminderPurpose::add: return QStringLiteral("添加提醒");
    case TodoReminderPurpose::edit: return QStringLiteral("编辑提醒");
    case TodoReminderPurpose::snooze: return QStringLiteral("稍后提醒");
    }
    return {};
}

QString TodoReminderEditorModel::saveTitle() const {
    switch (draft_.purpose()) {
    case TodoReminderPurpose::add: return QStringLiteral("添加提醒");
    case TodoReminderPurpose::edit: return QStringLiteral("保存");
    case TodoReminderPurpose::snooze: return QStringLiteral("延后提醒");
    }
    return {};
}

QString TodoReminderEditorModel::durationText() const { return TodoReminderDurationScale::label(draft_.minutes()); }

QString TodoReminderEditorModel::preview(Date now) const {
    return TodoReminderText::scheduled(quickDate(now, draft_.minutes()), now, zone_) + QStringLiteral(" 提醒");
}

QString TodoReminderEditorModel::monthTitle() const {
    const QDate month = dayOf(month_);
    return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
}

void TodoReminderEditorModel::setMinutes(double minutes) { draft_.setMinutes(minutes); }

void TodoReminderEditorModel::openCalendar(Date now) {
    TodoReminderDraft copy = draft_;
    // The chosen moment is replaced only while the flag is set. Clearing it afterwards keeps a day
    // and time picked on the calendar when the user goes back and returns without touching the
    // duration.
    if (copy.calendarNeedsQuickDate) copy.customDate = quickDate(now, copy.minutes());
    copy.calendarNeedsQuickDate = false;
    copy.showingCalendar = true;
    draft_ = copy;
    // The grid reopens on the month of the chosen moment, whatever month was browsed before.
    month_ = draft_.customDate;
    error_.reset();
}

void TodoReminderEditorModel::backToQuickPage() {
    draft_.showingCalendar = false;
    error_.reset();
}

bool TodoReminderEditorModel::canShowPreviousMonth(Date now) const {
    const QDate shown = dayOf(month_);
    const QDate current = dayOf(now);
    // Months are compared as one running number, so a year's end needs no special case: December
    // 2026 is 24324 and January 2027 is 24325.
    return shown.year() * 12 + shown.month() > current.year() * 12 + current.month();
}

void TodoReminderEditorModel::showMonth(int offset) {
    const QDateTime shown = month_.toDateTime().toTimeZone(zone_);
    // Qt shortens the day where the target month lacks it, so one month after 31 January is still
    // in February and no month is skipped.
    const QDateTime moved = shown.addMonths(offset);
    if (moved.isValid()) month_ = Date::fromDateTime(moved);
}

QList<Date> TodoReminderEditorModel::days() const { return TodoReminderCalendar::days(month_, zone_); }

bool TodoReminderEditorModel::isSelected(Date day) const { return dayOf(day) == dayOf(draft_.customDate); }

bool TodoReminderEditorModel::isInShownMonth(Date day) const {
    const QDate date = dayOf(day);
    const QDate shown = dayOf(month_);
    return date.year() == shown.year() && date.month() == shown.month();
}

bool TodoReminderEditorModel::isPast(Date day, Date now) const { return dayOf(day) < dayOf(now); }

bool TodoReminderEditorModel::isToday(Date day, Date now) const { return dayOf(day) == dayOf(now); }

void TodoReminderEditorModel::chooseDay(Date day) {
    const TodoReminderDayTime::TimeOfDay time = TodoReminderDayTime::timeOfDay(draft_.customDate, zone_);
    // The time comes from the chosen moment and only the date from `day`. If the time cannot be
    // placed there, `day` itself is taken with its own time.
    setCustomDate(TodoReminderDayTime::onDay(day, time, zone_).value_or(day));
}

void TodoReminderEditorModel::setTimeOfDay(int hour, int minute) {
    const Date base = draft_.customDate;
    // An hour or minute that forms no valid time leaves the chosen moment as it was.
    setCustomDate(TodoReminderDayTime::onDay(base, {hour, minute}, zone_).value_or(base));
}

void TodoReminderEditorModel::setCustomDate(Date date) {
    // Picking the same moment again returns early, so an error already on display stays.
    if (date == draft_.customDate) return;
    draft_.customDate = date;
    error_.reset();
}

bool TodoReminderEditorModel::save(AppStore& store, Date now) {
    // Refuses a second save while one is running; canSave() reads the same flag.
    if (saving_) return false;
    saving_ = true;
    error_.reset();
    // Flooring can move a calendar moment back to or before `now`: 09:15:30 chosen at 09:15:10
    // passes invalidTime() but becomes 09:15:00. If the store refuses it, the time branch below
    // supplies the error.
    const Date target = draft_.showingCalendar ? floorToMinute(draft_.customDate) : quickDate(now, draft_.minutes());
    bool saved = false;
    const TodoSnapshot& snapshot = store.snapshot();
    const qsizetype index = snapshot.activeIndex(item_.id);
    // The editor shows the to-do as it was when it opened: a reminder changed since
    // (by a notification's snooze, say) is not overwritten unseen.
    if (index < 0 || snapshot.active[index].reminder != item_.reminder) {
        error_ = TodoReminderEditorText::kChangedElsewhere;
    } else if (store.setReminder(item_.id, target, now)) {
        saved = true;
    } else if (floorToMinute(target) <= now) {
        // Refused for its time; the store's reminder error says so.
        error_ = store.reminderError();
    } else {
        // The save itself failed: the storage's error, never an older reminder text
        // (a past-time refusal, or "saved but notifications unavailable").
        error_ = store.storageError() ? store.storageError()
                                      : std::optional<QString>(TodoReminderEditorText::kMissingTodo);
    }
    // Every branch above falls through to here. An early return between would leave the flag set
    // and block all later saves.
    saving_ = false;
    return saved;
}

bool TodoReminderEditorModel::remove(AppStore& store) {
    if (store.removeReminder(item_.id)) return true;
    // A storage error takes precedence; without one, the failure is reported as a to-do that no
    // longer exists.
    error_ = store.storageError() ? store.storageError()
                                  : std::optional<QString>(TodoReminderEditorText::kMissingTodo);
    return false;
}

}  // namespace quillon
