/*
 * Decides whether a draft's title may be saved, from its length in user characters and whether it
 * holds more than white space.
 */
#include "todo-panel/drafts/TodoDraftValidation.h"

#include "core/todo/TodoEngine.h"
#include "core/todo/UserCharacters.h"

namespace quillon::TodoDraftValidation {

static_assert(kLimit == TodoEngine::kMaxTitleLength, "the editors and the store share one limit");

const QString& message() {
    static const QString text = QStringLiteral("最多 ") + QString::number(kLimit) + QStringLiteral(" 字，请精简后保存");
    return text;
}

// The limit is inclusive: a title of exactly kLimit characters still fits.
bool fitsLimit(const QString& text) { return userCharacterCount(text) <= kLimit; }

bool exceedsLimit(const QString& editingText) { return !fitsLimit(editingText); }

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Blankness is judged on trimmed text but length on the text as typed, so surrounding spaces count
// towards the limit.
bool canSave(const QString& editingText) { return !isBlank(editingText) && fitsLimit(editingText); }

}  // namespace quillon::TodoDraftValidation
