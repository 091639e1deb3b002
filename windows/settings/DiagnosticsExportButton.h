#pragma once
// What the "Export Diagnostics…" buttons of the General page and of the error banner
// show: "Exporting…" while the archive is being built, disabled while that runs or
// the save dialog is open (and when no export is wired).
#include <QPushButton>

namespace quillon {

struct SettingsContext;

// Shows the export's current progress on `button`, in the language given.
void showDiagnosticsExport(QPushButton& button, const SettingsContext& context, bool english);

}  // namespace quillon
