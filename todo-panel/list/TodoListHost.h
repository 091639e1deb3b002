#pragma once
// What the to-do list (its cards, subtask rows, editors and the first-task screen) needs
// of the panel around it: the store and the panel's state to draw from, the text
// measurement the height model uses, and the panel's operations to forward the user's
// intents to. The panel frame implements it over its controller; the list keeps no
// to-do state of its own and changes nothing itself.
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "core/todo/TodoReminder.h"
#include "todo-panel/heights/TodoPanelHeights.h"
#include "todo-panel/model/Draft.h"
#include "todo-panel/model/PendingAction.h"
#include "todo-panel/model/TodoPanelState.h"
#include "todo-panel/model/TodoTimerIntent.h"

class QWidget;

namespace quillon {

class AppStore;
class TodoTextMeasure;

class TodoListHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual AppStore& store() const = 0;
    virtual const TodoPanelState& state() const = 0;
    // The to-dos whose subtasks show (the same set the height estimate uses).
    virtual QSet<QUuid> effectiveExpanded() const = 0;
    // The inputs of the height model, and the measurement it uses.
    virtual TodoPanelHeightInputs heightInputs() const = 0;
    virtual const TodoTextMeasure& measure() const = 0;
    virtual bool reduceMotion() const = 0;
    // The largest height the panel may take.
    virtual double maximumHeight() const = 0;

    // Runs a change that alters the panel's height inside the shell's content transition
    // (at once when the shell supplies none).
    virtual void inContentTransition(const std::function<void()>& change) = 0;

    // The draft.
    virtual void beginDraft(const Draft& draft, const QString& existing, std::optional<QPointF> clickLocation) = 0;
    virtual void setDraftText(const QString& text) = 0;
    virtual void setDraftComposition(const std::optional<QString>& composition) = 0;
    virtual void submitDraft() = 0;
    virtual void cancelDraft() = 0;
    virtual void commitPendingCreation() = 0;

    // Expansion: the card's control, and the menu's add-subtask entry (expand, then draft).
    virtual void toggleExpansion(const QUuid& itemID) = 0;
    virtual void addSubtaskFromMenu(const QUuid& itemID) = 0;

    // Parked actions, timers and the reminder editor.
    virtual void setPending(const PendingAction& action) = 0;
    virtual void requestTimer(const TodoTimerIntent& intent) = 0;
    virtual void openReminderEditor(const QUuid& itemID) = 0;

    // The timer card (a session times `itemID`) or the countdown set-up (its duration
    // page is open) of a card; nullptr when the frame has none to offer. The list owns
    // the widget and hands it the clock's moment through `refreshTimerArea`.
    virtual QWidget* makeTimerArea(const QUuid& itemID, QWidget* parent) = 0;
    virtual void refreshTimerArea(QWidget* area, const QUuid& itemID) = 0;

    // The words of a reminder's line at a moment (the reminder feature's texts).
    virtual QString reminderText(const TodoReminder& reminder, Date now) const = 0;

signals:
    // The panel's state changed (page, sort mode, draft, expansion, parked action...).
    void stateChanged();
};

}  // namespace quillon
