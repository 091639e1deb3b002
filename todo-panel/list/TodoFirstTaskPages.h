#pragma once
// The two first-task screens bound to the panel: the invitation (its call to action opens
// the new-to-do draft) and the composer (drawn from that draft, forwarding its text,
// saves and cancels). The panel frame shows one of them while no to-do is open on the
// list page; it places the invitation inside its margins and the composer in the whole
// page area.
#include <QObject>
#include <QPointer>
#include <QUuid>

#include "todo-panel/list/TodoFirstTaskComposer.h"
#include "todo-panel/list/TodoFirstTaskInvitation.h"

namespace quillon {

class CompositionEditorSession;
class TodoListHost;

class TodoFirstTaskPages final : public QObject {
    Q_OBJECT

public:
    // The screens are made here and handed over to the frame (their parent is set there).
    explicit TodoFirstTaskPages(TodoListHost& host, QObject* parent = nullptr);
    ~TodoFirstTaskPages() override;

    TodoFirstTaskInvitation* invitation() const { return invitation_; }
    TodoFirstTaskComposer* composer() const { return composer_; }

    void render();

private:
    TodoListHost& host_;
    CompositionEditorSession* session_;
    QPointer<TodoFirstTaskInvitation> invitation_;
    QPointer<TodoFirstTaskComposer> composer_;
    QUuid editorDraft_;
};

}  // namespace quillon
