#pragma once
// The 30-character limit of to-do and subtask titles as the draft editors show it: whether
// a draft's text is over the limit (so the editor shows its one-line message) and whether
// a draft may be saved. Both count user-perceived characters of the editing text, that is
// the text including a pending input-method composition. The store applies the same limit
// when it saves.
#include <QString>

namespace quillon::TodoDraftValidation {

// The most characters a title may hold.
inline constexpr int kLimit = 30;

// "最多 30 字，请精简后保存" (shown in Chinese in both interface languages, like the store's texts).
const QString& message();

// True when `text` holds at most the limit, counted in user-perceived characters.
bool fitsLimit(const QString& text);
// True when a draft's editing text is over the limit (the message line shows).
bool exceedsLimit(const QString& editingText);
// The save rule of every draft save button: not blank once trimmed, and, untrimmed,
// within the limit.
bool canSave(const QString& editingText);
// Whether `text` is blank once white space and line breaks are trimmed from both ends.
bool isBlank(const QString& text);

}  // namespace quillon::TodoDraftValidation
