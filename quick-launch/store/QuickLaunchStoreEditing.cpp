// Renaming, web shortcuts, moving, removal and its undo.
#include <QPointer>
#include <algorithm>

#include "platform/foundation/Uuid.h"
#include "quick-launch/model/QuickLaunchFailure.h"
#include "quick-launch/model/WebAddress.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "quick-launch/store/ShortcutName.h"

namespace quillon {

namespace {

// The message for a refused name, or nothing when the name is accepted.
std::optional<QString> rejection(shortcutName::Verdict verdict) {
    switch (verdict) {
    case shortcutName::Verdict::accepted: return std::nullopt;
    case shortcutName::Verdict::empty: return shortcutName::kEmptyMessage;
    case shortcutName::Verdict::forbiddenCharacters: return shortcutName::kForbiddenCharactersMessage;
    }
    return std::nullopt;
}

}  // namespace

// Edits a copy taken from state_ and stores it through change, so a refused name or an unknown id
// leaves the shortcut untouched. Setting customName marks the name as the user's own: saveLocal
// then keeps it when the target is replaced, and so does saveWeb unless it is given a new display
// name.
bool QuickLaunchStore::rename(const QUuid& id, const QString& name) {
    const QString trimmed = shortcutName::trimmed(name);
    if (const auto message = rejection(shortcutName::judge(trimmed))) {
        saved();
        setError(*message);
        return false;
    }
    auto item = state_.find(id);
    if (!item) return false;
    item->name = trimmed;
    item->customName = trimmed;
    return change([renamed = *item](QuickLaunchSnapshot& snapshot) { snapshot.replace(renamed); });
}

// Without replacing, a new web shortcut goes to the end of the lower list; with it, a copy of an
// existing shortcut is edited, and that one must already be of the web kind. Address and name are
// both judged before an item is built, so a refusal never leaves a half-edited shortcut.
bool QuickLaunchStore::saveWeb(const QString& address, std::optional<QUuid> replacing, std::optional<QString> displayName) {
    const auto url = WebAddress::normalized(address);
    if (!url) {
        // Only the message changes: an earlier failure's retry and recovery stay on offer,
        // since the typed address is still being corrected and nothing was attempted.
        setError(QuickLaunchFailure(QuickLaunchFailure::Case::invalidAddress).description());
        return false;
    }
    std::optional<QString> trimmedName;
    if (displayName) {
        trimmedName = shortcutName::trimmed(*displayName);
        // An empty name is allowed here: it restores the automatic name.
        if (shortcutName::judge(*trimmedName) == shortcutName::Verdict::forbiddenCharacters) {
            saved();
            setError(shortcutName::kForbiddenCharactersMessage);
            return false;
        }
    }

    QuickLaunchItem item;
    if (!replacing) {
        item.id = makeUuid();
        item.name = QuickLaunchItem::webName(*url);
        item.kind = QuickLaunchKind::web;
        item.url = *url;
    } else {
        const auto existing = state_.find(*replacing);
        if (!existing || existing->kind != QuickLaunchKind::web) return false;
        item = *existing;
        // An automatic name follows the address; any other name stays.
        if (!item.customName && item.name == QuickLaunchItem::webName(item.url)) item.name = QuickLaunchItem::webName(*url);
        item.url = *url;
    }
    if (trimmedName) {
        // An absent displayName skips this block, an empty one returns to the automatic name, and
        // any other text becomes the custom name. customName must be reset along with name, or the
        // next change of address would treat the name as the user's.
        if (trimmedName->isEmpty()) {
            item.customName.reset();
            item.name = QuickLaunchItem::webName(*url);
        } else {
            item.customName = *trimmedName;
            item.name = *trimmedName;
        }
    }

    const bool appended = !replacing;
    const bool savedChange = change([item, appended](QuickLaunchSnapshot& snapshot) {
        if (appended) {
            snapshot.lower.push_back(item);
        } else {
            snapshot.replace(item);
        }
    });
    if (savedChange) markValid(item.id);
    return savedChange;
}

bool QuickLaunchStore::move(const QUuid& id, bool upper, std::optional<qsizetype> index) {
    return change([id, upper, index](QuickLaunchSnapshot& snapshot) { snapshot.move(id, upper, index); });
}

bool QuickLaunchStore::remove(const QUuid& id) {
    const auto item = state_.find(id);
    if (!item) return false;
    // Gives the place of the shortcut in one list, or nothing when it isn't there. The answer for
    // the upper list also decides which list an undo inserts into.
    const auto position = [&](const std::vector<QuickLaunchItem>& list) -> std::optional<qsizetype> {
        const auto found = std::find_if(list.begin(), list.end(), [&](const QuickLaunchItem& each) { return each.id == id; });
        if (found == list.end()) return std::nullopt;
        return found - list.begin();
    };
    const auto upperIndex = position(state_.upper);
    // Recorded before change runs, while the position can still be read. The third entry of the
    // lower list gives upper = false and index = 2.
    const Removal removal{*item, upperIndex.has_value(), upperIndex ? *upperIndex : position(state_.lower).value_or(0)};

    if (change([id](QuickLaunchSnapshot& snapshot) { snapshot.remove(id); })) {
        // One removal is remembered at a time, so this replaces the one before it. A failed
        // removal leaves the earlier one available to undo.
        removed_ = removal;
        return true;
    }
    if (writable_) {
        // The QPointer makes a retry return false once the store is gone. Only the id is captured,
        // so the item and its position are looked up afresh when the retry runs.
        retryOperation_ = [store = QPointer<QuickLaunchStore>(this), id] { return store && store->remove(id); };
    }
    return false;
}

bool QuickLaunchStore::undoRemove() {
    if (!removed_) return false;
    // Inserting an id that is already present would create a duplicate.
    if (state_.contains(removed_->item.id)) return false;
    const Removal removal = *removed_;
    const bool restored = change([removal](QuickLaunchSnapshot& snapshot) {
        auto& list = removal.upper ? snapshot.upper : snapshot.lower;
        // The list may have shrunk since the removal: index 4 in a list that now holds 2 entries
        // becomes 2, which inserts at the end. Inserting beyond end() would be undefined
        // behaviour.
        const auto index = std::clamp<qsizetype>(removal.index, 0, static_cast<qsizetype>(list.size()));
        list.insert(list.begin() + index, removal.item);
    });
    // removed_ is cleared only after success, since the retry below calls undoRemove again and
    // needs it.
    if (restored) {
        removed_.reset();
        return true;
    }
    if (writable_) {
        retryOperation_ = [store = QPointer<QuickLaunchStore>(this)] { return store && store->undoRemove(); };
    }
    return false;
}

}  // namespace quillon
