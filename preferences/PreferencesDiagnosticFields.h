#pragma once
// The settings map of the preferences for the event log and the diagnostics
// snapshot: an allowlist of 21 settings under snake_case keys. It never holds
// a browser identifier, an imported sound's identifier or file name, or any
// other text the user typed.
#include "core/log/LogRecord.h"
#include "preferences/Preferences.h"

namespace quillon::DiagnosticFields {

LogFields preferences(const Preferences& value);

}  // namespace quillon::DiagnosticFields
