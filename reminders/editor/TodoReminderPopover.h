#pragma once
// The reminder editor of one to-do: the quick page (a duration from now) or the
// calendar page (a day and a time), an error line, and a footer with remove,
// cancel and save. It follows the store's clock and saves through the to-do
// store, which validates, stores, records undo and shows its toast. One opening
// is one life: the panel builds a new editor every time it opens one. Escape
// closes it, Return saves while saving is allowed.
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "reminders/editor/TodoReminderEditorModel.h"

class QLabel;

namespace quillon {

class AppStore;
class Clock;
class ReminderPushButton;
class ReminderTextButton;
class TodoReminderCalendarPage;
class TodoReminderQuickPage;

class TodoReminderPopover final : public QWidget {
    Q_OBJECT

public:
    // `item` is the to-do as the panel shows it; `systemClock` gives the moment a save
    // happens at; `dismiss` closes the editor. The editor starts from the to-do's
    // reminder at the store clock's moment.
    TodoReminderPopover(AppStore& store, const Clock& systemClock, const TodoItem& item, std::function<void()> dismiss,
                        QWidget* parent = nullptr, const QTimeZone& zone = QTimeZone::systemTimeZone());

    const TodoReminderEditorModel& model() const { return model_; }
    // The editor's height for its current page and error line.
    double contentHeight() const;

    TodoReminderQuickPage* quickPage() const { return quick_; }
    TodoReminderCalendarPage* calendarPage() const { return calendar_; }
    QLabel* errorLabel() const { return error_; }
    ReminderTextButton* removeButton() const { return remove_; }
    ReminderPushButton* cancelButton() const { return cancel_; }
    ReminderPushButton* saveButton() const { return save_; }

    // The footer's actions.
    void save();
    void removeReminder();

signals:
    // The editor's size changed (another page, an error line that came or went).
    void heightChanged(double height);
    // The editor's window was hidden (closed, or an outside click ended the popup).
    void hidden();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void openCalendar();
    void layoutFooter(int top);

    AppStore& store_;
    const Clock& systemClock_;
    std::function<void()> dismiss_;
    TodoReminderEditorModel model_;
    TodoReminderQuickPage* quick_;
    TodoReminderCalendarPage* calendar_;
    QLabel* error_;
    ReminderTextButton* remove_;
    ReminderPushButton* cancel_;
    ReminderPushButton* save_;
};

}  // namespace quillon
