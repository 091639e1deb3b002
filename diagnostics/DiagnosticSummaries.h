#pragma once
// The older name of the state summaries an export writes; see DiagnosticSnapshot.
#include "diagnostics/DiagnosticSnapshot.h"

namespace quillon {

using DiagnosticSummaries = DiagnosticSnapshot;

}  // namespace quillon
