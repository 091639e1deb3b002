/*
 * Wraps the host's draft operations in callbacks that check, on each write, submit or cancel, that
 * the host still exists and still holds the draft they were made for.
 */
#include "todo-panel/list/TodoListEditorCallbacks.h"

#include <QPointer>

#include "todo-panel/list/TodoListHost.h"

namespace quillon::TodoListEditorCallbacks {

TodoTitleEditorCallbacks make(TodoListHost& host) {
    const QPointer<TodoListHost> weak(&host);
    // Captured by value now, so the host's state must already hold this editor's draft; once
    // another draft's ID replaces it, late calls do nothing.
    const QUuid draftID = host.state().draftID;
    const auto current = [weak, draftID] { return weak && weak->state().draftID == draftID; };
    return {TextBinding{[weak] { return weak ? weak->state().draftText : QString(); },
                        [weak, current](const QString& text) {
                            if (current()) weak->setDraftText(text);
                        }},
            [weak, current](const std::optional<QString>& composition) {
                if (current()) weak->setDraftComposition(composition);
            },
            [weak, current] {
                if (current()) weak->submitDraft();
            },
            [weak, current] {
                if (current()) weak->cancelDraft();
            }};
}

}  // namespace quillon::TodoListEditorCallbacks
