#pragma once
// The whole motto state: every motto (active and archived, both regions) in one
// ordered list, and how the menu bar shows the displayed ones. The order of
// `items` is the order within each region; the derived lists are computed on
// every use, so they never disagree with `items`.
#include <QList>
#include <QUuid>
#include <optional>

#include "mottos/model/MottoDisplayMode.h"
#include "mottos/model/MottoItem.h"

namespace quillon {

struct MottoSnapshot {
    static constexpr int kMinimumInterval = 5;
    static constexpr int kMaximumInterval = 120;
    static constexpr int kIntervalStep = 5;
    // The longest stored text, in user-perceived characters (new input stops at 30).
    static constexpr qsizetype kMaximumStoredLength = 80;

    QList<MottoItem> items;
    MottoDisplayMode mode = MottoDisplayMode::vertical;
    int interval = 15;  // seconds between two rotation steps
    bool showNewMottosInMenuBar = true;

    // The state without a file: no mottos, vertical, 15 s, new mottos shown.
    static MottoSnapshot initial() { return {}; }

    static bool isValidInterval(qint64 seconds);

    // Unarchived mottos in stored order.
    QList<MottoItem> active() const;
    // Unarchived mottos of `region` in stored order: the panel's list and the rotation order.
    QList<MottoItem> itemsIn(MottoRegion region) const;
    // Archived mottos, newest archive time first; equal times keep their stored order.
    QList<MottoItem> archived() const;

    // Position of the motto `id` in `itemsIn(region)`, or nullopt.
    std::optional<qsizetype> position(const QUuid& id, MottoRegion region) const;

    // Throws StorageFailure::corruptData unless the interval is 5...120 in steps of 5,
    // no two items share an id, and every text is non-empty, at most 80 characters
    // and trimmed. Checks run in that order.
    void validate() const;

    // {"items", "mode", "interval", "showNewMottosInMenuBar"}, always all four.
    Json toJson() const;
    // Requires "items", "mode" and "interval"; an absent or null flag reads as true.
    // Throws DecodingError; does not validate.
    static MottoSnapshot fromJson(const Json& object);

    friend bool operator==(const MottoSnapshot&, const MottoSnapshot&) = default;
};

}  // namespace quillon
