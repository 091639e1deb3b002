#pragma once
// The whole shortcut document: the shortcuts pinned to the menu bar (`upper`,
// in menu-bar order) and those shown only in the panel (`lower`). Its pure
// operations find, replace and move shortcuts and validate the document.
#include <QUuid>
#include <optional>
#include <vector>

#include "quick-launch/model/QuickLaunchItem.h"

namespace quillon {

struct QuickLaunchSnapshot {
    static constexpr int kVersion = 1;

    int version = kVersion;
    std::optional<bool> hasPinnedOnce;  // true once anything was pinned; absent until then
    std::vector<QuickLaunchItem> upper;
    std::vector<QuickLaunchItem> lower;

    // The first shortcut with that id, pinned ones first.
    std::optional<QuickLaunchItem> find(const QUuid& id) const;
    bool contains(const QUuid& id) const { return find(id).has_value(); }

    // Replaces the shortcut with the item's id in place, in both lists; no effect when absent.
    void replace(const QuickLaunchItem& item);

    // Moves a shortcut into `upper` (pinned) or `lower` at `index` (clamped; appended when
    // absent), counted after the shortcut was taken out. Pinning, or moving a pinned
    // shortcut, sets `hasPinnedOnce`. No effect at all for an unknown id.
    void move(const QUuid& id, bool upper, std::optional<qsizetype> index);

    // Removes every shortcut with that id from both lists.
    void remove(const QUuid& id);

    // Throws QuickLaunchFailure(invalidData) unless the version is 1, ids are unique over
    // both lists, every name is non-empty, web addresses pass WebAddress::normalized, and
    // every local shortcut has a file URL and a bookmark.
    void validate() const;

    friend bool operator==(const QuickLaunchSnapshot&, const QuickLaunchSnapshot&) = default;
};

}  // namespace quillon
