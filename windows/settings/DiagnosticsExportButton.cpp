/*
 * Sets a button's text and enabled state from a single reading of the export's activity, so the
 * two agree; a missing activity hook counts as idle.
 */
#include "windows/settings/DiagnosticsExportButton.h"

#include "windows/settings/SettingsContext.h"
#include "windows/settings/SettingsText.h"

namespace quillon {

using settingsText::pick;

void showDiagnosticsExport(QPushButton& button, const SettingsContext& context, bool english) {
    const DiagnosticsActivity activity = context.diagnosticsActivity ? context.diagnosticsActivity() : DiagnosticsActivity{};
    button.setText(activity.exporting ? pick(english, "Exporting…", "正在导出…")
                                      : pick(english, "Export Diagnostics…", "导出诊断信息…"));
    // Choosing a destination disables the button but leaves its normal text, which changes only
    // once `exporting` is true.
    button.setEnabled(context.exportDiagnostics && !activity.exporting && !activity.choosingDestination);
}

}  // namespace quillon
