/*
 * Creates the process-wide centre on first use and returns it thereafter.
 */
#include "shell/panel/PanelDismissNotifications.h"

namespace quillon {

PanelDismissNotifications& PanelDismissNotifications::shared() {
    static PanelDismissNotifications centre;
    return centre;
}

}  // namespace quillon
