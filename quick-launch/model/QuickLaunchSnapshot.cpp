/*
 * Edits and checks the two shortcut lists in memory. Shortcuts are matched by id alone, and the
 * editing operations do not validate their result; `validate` is a separate step that throws at
 * the first broken rule.
 */
#include "quick-launch/model/QuickLaunchSnapshot.h"

#include <QSet>
#include <QUrl>
#include <algorithm>

#include "quick-launch/model/QuickLaunchFailure.h"
#include "quick-launch/model/WebAddress.h"

namespace quillon {

namespace {

bool isValidItem(const QuickLaunchItem& item) {
    if (item.name.isEmpty()) return false;
    if (item.kind == QuickLaunchKind::web) return WebAddress::normalized(item.url).has_value();
    // Only the presence of a bookmark is checked here, not whether it still leads to a target.
    return QUrl(item.url).isLocalFile() && item.bookmark.has_value();
}

void eraseId(std::vector<QuickLaunchItem>& list, const QUuid& id) {
    std::erase_if(list, [&](const QuickLaunchItem& item) { return item.id == id; });
}

}  // namespace

std::optional<QuickLaunchItem> QuickLaunchSnapshot::find(const QUuid& id) const {
    for (const auto* list : {&upper, &lower}) {
        const auto found = std::find_if(list->begin(), list->end(), [&](const QuickLaunchItem& item) { return item.id == id; });
        if (found != list->end()) return *found;
    }
    return std::nullopt;
}

void QuickLaunchSnapshot::replace(const QuickLaunchItem& item) {
    for (auto* list : {&upper, &lower}) {
        for (auto& existing : *list) {
            if (existing.id == item.id) existing = item;
        }
    }
}

void QuickLaunchSnapshot::move(const QUuid& id, bool toUpper, std::optional<qsizetype> index) {
    // `find` returns a copy, which the later insertion needs because `remove` erases the stored
    // shortcut.
    const auto item = find(id);
    if (!item) return;
    // Has to be asked before the removal, after which no shortcut with this id is left in `upper`.
    const bool wasPinned = std::any_of(upper.begin(), upper.end(), [&](const QuickLaunchItem& each) { return each.id == id; });
    if (toUpper || wasPinned) hasPinnedOnce = true;
    remove(id);
    auto& target = toUpper ? upper : lower;
    const auto count = static_cast<qsizetype>(target.size());
    // Moving A within [A, B, C] to index 2 first leaves [B, C], so the result is [B, C, A]. A
    // negative index becomes 0 and one past the end appends.
    const qsizetype position = index ? std::clamp<qsizetype>(*index, 0, count) : count;
    target.insert(target.begin() + position, *item);
}

void QuickLaunchSnapshot::remove(const QUuid& id) {
    eraseId(upper, id);
    eraseId(lower, id);
}

void QuickLaunchSnapshot::validate() const {
    const QuickLaunchFailure invalid(QuickLaunchFailure::Case::invalidData);
    if (version != kVersion) throw invalid;
    // One set serves both lists, so an id that is both pinned and unpinned is refused as well.
    QSet<QUuid> ids;
    for (const auto* list : {&upper, &lower}) {
        for (const auto& item : *list) {
            if (ids.contains(item.id)) throw invalid;
            ids.insert(item.id);
        }
    }
    for (const auto* list : {&upper, &lower}) {
        for (const auto& item : *list) {
            if (!isValidItem(item)) throw invalid;
        }
    }
}

}  // namespace quillon
