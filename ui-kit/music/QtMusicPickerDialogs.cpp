#include "ui-kit/music/QtMusicPickerDialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui-kit/files/FileListLocale.h"
#include "ui-kit/sheets/SheetLifetime.h"
#include "ui-kit/style/AppWindowLook.h"

namespace quillon {

namespace {

// A sheet on the anchor's window when it is shown, else a dialog of its own; either way it
// goes with the anchor.
void attach(QDialog* dialog, QWidget* anchor) {
    QWidget* window = anchor ? anchor->window() : nullptr;
    const bool onWindow = window && window->isVisible();
    dialog->setParent(onWindow ? window : nullptr, dialog->windowFlags() | Qt::Dialog);
    dialog->setWindowModality(onWindow ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A window of its own: it takes the app's appearance, not the desktop's.
    AppWindowLook::followInDialog(*dialog);
    SheetLifetime::closeWith(dialog, anchor);
}

}  // namespace

QtMusicPickerDialogs& QtMusicPickerDialogs::shared() {
    static QtMusicPickerDialogs dialogs;
    return dialogs;
}

void QtMusicPickerDialogs::chooseAudioFile(QWidget* anchor, const AudioFileRequest& request,
                                           std::function<void(std::optional<QString>)> chosen) {
    auto* dialog = new QFileDialog;
    attach(dialog, anchor);
    dialog->setObjectName(QStringLiteral("music-file-chooser"));
    // Qt's own dialog, drawn in the app's appearance (a desktop's dialog would follow the desktop).
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    FileListLocale::follow(*dialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(request.filterName + QStringLiteral(" (") + request.namePatterns.join(QLatin1Char(' ')) +
                          QLatin1Char(')'));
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

void QtMusicPickerDialogs::showAlert(QWidget* anchor, const MusicPickerAlert& alert, std::function<void()> closed) {
    auto* box = new QMessageBox;
    attach(box, anchor);
    box->setObjectName(QStringLiteral("music-error-alert"));
    box->setIcon(QMessageBox::Warning);
    box->setText(alert.title);
    box->setInformativeText(alert.message);
    QPushButton* ok = box->addButton(alert.button, QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    QObject::connect(box, &QDialog::finished, box, [closed = std::move(closed)](int) { closed(); });
    box->open();
}

void QtMusicPickerDialogs::confirmRemoval(QWidget* anchor, const MusicRemovalConfirmation& confirmation,
                                          std::function<void(bool)> answered) {
    auto* box = new QMessageBox;
    attach(box, anchor);
    box->setObjectName(QStringLiteral("music-removal-confirmation"));
    box->setIcon(QMessageBox::Information);
    box->setText(confirmation.title);
    box->setInformativeText(confirmation.text);
    QPushButton* remove = box->addButton(confirmation.removeButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = box->addButton(confirmation.cancelButton, QMessageBox::RejectRole);
    // Return cancels; the remove button has to be chosen on purpose.
    remove->setAutoDefault(false);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QDialog::finished, box, [box, remove, answered = std::move(answered)](int) {
        answered(box->clickedButton() == remove);
    });
    box->open();
}

}  // namespace quillon
