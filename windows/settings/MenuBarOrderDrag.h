#pragma once
// One drag in the menu-bar order editor: the dragged module, the order when it
// began, the row height and how far it has been dragged (downwards positive,
// limited to the list). From these follow where it would land, the order that
// gives, and how far each row is displaced meanwhile.
#include <vector>

#include "preferences/SettingEnums.h"

namespace quillon {

struct MenuBarOrderDrag {
    SettingsModule module = SettingsModule::todo;
    std::vector<SettingsModule> originalOrder;
    double rowHeight = 38;
    double translation = 0;

    // The dragged module's place in the original order (0 when absent).
    int originIndex() const;
    // originIndex + translation / rowHeight rounded half away from zero, limited to the list.
    int destinationIndex() const;
    // The original order with the module moved to destinationIndex.
    std::vector<SettingsModule> order() const;
    // How far `other` is shown from its place: the translation for the dragged row,
    // whole rows for those it passed, 0 for the rest.
    double offset(SettingsModule other) const;
    // `translation` limited so the row stays between the first and the last slot.
    double limited(double translation) const;
};

}  // namespace quillon
