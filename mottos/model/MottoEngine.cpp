/*
 * Edits a snapshot in place by finding a motto through its id, then changing, removing or
 * reinserting it in the one flat list that holds both regions and the archive. The order within a
 * region is just the relative order of its items there, so a move has to translate between a place
 * in the region and a place in the list.
 */
#include "mottos/model/MottoEngine.h"

#include <algorithm>

#include "core/todo/UserCharacters.h"
#include "mottos/model/MottoText.h"

namespace quillon::MottoEngine {

namespace {

[[noreturn]] void fail(MottoFailure::Case kind) { throw MottoFailure(kind); }

// Index in `items` of the first motto with `id` whose archived state is `archived`.
std::optional<qsizetype> indexOf(const QUuid& id, bool archived, const MottoSnapshot& snapshot) {
    for (qsizetype i = 0; i < snapshot.items.size(); ++i) {
        const MottoItem& item = snapshot.items[i];
        // The archived state is part of the match, so archiving an archived motto or restoring an
        // active one ends as `missing`.
        if (item.id == id && item.isArchived() == archived) return i;
    }
    return std::nullopt;
}

void removeAll(const QUuid& id, MottoSnapshot& snapshot) {
    snapshot.items.removeIf([&id](const MottoItem& item) { return item.id == id; });
}

}  // namespace

QString validated(const QString& text) {
    QString trimmed = mottoText::trimmed(text);
    if (trimmed.isEmpty()) fail(MottoFailure::Case::empty);
    // Takes the untrimmed text: 29 letters with a space at each end make 31 characters and fail.
    // Blank text of any length has already failed as `empty`.
    if (exceedsCharacterLimit(text, kMaximumInputLength)) fail(MottoFailure::Case::tooLong);
    return trimmed;
}

void rename(const QUuid& id, const QString& text, MottoSnapshot& snapshot) {
    const QString clean = validated(text);
    const auto index = indexOf(id, false, snapshot);
    if (!index) fail(MottoFailure::Case::missing);
    snapshot.items[*index].text = clean;
}

void move(const QUuid& id, MottoRegion region, qsizetype index, MottoSnapshot& snapshot) {
    const auto found = indexOf(id, false, snapshot);
    if (!found) fail(MottoFailure::Case::missing);
    const QList<MottoItem> target = snapshot.itemsIn(region);
    // An index equal to the size is valid and means after the last motto.
    if (index < 0 || index > target.size()) fail(MottoFailure::Case::invalidMove);

    // The motto's own old place disappears when it moves down its own region.
    if (const auto own = snapshot.position(id, region); own && *own < index) --index;

    // Copied out before the removal, which shifts the list and makes `found` stale.
    MottoItem moving = snapshot.items[*found];
    removeAll(id, snapshot);
    moving.region = region;

    // With A, B, C in the region, moving A to 2 lowers the index to 1; B, C remain, so A goes in
    // before C and the result is B, A, C.
    const QList<MottoItem> remaining = snapshot.itemsIn(region);
    if (index < remaining.size()) {
        const QUuid before = remaining[index].id;
        const auto at = indexOf(before, false, snapshot);
        snapshot.items.insert(*at, moving);
    } else {
        snapshot.items.append(moving);
    }
}

void archive(const QUuid& id, Date at, MottoSnapshot& snapshot) {
    const auto index = indexOf(id, false, snapshot);
    if (!index) fail(MottoFailure::Case::missing);
    snapshot.items[*index].archivedAt = at;
}

void restore(const QUuid& id, std::optional<MottoRegion> region, MottoSnapshot& snapshot) {
    const auto index = indexOf(id, true, snapshot);
    if (!index) fail(MottoFailure::Case::missing);
    MottoItem item = snapshot.items.takeAt(*index);
    item.archivedAt.reset();
    if (region) item.region = *region;
    // The end of the flat list is also the end of whichever region the motto joins.
    snapshot.items.append(item);
}

void deleteItem(const QUuid& id, MottoSnapshot& snapshot) {
    const bool exists = std::any_of(snapshot.items.cbegin(), snapshot.items.cend(),
                                    [&id](const MottoItem& item) { return item.id == id; });
    if (!exists) fail(MottoFailure::Case::missing);
    removeAll(id, snapshot);
}

}  // namespace quillon::MottoEngine
