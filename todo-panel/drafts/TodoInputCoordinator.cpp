/*
 * Adds the title limit to the base coordinator by overriding its acceptance check.
 */
#include "todo-panel/drafts/TodoInputCoordinator.h"

#include "core/todo/UserCharacters.h"
#include "todo-panel/model/TodoDraftText.h"

namespace quillon {

TodoInputCoordinator::TodoInputCoordinator(TodoTitleEditorCallbacks callbacks, TextAttributes attributes,
                                           QObject* parent)
    : CompositionInputCoordinator(std::move(callbacks.text), std::move(attributes), std::move(callbacks.composition),
                                  std::move(callbacks.submit), std::move(callbacks.cancel), nullptr, parent) {
    setInvalidInputPolicy(InvalidInputPolicy::preserveDraft);
}

bool TodoInputCoordinator::acceptsValue(const QString& candidate, const QString&) const {
    // Exactly 30 characters pass and 31 do not. The previously accepted text is ignored, so
    // shortening an over-long title from 35 to 32 is still refused.
    return !exceedsCharacterLimit(candidate, TodoDraftText::kLimit);
}

}  // namespace quillon
