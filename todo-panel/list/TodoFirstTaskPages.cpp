/*
 * Ties the two first-task screens to the list host: user actions become calls on the host, and
 * each stateChanged signal leads to render, which pushes the draft back into the composer. The
 * composer thus shows what the host's state holds, and editorDraft_ records which draft its field
 * was made for.
 */
#include "todo-panel/list/TodoFirstTaskPages.h"

#include <QPointer>

#include "core/store/AppStore.h"
#include "todo-panel/list/TodoFirstTaskComposer.h"
#include "todo-panel/list/TodoFirstTaskInvitation.h"
#include "todo-panel/list/TodoListEditorCallbacks.h"
#include "todo-panel/list/TodoListHost.h"
#include "todo-panel/model/TodoDraftText.h"
#include "ui-kit/text/CompositionEditorSession.h"

namespace quillon {

TodoFirstTaskPages::TodoFirstTaskPages(TodoListHost& host, QObject* parent)
    : QObject(parent), host_(host), session_(new CompositionEditorSession(this)) {
    TodoListHost* hostPointer = &host_;
    invitation_ = new TodoFirstTaskInvitation(
        [hostPointer] { hostPointer->beginDraft(Draft::task(), QString(), std::nullopt); });
    TodoFirstTaskComposer::Actions actions;
    actions.editorCallbacks = [hostPointer] { return TodoListEditorCallbacks::make(*hostPointer); };
    actions.cancel = [hostPointer] { hostPointer->cancelDraft(); };
    actions.isComposing = [hostPointer] { return hostPointer->state().draftComposition.has_value(); };
    // A blank first task stays open on an outside click; any other text is saved.
    actions.outsideClickAction = [hostPointer] {
        // The ID is taken when the field is made and compared when the click is handled, so a
        // click that arrives late cannot submit a draft opened since.
        const QUuid draftID = hostPointer->state().draftID;
        const QPointer<TodoListHost> weak(hostPointer);
        return std::function<void()>([weak, draftID] {
            if (!weak || weak->state().draftID != draftID) return;
            if (weak->state().draftText.trimmed().isEmpty()) return;
            weak->submitDraft();
        });
    };
    composer_ = new TodoFirstTaskComposer(actions, *session_, &host_);
    connect(&host_, &TodoListHost::stateChanged, this, &TodoFirstTaskPages::render);
    // The signal reports later changes, so a draft that is already open is drawn here.
    render();
}

TodoFirstTaskPages::~TodoFirstTaskPages() {
    // The frame owns the screens once it placed them; screens never placed go with this.
    if (invitation_ && !invitation_->parent()) delete invitation_;
    if (composer_ && !composer_->parent()) delete composer_;
}

void TodoFirstTaskPages::render() {
    const TodoPanelState& state = host_.state();
    const bool composing = state.draft && state.draft->kind == Draft::Kind::task;
    // State changes arrive while the user types; a new field is made just when the draft ID
    // differs, so the field in use is not replaced. It is made before display below, which then
    // fills it with the draft's text.
    if (composing && editorDraft_ != state.draftID) {
        editorDraft_ = state.draftID;
        composer_->openEditor();
    }
    // Forgetting the draft makes the next task draft open a new field.
    if (!composing) editorDraft_ = QUuid();
    const QString editingText = TodoDraftText::editingText(state.draftText, state.draftComposition);
    composer_->display(state.draftText, TodoDraftText::canSave(editingText),
                       TodoDraftText::exceedsLimit(state.draft, editingText));
}

}  // namespace quillon
