#pragma once
// The rules on an open draft's text that the frame, the editors and the height
// model share. The editing text is the pending input-method composition when one
// is in progress, else the committed text; a title holds at most 30
// user-perceived characters.
#include <QString>
#include <optional>

#include "core/todo/TodoSnapshot.h"
#include "todo-panel/model/Draft.h"

namespace quillon::TodoDraftText {

inline constexpr qsizetype kLimit = 30;

QString editingText(const QString& draftText, const std::optional<QString>& composition);
// Over the limit while a draft is open; never without one.
bool exceedsLimit(const std::optional<Draft>& draft, const QString& editingText);
// The save rule of every draft editor: not blank, and at most 30 characters untrimmed.
bool canSave(const QString& editingText);
// The draft adds or renames a subtask of the displayed to-do.
bool editingCurrentChild(const std::optional<Draft>& draft, const TodoSnapshot& snapshot);
// The editor's font size: 22 for renaming the displayed to-do, 17 or 15 for subtask
// drafts (under the displayed to-do or not), else 16.
double editorFontSize(const std::optional<Draft>& draft, const TodoSnapshot& snapshot);
// The message shown under an editor whose text is over the limit.
QString limitMessage();

}  // namespace quillon::TodoDraftText
