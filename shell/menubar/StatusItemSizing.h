#pragma once
// The width a status item takes in the bar now: the bar's thickness for a square
// item, the button's fitting width for a variable one, its length otherwise, and 0
// without a button. Freezing an item turns this into a fixed length.
namespace quillon {

class StatusItem;

class StatusItemSizing {
public:
    static double fixedLength(const StatusItem& item);
};

}  // namespace quillon
