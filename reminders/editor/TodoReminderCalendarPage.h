#pragma once
// The reminder editor's calendar page: a back button to the quick page, the month
// with its previous and next buttons (never before the current month), the
// weekday header, the day grid and the time of day. It edits only the editor's
// state and asks the editor to redraw after each change; it never saves.
#include <QList>
#include <QWidget>
#include <functional>

#include "platform/foundation/Date.h"

class QLabel;

namespace quillon {

class PanelBackTitle;
class ReminderSymbolButton;
class ReminderTimePicker;
class TodoReminderDayCell;
class TodoReminderEditorModel;

class TodoReminderCalendarPage final : public QWidget {
    Q_OBJECT

public:
    // `changed` is called after every change of the editor's state made here.
    TodoReminderCalendarPage(TodoReminderEditorModel& model, std::function<void()> changed,
                             QWidget* parent = nullptr);

    // Redraws from the editor's state at the clock's moment `now`.
    void refresh(Date now);
    // 190 points plus 32 per week of the shown month.
    double pageHeight() const;

    PanelBackTitle* backButton() const { return back_; }
    QLabel* monthTitle() const { return monthTitle_; }
    ReminderSymbolButton* previousMonthButton() const { return previous_; }
    ReminderSymbolButton* nextMonthButton() const { return next_; }
    // The cells of the shown month's grid, in order.
    QList<TodoReminderDayCell*> dayCells() const;
    ReminderTimePicker* timePicker() const { return picker_; }
    // The red outline over the time picker, shown while the chosen moment has passed.
    QWidget* timeOutline() const { return outline_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutGrid(int count);

    TodoReminderEditorModel& model_;
    std::function<void()> changed_;
    PanelBackTitle* back_;
    QLabel* monthTitle_;
    ReminderSymbolButton* previous_;
    ReminderSymbolButton* next_;
    QList<TodoReminderDayCell*> cells_;
    int shownCells_ = 0;
    QLabel* timeLabel_;
    ReminderTimePicker* picker_;
    QWidget* outline_;
};

}  // namespace quillon
