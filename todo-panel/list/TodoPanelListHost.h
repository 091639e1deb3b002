#pragma once
// The to-do list's view of the panel, over the panel's controller: its state and
// operations, the text measurement of the height model, the shell's content transition,
// the frame's timer card and countdown set-up, and the reminder feature's words for the
// reminder line.
#include <functional>

#include "todo-panel/list/TodoListHost.h"

namespace quillon {

class TodoPanelController;

class TodoPanelListHost final : public TodoListHost {
    Q_OBJECT

public:
    struct Links {
        // The shell's content transition (the same one the controller was given); none:
        // changes are made at once.
        std::function<void(bool reduceMotion, std::function<void()> change)> onContentTransition;
        // The reminder line's words (the reminder feature's metadata text).
        std::function<QString(const TodoReminder& reminder, Date now)> reminderText;
    };

    // `measure` must be the one the controller sizes the panel with.
    TodoPanelListHost(TodoPanelController& controller, const TodoTextMeasure& measure, Links links,
                      QObject* parent = nullptr);

    TodoPanelController& controller() const { return controller_; }

    AppStore& store() const override;
    const TodoPanelState& state() const override;
    QSet<QUuid> effectiveExpanded() const override;
    TodoPanelHeightInputs heightInputs() const override;
    const TodoTextMeasure& measure() const override { return measure_; }
    bool reduceMotion() const override;
    double maximumHeight() const override;
    void inContentTransition(const std::function<void()>& change) override;
    void beginDraft(const Draft& draft, const QString& existing, std::optional<QPointF> clickLocation) override;
    void setDraftText(const QString& text) override;
    void setDraftComposition(const std::optional<QString>& composition) override;
    void submitDraft() override;
    void cancelDraft() override;
    void commitPendingCreation() override;
    void toggleExpansion(const QUuid& itemID) override;
    void addSubtaskFromMenu(const QUuid& itemID) override;
    void setPending(const PendingAction& action) override;
    void requestTimer(const TodoTimerIntent& intent) override;
    void openReminderEditor(const QUuid& itemID) override;
    QWidget* makeTimerArea(const QUuid& itemID, QWidget* parent) override;
    void refreshTimerArea(QWidget* area, const QUuid& itemID) override;
    QString reminderText(const TodoReminder& reminder, Date now) const override;

private:
    TodoPanelController& controller_;
    const TodoTextMeasure& measure_;
    Links links_;
};

}  // namespace quillon
