#pragma once
// The row in which a new to-do (indent 0, in the list's add slot) or a new subtask (indent
// 31, in its to-do's add row) is typed: an empty ring where the completion circle will be,
// the editor, and save and cancel buttons. Save is blue and enabled only while the draft
// may be saved; a click on it first commits a pending input-method candidate. The row
// grows with the text and with the length message. A click elsewhere in the panel
// commits the draft: saved, or dropped when blank.
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include "todo-panel/drafts/InlineTodoTitleEditor.h"

namespace quillon {

class CompositionEditorSession;
class DraftOutsideClickMonitor;
class EditorSaveClickPreparation;
class InlineTodoTitleEditor;
class PanelEditorVisibility;
class TodoDraftValidationFrame;
class TodoIconButton;
class TodoListHost;

class TodoEditorRow final : public QWidget {
    Q_OBJECT

public:
    TodoEditorRow(double indent, TodoListHost& host, CompositionEditorSession& session, QWidget* parent = nullptr);

    // Brings the row up to the draft's state (a new draft gets a new editor); returns the
    // row's height.
    double refresh();
    // The row's height for the open draft: 55 (to-do) or 44 (subtask) plus the editor's growth.
    double rowHeight() const;

    bool isChild() const { return indent_ > 0; }
    InlineTodoTitleEditor* editor() const { return editor_; }
    TodoDraftValidationFrame* validation() const { return validation_; }
    TodoIconButton* saveButton() const { return save_; }
    TodoIconButton* cancelButton() const { return cancel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openEditor();
    double editorHeight() const;
    double lineHeight() const;

    double indent_;
    TodoListHost& host_;
    CompositionEditorSession& session_;
    QUuid editorDraft_;
    TodoDraftValidationFrame* validation_ = nullptr;
    QPointer<InlineTodoTitleEditor> editor_;
    DraftOutsideClickMonitor* monitor_;
    TodoIconButton* save_;
    TodoIconButton* cancel_;
    EditorSaveClickPreparation* savePreparation_;
    PanelEditorVisibility* visibility_;
};

}  // namespace quillon
