/*
 * Resolves an item's length to a width; the square and variable markers are tested first, so
 * neither is returned as if it were a width.
 */
#include "shell/menubar/StatusItemSizing.h"

#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"

namespace quillon {

double StatusItemSizing::fixedLength(const StatusItem& item) {
    const StatusButton* button = item.button();
    if (!button) return 0;
    if (item.length() == StatusItemLength::square) return button->barThickness();
    if (item.length() == StatusItemLength::variable) return button->fittingSize().width();
    return item.length();
}

}  // namespace quillon
