#pragma once
// The small line under a to-do that has a reminder: the reminder's time in words, which
// opens the reminder editor, and, once the reminder's minute has come, "移除提醒" and
// "稍后提醒". It keeps no state: the card hands it the reminder and the clock's moment on
// every tick, and it forwards the user's choice. It takes no input in sort mode. While it
// is not on screen (its panel is closed) a tick only keeps whether the reminder is due;
// the words and the layout catch up when it is shown, before its first paint.
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "core/todo/TodoReminder.h"

namespace quillon {

class TodoPlainButton;

class TodoReminderLine final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kHeight = 22;
    static constexpr double kLeading = 55.5;
    static constexpr double kTrailing = 22;

    // The words for a reminder at a moment (the reminder feature's texts).
    using MetadataText = std::function<QString(const TodoReminder& reminder, Date now)>;

    struct Actions {
        std::function<void()> edit;    // the time text and "稍后提醒": open the reminder editor
        std::function<void()> remove;  // "移除提醒"
    };

    TodoReminderLine(const QUuid& itemID, MetadataText text, Actions actions, QWidget* parent = nullptr);

    // Whether the reminder's minute has come: its date floored to the whole minute is at or before `now`.
    static bool isDue(const TodoReminder& reminder, Date now);

    void display(const TodoReminder& reminder, Date now);
    void setSorting(bool sorting);

    TodoPlainButton* editButton() const { return edit_; }
    TodoPlainButton* removeButton() const { return remove_; }
    TodoPlainButton* snoozeButton() const { return snooze_; }
    bool showsDueButtons() const { return due_; }
    // How often the line was laid out.
    int layoutCount() const { return layoutCount_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Shows the reminder and moment last displayed: the words, the due buttons, the layout.
    void present();
    void refreshTexts();
    void relayout();

    MetadataText text_;
    Actions actions_;
    TodoPlainButton* edit_;
    TodoPlainButton* remove_;
    TodoPlainButton* snooze_;
    bool due_ = false;
    std::optional<std::pair<TodoReminder, Date>> displayed_;
    bool stale_ = false;  // displayed_ changed while the line was not shown
    int layoutCount_ = 0;
};

}  // namespace quillon
