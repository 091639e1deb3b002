#pragma once
// Where a new status item goes when the bar remembers no place for its autosave
// name: left of all the app's items (the default), or just left of one given item
// (a pinned shortcut beside the quick-launch item). A remembered place always wins.
namespace quillon {

class StatusItem;

struct StatusItemPlacement {
    // The item the new one stands just left of; null, or an item no longer in the
    // bar, puts it left of all.
    const StatusItem* leftOf = nullptr;

    static StatusItemPlacement leftOfAll() { return {}; }
    static StatusItemPlacement justLeftOf(const StatusItem* item) { return {item}; }
};

}  // namespace quillon
