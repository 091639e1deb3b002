#pragma once
// The field map of the motto state for the event log and the diagnostics
// snapshot: counts, the display mode and settings, never a motto's text.
#include "core/log/LogRecord.h"
#include "mottos/model/MottoSnapshot.h"

namespace quillon::DiagnosticFields {

// "displayed_count", "hidden_count", "archived_count", "mode", "interval_seconds",
// "show_new_in_menu_bar".
LogFields motto(const MottoSnapshot& snapshot);

}  // namespace quillon::DiagnosticFields
