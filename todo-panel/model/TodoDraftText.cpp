/*
 * Decides which text of a draft counts, whether it may be saved and how large its editor's font
 * is. Callers first resolve the composition into the editing text, then hand that to the limit and
 * save checks.
 */
#include "todo-panel/model/TodoDraftText.h"

#include "core/todo/UserCharacters.h"

namespace quillon::TodoDraftText {

QString editingText(const QString& draftText, const std::optional<QString>& composition) {
    return composition ? *composition : draftText;
}

bool exceedsLimit(const std::optional<Draft>& draft, const QString& editingText) {
    return draft && exceedsCharacterLimit(editingText, kLimit);
}

bool canSave(const QString& editingText) {
    // Blanks count towards the limit: 28 letters with three trailing spaces make 31 and cannot be
    // saved.
    return !editingText.trimmed().isEmpty() && !exceedsCharacterLimit(editingText, kLimit);
}

bool editingCurrentChild(const std::optional<Draft>& draft, const TodoSnapshot& snapshot) {
    if (!draft) return false;
    if (draft->kind != Draft::Kind::child && draft->kind != Draft::Kind::renameSubtask) return false;
    // Both subtask kinds store the parent in itemID, so this compares the parent, not the subtask.
    return snapshot.displayedID() == draft->itemID;
}

double editorFontSize(const std::optional<Draft>& draft, const TodoSnapshot& snapshot) {
    if (!draft) return 16;
    switch (draft->kind) {
    case Draft::Kind::task:
        return 16;
    case Draft::Kind::rename:
        return snapshot.displayedID() == draft->itemID ? 22 : 16;
    case Draft::Kind::child:
    case Draft::Kind::renameSubtask:
        return editingCurrentChild(draft, snapshot) ? 17 : 15;
    }
    return 16;
}

QString limitMessage() {
    return QStringLiteral("最多 ") + QString::number(kLimit) + QStringLiteral(" 字，请精简后保存");
}

}  // namespace quillon::TodoDraftText
