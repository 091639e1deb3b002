#pragma once
// The save dialog of the diagnostics flow, behind a function so tests can
// answer it without a real dialog. The desktop form is a window-modal
// QFileDialog that saves zip archives only, may create folders, and starts
// with the proposed name in the dialog's own default folder. It is Qt's own
// dialog, never the desktop's, so that it has the app's appearance and Qt's
// words in the interface language.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace quillon {

struct DiagnosticsSaveRequest {
    QString title;
    QString prompt;        // the accept button
    QString filter;        // the name filter for zip archives
    QString proposedName;  // the file name offered
};

// Shows the dialog on `window`; `chosen` gets the path, or nullopt when the user cancelled.
using DiagnosticsSaveDialog = std::function<void(QWidget* window, const DiagnosticsSaveRequest& request,
                                                 std::function<void(std::optional<QString> path)> chosen)>;

// The window-modal QFileDialog (object name "diagnostics-save-dialog").
void showDiagnosticsSaveDialog(QWidget* window, const DiagnosticsSaveRequest& request,
                               std::function<void(std::optional<QString> path)> chosen);

}  // namespace quillon
