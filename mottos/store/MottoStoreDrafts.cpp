// The motto store's one draft: a new motto or the edit of an existing one,
// its validation sentences and its saving through the gate, and the read-outs
// with which the panel chooses its empty state or lone composer.
#include "core/errors/MottoFailure.h"
#include "core/todo/UserCharacters.h"
#include "mottos/model/MottoEngine.h"
#include "mottos/model/MottoText.h"
#include "mottos/store/MottoStore.h"
#include "platform/foundation/Uuid.h"

namespace quillon {

void MottoStore::beginEditing(const std::optional<MottoItem>& item) {
    // An open draft wins, so a second request cannot overwrite unsaved text.
    if (draft_) return;
    // The region is fixed when the draft opens; changing the setting afterwards does not move an
    // open draft.
    const MottoRegion newRegion = snapshot_.showNewMottosInMenuBar ? MottoRegion::displayed : MottoRegion::hidden;
    setDraftRegion(item ? item->region : newRegion);
    setEditingID(item ? std::optional<QUuid>(item->id) : std::nullopt);
    setDraft(item ? item->text : QString());
    setDraftNotice(std::nullopt);
    // A read-only store keeps its load error in view.
    if (writable_) setError(std::nullopt);
}

void MottoStore::updateDraft(const QString& text) {
    if (!draft_) return;
    setDraft(text);
    setDraftNotice(std::nullopt);
    // Typing clears the error of a failed save, but in a read-only store the load error stays.
    if (writable_) setError(std::nullopt);
}

// Also the closing step of a successful saveDraft(), so whatever belongs to a draft has to be
// reset here.
void MottoStore::cancelDraft() {
    setDraft(std::nullopt);
    setDraftRegion(std::nullopt);
    setEditingID(std::nullopt);
    setDraftNotice(std::nullopt);
    setCompositionText(std::nullopt);
    if (writable_) setError(std::nullopt);
}

bool MottoStore::canSaveDraft() const {
    // During a composition the editor's whole text is judged, as draft_ may lag behind it.
    const std::optional<QString>& text = compositionText_ ? compositionText_ : draft_;
    if (!text) return false;
    try {
        // Only whether this throws matters; the validated text is discarded here and computed
        // again when saving.
        MottoEngine::validated(*text);
        return true;
    } catch (const MottoFailure&) {
        return false;
    }
}

std::optional<QString> MottoStore::draftMessage() const {
    if (error_) return error_;
    // Worked out on each call and not stored, so the sentence goes as soon as the draft is short
    // enough.
    if (draft_ && exceedsCharacterLimit(*draft_, MottoEngine::kMaximumInputLength)) {
        return MottoFailure(MottoFailure::Case::tooLong).description();
    }
    return draftNotice_;
}

bool MottoStore::saveDraft() {
    // The Return that ends an input-method composition never saves.
    if (compositionText_ || !draft_) return false;
    if (!canSaveDraft()) {
        // Both refusals look alike to canSaveDraft(), so trimming tells them apart: nothing left
        // means empty, anything else is reported as too long.
        const bool empty = mottoText::trimmed(*draft_).isEmpty();
        setDraftNotice(MottoFailure(empty ? MottoFailure::Case::empty : MottoFailure::Case::tooLong).description());
        return false;
    }

    const QString text = *draft_;
    const std::optional<QUuid> editing = editingID_;
    const MottoRegion region = draftRegion_.value_or(snapshot_.showNewMottosInMenuBar ? MottoRegion::displayed
                                                                                      : MottoRegion::hidden);
    const Date now = clock_.now();
    const bool saved = change(
        [&](MottoSnapshot& copy) {
            // An edit finds its motto by ID and ignores the draft's region.
            if (editing) {
                MottoEngine::rename(*editing, text, copy);
                return;
            }
            // A new motto stores the text returned by validation, not the raw draft, and goes to
            // the end of the items.
            copy.items.append(MottoItem{makeUuid(), MottoEngine::validated(text), region, now, std::nullopt});
        },
        QStringLiteral("saveDraft()"));
    // The draft stays open so the text is not lost, and draftMessage() shows the error set by the
    // gate.
    if (!saved) return false;
    cancelDraft();
    return true;
}

bool MottoStore::showsEmptyState() const {
    // An error suppresses the empty state.
    return !archivePage_ && !draft_ && !error_ && snapshot_.active().isEmpty();
}

// Needs an open draft where showsEmptyState() needs none, so the two are never true together; an
// error does not hide the composer.
bool MottoStore::showsFocusedComposer() const { return !archivePage_ && draft_ && snapshot_.active().isEmpty(); }

}  // namespace quillon
