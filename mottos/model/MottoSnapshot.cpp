/*
 * Derives the region, active and archive lists by filtering the one stored list, and checks a
 * whole state against the storage rules. The lists are copies, so changing one leaves the snapshot
 * alone, and a position in one is not an index into `items`. The repository runs the check after
 * decoding and before writing.
 */
#include "mottos/model/MottoSnapshot.h"

#include <QSet>
#include <algorithm>

#include "core/errors/StorageFailure.h"
#include "mottos/model/MottoText.h"

namespace quillon {

bool MottoSnapshot::isValidInterval(qint64 seconds) {
    return seconds >= kMinimumInterval && seconds <= kMaximumInterval && seconds % kIntervalStep == 0;
}

QList<MottoItem> MottoSnapshot::active() const {
    QList<MottoItem> result;
    for (const MottoItem& item : items) {
        if (!item.isArchived()) result.append(item);
    }
    return result;
}

QList<MottoItem> MottoSnapshot::itemsIn(MottoRegion region) const {
    QList<MottoItem> result;
    for (const MottoItem& item : items) {
        if (!item.isArchived() && item.region == region) result.append(item);
    }
    return result;
}

QList<MottoItem> MottoSnapshot::archived() const {
    QList<MottoItem> result;
    for (const MottoItem& item : items) {
        if (item.isArchived()) result.append(item);
    }
    // Reading `archivedAt` unchecked in the comparison relies on the filter above, which lets only
    // archived mottos in.
    std::stable_sort(result.begin(), result.end(),
                     [](const MottoItem& a, const MottoItem& b) { return *a.archivedAt > *b.archivedAt; });
    return result;
}

std::optional<qsizetype> MottoSnapshot::position(const QUuid& id, MottoRegion region) const {
    const QList<MottoItem> listed = itemsIn(region);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (listed[i].id == id) return i;
    }
    return std::nullopt;
}

void MottoSnapshot::validate() const {
    if (!isValidInterval(interval)) throw StorageFailure::corruptData();
    QSet<QUuid> seen;
    for (const MottoItem& item : items) {
        // Active and archived mottos share one set of ids, so the same id in both is refused.
        if (seen.contains(item.id)) throw StorageFailure::corruptData();
        seen.insert(item.id);
    }
    for (const MottoItem& item : items) {
        // Text of white space alone is not empty here but fails the trim comparison.
        if (item.text.isEmpty() || mottoText::length(item.text) > kMaximumStoredLength ||
            mottoText::trimmed(item.text) != item.text) {
            throw StorageFailure::corruptData();
        }
    }
}

}  // namespace quillon
