#pragma once
// How the list shows one open to-do: a row with the completion circle (a sort grip in
// sort mode), the title, the expand control and the three-dot menu; under it the reminder
// line, the timer card or countdown set-up, the subtasks with their add row, and under the
// current to-do a separator. Its height is the panel's own estimate for it. The card
// keeps no to-do state: it draws the item the list hands it with the panel's state, and
// forwards every intent to the panel or the store.
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include "todo-panel/drafts/InlineTodoTitleEditor.h"

#include "core/todo/TodoItem.h"
#include "todo-panel/card/TodoCardGeometry.h"
#include "todo-panel/list/TodoDragHandles.h"

class QGraphicsOpacityEffect;

namespace quillon {

class CircleControl;
class CompositionEditorSession;
class DraftOutsideClickMonitor;
class InlineTodoTitleEditor;
class TodoAddButton;
class TodoDraftValidationFrame;
class TodoEditorRow;
class TodoIconButton;
class TodoItemMenu;
class TodoListHost;
class TodoReminderLine;
class TodoSortGrip;
class TodoSubtaskRow;
class TodoTitleView;
enum class TodoItemMenuCommand;

class TodoTaskCard final : public QWidget {
    Q_OBJECT

public:
    TodoTaskCard(TodoListHost& host, CompositionEditorSession& session, QWidget* parent = nullptr);

    // Brings the card up to `item` and the panel's state; returns its height. `item` may
    // be another to-do than the card showed (the list reuses cards while scrolling): the
    // parts that name a to-do are then made again.
    double refresh(const TodoItem& item);
    // The store's clock moved: the reminder line and the timer card follow it.
    void tick();
    void setDragInstaller(const TodoDragInstaller& installer);

    const TodoItem& item() const { return item_; }
    const TodoCardLayout& layout() const { return layout_; }

    CircleControl* circle() const { return circle_; }
    TodoSortGrip* grip() const { return grip_; }
    TodoTitleView* title() const { return title_; }
    TodoIconButton* expandButton() const { return expand_; }
    TodoItemMenu* menu() const { return menu_; }
    TodoReminderLine* reminderLine() const { return reminder_; }
    QWidget* timerArea() const { return timerArea_; }
    TodoAddButton* addSubtaskButton() const { return addSubtask_; }
    TodoEditorRow* subtaskEditorRow() const { return subtaskEditor_; }
    InlineTodoTitleEditor* renameEditor() const { return renameEditor_; }
    TodoDraftValidationFrame* renameValidation() const { return renameValidation_; }
    QList<TodoSubtaskRow*> subtaskRows() const;
    TodoSubtaskRow* subtaskRow(const QUuid& subtaskID) const { return rows_.value(subtaskID); }
    // Whether the row block is drawn with the reminder highlight.
    bool isHighlighted() const { return highlighted_; }

    // During a subtask drag (the reorder feature): how far a row stands from its place,
    // and the row the drag draws itself, left empty in place. Kept across redraws.
    void setSubtaskOffset(const QUuid& subtaskID, double offset);
    void setHiddenSubtask(const std::optional<QUuid>& subtaskID);

    // What the menu's entries do.
    void perform(TodoItemMenuCommand command);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void complete();
    void titleClicked(QPointF at);
    void refreshRename(bool renaming, const QPointF& titleOrigin, double width, bool selected, bool prominent);
    void refreshTimerArea(bool wanted, bool setup);
    void refreshSubtasks(bool expanded);
    void installHandles();
    void unbind();

    TodoListHost& host_;
    CompositionEditorSession& session_;
    TodoDragInstaller installer_;
    TodoItem item_;
    TodoCardLayout layout_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool timed_ = false;

    CircleControl* circle_;
    TodoSortGrip* grip_;
    TodoTitleView* title_;
    TodoIconButton* expand_;
    TodoItemMenu* menu_;
    TodoReminderLine* reminder_ = nullptr;
    QGraphicsOpacityEffect* gripOpacity_ = nullptr;
    QPointer<QWidget> timerArea_;
    bool timerAreaIsSetup_ = false;
    QHash<QUuid, TodoSubtaskRow*> rows_;
    QHash<QUuid, double> rowHeights_;
    QHash<QUuid, double> rowOffsets_;
    std::optional<QUuid> hiddenRow_;  // each row's full height, as the estimate counts it
    TodoAddButton* addSubtask_;
    TodoEditorRow* subtaskEditor_ = nullptr;

    QUuid renameDraft_;
    TodoDraftValidationFrame* renameValidation_ = nullptr;
    QPointer<InlineTodoTitleEditor> renameEditor_;
    DraftOutsideClickMonitor* renameMonitor_ = nullptr;
};

}  // namespace quillon
