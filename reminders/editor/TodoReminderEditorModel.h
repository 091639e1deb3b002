#pragma once
// The state of one opening of the reminder editor and what its controls do with
// it: the draft (duration, chosen moment, page), the month the calendar shows,
// the error line and whether a save is under way. Saving and removing go through
// the to-do store; nothing here draws. Days and times are those of `zone`.
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "core/todo/TodoItem.h"
#include "platform/foundation/Date.h"
#include "reminders/draft/TodoReminderDraft.h"

namespace quillon {

class AppStore;

class TodoReminderEditorModel {
public:
    // `item` is the to-do as the panel showed it when the editor opened; `now` the store clock's moment.
    TodoReminderEditorModel(const TodoItem& item, Date now, const QTimeZone& zone = QTimeZone::systemTimeZone());

    const TodoItem& item() const { return item_; }
    const TodoReminderDraft& draft() const { return draft_; }
    Date month() const { return month_; }
    const std::optional<QString>& error() const { return error_; }
    bool saving() const { return saving_; }
    const QTimeZone& zone() const { return zone_; }

    // The calendar page shows a moment that is not later than `now`.
    bool invalidTime(Date now) const;
    // The error line: the error, else the later-time hint while the time is invalid.
    std::optional<QString> errorLine(Date now) const;
    bool canSave(Date now) const { return !invalidTime(now) && !saving_; }
    bool offersRemoval() const { return item_.reminder.has_value(); }

    // --- Texts -----------------------------------------------------------------
    QString title() const;      // 添加提醒 / 编辑提醒 / 稍后提醒
    QString saveTitle() const;  // 添加提醒 / 保存 / 延后提醒
    QString durationText() const;
    // "今天 09:15 提醒": when the quick page's duration from `now` ends.
    QString preview(Date now) const;
    // "2026年12月"
    QString monthTitle() const;

    // --- Quick page ------------------------------------------------------------
    void setMinutes(double minutes);
    // The custom-date row: the calendar page opens, at now + the duration when the
    // slider moved since it was last shown.
    void openCalendar(Date now);

    // --- Calendar page ---------------------------------------------------------
    void backToQuickPage();
    // The months before the current one cannot be shown.
    bool canShowPreviousMonth(Date now) const;
    void showMonth(int offset);
    // The grid of the shown month (28, 35 or 42 days).
    QList<Date> days() const;
    bool isSelected(Date day) const;
    bool isInShownMonth(Date day) const;
    bool isPast(Date day, Date now) const;
    bool isToday(Date day, Date now) const;
    bool isChoosable(Date day, Date now) const { return isInShownMonth(day) && !isPast(day, now); }
    // Keeps the chosen time of day on `day`.
    void chooseDay(Date day);
    // Keeps the chosen day; the seconds become 0.
    void setTimeOfDay(int hour, int minute);

    // --- Saving ----------------------------------------------------------------
    // Sets the reminder through the store at `now` (the system's current time); true
    // when the editor should close. A refusal leaves its reason on the error line.
    bool save(AppStore& store, Date now);
    // Removes the reminder; true when the editor should close.
    bool remove(AppStore& store);

private:
    // Every change of the chosen moment clears the error line.
    void setCustomDate(Date date);
    QDate dayOf(Date date) const;

    TodoItem item_;
    QTimeZone zone_;
    TodoReminderDraft draft_;
    Date month_;
    std::optional<QString> error_;
    bool saving_ = false;
};

}  // namespace quillon
