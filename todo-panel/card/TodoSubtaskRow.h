#pragma once
// One subtask under its to-do: the completion circle (a sort grip in sort mode), the
// wrapped title, and at the end a delete button that shows while the row is hovered. A
// click on the title renames the subtask in place: the row then shows the editor with
// save and cancel buttons and grows with the text (and with the length message). The
// row draws from the store's snapshot and the panel's state and forwards every intent.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "todo-panel/drafts/InlineTodoTitleEditor.h"

#include "core/todo/TodoItem.h"
#include "todo-panel/list/TodoDragHandles.h"

class QMenu;

namespace quillon {

class CircleControl;
class DraftOutsideClickMonitor;
class EditorSaveClickPreparation;
class InlineTodoTitleEditor;
class TodoDraftValidationFrame;
class TodoIconButton;
class TodoListHost;
class TodoSubtaskDeleteButton;
class TodoSortGrip;
class TodoSubtaskTitle;
class CompositionEditorSession;

class TodoSubtaskRow final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kLeading = 51;
    static constexpr double kTitleX = 86;
    static constexpr double kTitleWidth = 223;
    static constexpr double kRowHeight = 39;

    TodoSubtaskRow(TodoListHost& host, CompositionEditorSession& session, QWidget* parent = nullptr);

    // Brings the row up to date; returns its full height (before its −2 bottom padding).
    double refresh(const TodoSubitem& subtask, const TodoItem& parent);
    void setDragInstaller(const TodoDragInstaller& installer);

    const TodoSubitem& subtask() const { return subtask_; }
    QUuid parentID() const { return parentID_; }
    bool isEditing() const { return editing_; }
    bool isHovered() const { return hovered_; }

    CircleControl* circle() const { return circle_; }
    TodoSortGrip* grip() const { return grip_; }
    TodoSubtaskTitle* title() const { return title_; }
    TodoSubtaskDeleteButton* deleteButton() const { return delete_; }
    InlineTodoTitleEditor* editor() const { return editor_; }
    TodoDraftValidationFrame* validation() const { return validation_; }
    TodoIconButton* saveButton() const { return save_; }
    TodoIconButton* cancelButton() const { return cancel_; }
    // The entries the context menu offers now (none in sort mode or while a draft is open).
    QStringList contextMenuEntries() const;
    // The context menu as it opens now, its delete entry first; none when it offers nothing.
    std::unique_ptr<QMenu> makeContextMenu() const;
    // What the context menu's delete entry does.
    void requestDelete();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void openEditor();
    void closeEditor();
    void installHandles();

    TodoListHost& host_;
    CompositionEditorSession& session_;
    TodoDragInstaller installer_;
    TodoSubitem subtask_;
    TodoItem parent_;
    QUuid parentID_;
    bool editing_ = false;
    bool hovered_ = false;
    QUuid editorDraft_;

    CircleControl* circle_;
    TodoSortGrip* grip_;
    TodoSubtaskTitle* title_;
    TodoSubtaskDeleteButton* delete_;
    TodoIconButton* save_;
    TodoIconButton* cancel_;
    EditorSaveClickPreparation* savePreparation_;
    TodoDraftValidationFrame* validation_ = nullptr;
    QPointer<InlineTodoTitleEditor> editor_;
    DraftOutsideClickMonitor* monitor_ = nullptr;
};

}  // namespace quillon
