/*
 * Turns a drag distance into a list position and derives the rest from it: destinationIndex adds
 * whole row steps to the origin, order moves the module there, and offset compares each row's
 * place before and after. Nothing is cached, so the results follow the current fields.
 */
#include "windows/settings/MenuBarOrderDrag.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

int indexOf(const std::vector<SettingsModule>& list, SettingsModule module) {
    const auto found = std::find(list.begin(), list.end(), module);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

int MenuBarOrderDrag::originIndex() const { return std::max(0, indexOf(originalOrder, module)); }

int MenuBarOrderDrag::destinationIndex() const {
    const int count = static_cast<int>(originalOrder.size());
    if (count == 0) return 0;
    // With rows of 38, a translation of 60 is about 1.58 rows and gives 2 steps, while 18 gives 0.
    // A height of zero gives no steps instead of a division by zero.
    const int steps = rowHeight > 0 ? static_cast<int>(std::round(translation / rowHeight)) : 0;
    return std::clamp(originIndex() + steps, 0, count - 1);
}

std::vector<SettingsModule> MenuBarOrderDrag::order() const {
    std::vector<SettingsModule> result;
    for (SettingsModule entry : originalOrder) {
        if (entry != module) result.push_back(entry);
    }
    // The index counts places with the module already taken out: moving A to 2 in A, B, C gives B,
    // C, A.
    const int at = std::clamp(destinationIndex(), 0, static_cast<int>(result.size()));
    result.insert(result.begin() + at, module);
    return result;
}

double MenuBarOrderDrag::offset(SettingsModule other) const {
    if (other == module) return translation;
    const std::vector<SettingsModule> moved = order();
    const int now = indexOf(moved, other);
    const int before = indexOf(originalOrder, other);
    if (now < 0 || before < 0) return 0;
    // In that move B goes from place 1 to 0 and is shown 38 higher.
    return rowHeight * (now - before);
}

double MenuBarOrderDrag::limited(double value) const {
    const int count = static_cast<int>(originalOrder.size());
    const int index = originIndex();
    // For the second of four rows of 38, the limits are -38 and 76.
    const double low = -index * rowHeight;
    const double high = std::max(0, count - index - 1) * rowHeight;
    return std::clamp(value, low, high);
}

}  // namespace quillon
