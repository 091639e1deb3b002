#include "diagnostics/DiagnosticsSaveDialog.h"

#include <QFileDialog>

#include "ui-kit/files/FileListLocale.h"
#include "ui-kit/style/AppWindowLook.h"

namespace quillon {

void showDiagnosticsSaveDialog(QWidget* window, const DiagnosticsSaveRequest& request,
                               std::function<void(std::optional<QString>)> chosen) {
    auto* dialog = new QFileDialog(window, request.title);
    dialog->setObjectName(QStringLiteral("diagnostics-save-dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own dialog: it takes the app's appearance and speaks the interface language
    // through Qt's translations, where a desktop's dialog would follow the desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The words Qt writes in its file list itself (a folder's type, the dates) are the
    // app's language too, not the system's.
    FileListLocale::follow(*dialog);
    AppWindowLook::followInDialog(*dialog);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(request.filter);
    dialog->setDefaultSuffix(QStringLiteral("zip"));
    dialog->setLabelText(QFileDialog::Accept, request.prompt);
    dialog->selectFile(request.proposedName);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QStringList files = dialog->selectedFiles();
        // An empty answer is a cancel.
        if (result == QDialog::Accepted && !files.isEmpty() && !files.first().isEmpty()) {
            chosen(files.first());
        } else {
            chosen(std::nullopt);
        }
    });
    dialog->open();
}

}  // namespace quillon
