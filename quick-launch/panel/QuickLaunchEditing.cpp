// Editing in the panel: the web-address editor (validation, save, cancel), the
// choice of an application, file or folder, renaming in place, and Escape.
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "quick-launch/model/WebAddress.h"
#include "quick-launch/panel/QuickLaunchActionButton.h"
#include "quick-launch/panel/QuickLaunchCanvas.h"
#include "quick-launch/panel/QuickLaunchPanelStyle.h"
#include "quick-launch/panel/QuickLaunchViewController.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "ui-kit/files/FileListLocale.h"
#include "ui-kit/style/AppWindowLook.h"

namespace quillon {

namespace {

// Blocks in exec() until the dialog ends, and gives nothing when it is cancelled or returns no
// selection. Both file modes used here allow a single choice, so the first URL is the whole
// answer.
std::optional<QUrl> chooseWithDialog(QuickLaunchKind kind, const QString& startFolder) {
    const QString title = kind == QuickLaunchKind::app      ? QStringLiteral("选择 APP")
                          : kind == QuickLaunchKind::folder ? QStringLiteral("选择文件夹")
                                                            : QStringLiteral("选择文件");
    QFileDialog dialog(nullptr, title, startFolder);
    // Qt's own dialog, in the app's appearance (a desktop's dialog would follow the desktop).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The words Qt writes in its file list itself (a folder's type, sizes, dates) in the
    // interface language too.
    FileListLocale::follow(dialog);
    AppWindowLook::followInDialog(dialog);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    // ReadOnly keeps the user from creating, renaming or deleting files from inside the dialog.
    dialog.setOption(QFileDialog::ReadOnly);
    if (kind == QuickLaunchKind::folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (kind == QuickLaunchKind::app) dialog.setNameFilter(QStringLiteral("%1 (*.desktop)").arg(title));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedUrls().isEmpty()) return std::nullopt;
    return dialog.selectedUrls().front();
}

}  // namespace

QString QuickLaunchViewController::startFolder(QuickLaunchKind kind, const std::optional<QuickLaunchItem>& replacing) const {
    // Applications are chosen by their desktop entries.
    if (kind == QuickLaunchKind::app) return QStringLiteral("/usr/share/applications");
    if (replacing) {
        const QString path = replacing->localPath();
        // absolutePath() names the containing folder, for a folder target too: /data/docs opens in
        // /data, where the current target can be seen among its neighbours.
        if (!path.isEmpty()) return QFileInfo(path).absolutePath();
    }
    return QString();
}

bool QuickLaunchViewController::hasWebAddressInput() const { return !urlField_->toPlainText().trimmed().isEmpty(); }

// Stays silent until a save has been attempted, so a half-typed address shows no error. After that
// the most specific message wins: blank input first, then white space inside the text, then the
// general one. Spaces at either end are trimmed before the white space test and do not cause that
// message by themselves.
std::optional<QString> QuickLaunchViewController::validationError() const {
    if (!validationAttempted_) return std::nullopt;
    const QString text = urlField_->toPlainText();
    if (WebAddress::normalized(text)) return std::nullopt;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("请输入网页地址");
    // Any white space of Unicode: an input method's full-width space, a tab, a line or
    // paragraph separator.
    if (std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.isSpace(); })) {
        return QStringLiteral("网址中不能包含空格");
    }
    return QStringLiteral("请输入有效的网页地址");
}

// Shows the current error or hides the label, and gives the same text to assistive technology
// through the field's description. Only saveWeb() passes announce as true; typing updates the
// label without an announcement.
void QuickLaunchViewController::updateValidation(bool announce) {
    const std::optional<QString> error = webEditing_ ? validationError() : std::nullopt;
    validationLabel_->setText(error.value_or(QString()));
    QPalette palette = validationLabel_->palette();
    palette.setColor(QPalette::WindowText, QuickLaunchPanelColors::of(panel_).red);
    validationLabel_->setPalette(palette);
    if (error) {
        // The label is placed once, when it first joins the panel. setParent() hides a widget, so
        // show() has to come afterwards.
        if (validationLabel_->parent() != panel_) {
            validationLabel_->setParent(panel_);
            validationLabel_->setGeometry(22, 154, 360, 18);
        }
        validationLabel_->show();
    } else {
        validationLabel_->hide();
    }
    urlField_->setAccessibleDescription(error.value_or(QString()));
    if (announce && error && validationAnnouncement) validationAnnouncement(*error);
    panel_->update();
}

void QuickLaunchViewController::beginWeb(const std::optional<QuickLaunchItem>& item) {
    webEditing_ = true;
    store_.hasDraft = true;
    validationAttempted_ = false;
    capacityID_.reset();
    editingID_ = item ? std::optional<QUuid>(item->id) : std::nullopt;
    // Blocked until the method returns, so filling in the address does not send the field's change
    // signals as typing would.
    const QSignalBlocker blockURL(urlField_);
    urlField_->setPlainText(item ? item->url : QString());
    QString name;
    if (item) {
        // A custom name wins. Otherwise the stored name is offered only if it differs from the one
        // derived from the address; a derived name leaves the field blank, because saveWeb() would
        // hand it to the store as if it had been typed.
        if (item->customName) name = *item->customName;
        else if (item->name != QuickLaunchItem::webName(item->url)) name = item->name;
    }
    websiteNameField_->setText(name);
    store_.saved();
    clearToast();
    refresh();
    deferred([](QuickLaunchViewController& controller) {
        controller.scroll_->verticalScrollBar()->setValue(0);
        controller.urlField_->verticalScrollBar()->setValue(0);
        controller.urlField_->setFocus(Qt::OtherFocusReason);
    });
}

// An invalid address or a refusal by the store leaves the editor open with its draft and
// editingID_ intact, so the user can correct it and try again. A null editingID_ is passed on when
// no existing item is being edited.
void QuickLaunchViewController::saveWeb() {
    // A composition in progress is the input method's; nothing is saved under it.
    if (composing_ == urlField_ || composing_ == websiteNameField_) return;
    // Must be set before updateValidation(), since validationError() reports nothing without it.
    validationAttempted_ = true;
    const QString address = urlField_->toPlainText();
    if (!WebAddress::normalized(address)) {
        updateValidation(true);
        return;
    }
    if (!store_.saveWeb(address, editingID_, websiteNameField_->text())) {
        refresh();
        return;
    }
    // Cleared before focusForPresentation(), which would otherwise put the focus back in the
    // address field.
    webEditing_ = false;
    store_.hasDraft = false;
    editingID_.reset();
    clearToast();
    refresh();
    focusForPresentation();
}

// choosingTarget admits one chooser at a time and is lowered only after the window is raised and
// focused again. Cancelling skips the store but still brings the window back to the front.
void QuickLaunchViewController::choose(QuickLaunchKind kind, const std::optional<QuickLaunchItem>& replacing) {
    if (store_.choosingTarget) return;
    store_.choosingTarget = true;
    const QPointer<QuickLaunchViewController> weak(this);
    const ChooseTarget ask = chooseTarget ? chooseTarget : ChooseTarget(chooseWithDialog);
    const std::optional<QUrl> chosen = ask(kind, startFolder(kind, replacing));
    // The dialog runs its own event loop, in which the controller may be destroyed; its members
    // cannot be used after that.
    if (!weak) return;
    if (chosen) {
        if (store_.saveLocal(*chosen, kind, replacing ? std::optional<QUuid>(replacing->id) : std::nullopt)) clearToast();
        refresh();
    }
    if (QWidget* window = root_->window(); window && window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
    focusForPresentation();
    store_.choosingTarget = false;
}

void QuickLaunchViewController::beginRename(const QuickLaunchItem& item) {
    if (webEditing_) return;
    renamingID_ = item.id;
    store_.hasDraft = true;
    capacityID_.reset();
    nameField_->setText(item.name);
    store_.saved();
    clearToast();
    refresh();
    // The field has a parent only while it is placed in the panel. Its centre with half its size
    // as margins asks the scroll area to show all of it.
    if (nameField_->parent()) {
        const QPoint at = nameField_->geometry().center();
        scroll_->ensureVisible(at.x(), at.y(), nameField_->width() / 2, nameField_->height() / 2);
    }
    nameField_->setFocus(Qt::OtherFocusReason);
    nameField_->selectAll();
}

// True means no rename is left open, also when none was running. False means the name is not
// settled: a commit is already under way, an input method is still composing, or the store refused
// the name, in which case the field stays in use.
bool QuickLaunchViewController::commitRename() {
    if (!renamingID_) return true;
    if (endingRename_) return false;
    if (composing_ == nameField_) return false;
    // Hiding the field and refreshing can move the focus; while this flag is up,
    // scheduleRenameCheck() and a nested commit return at once.
    endingRename_ = true;
    if (store_.rename(*renamingID_, nameField_->text())) {
        renamingID_.reset();
        store_.hasDraft = false;
        nameField_->hide();
        nameField_->setParent(nullptr);
        clearToast();
        refresh();
        focusForPresentation();
        endingRename_ = false;
        return true;
    }
    refresh();
    endingRename_ = false;
    return false;
}

// The check is deferred so that the focus can settle first. If the field has it again, nothing
// happens; otherwise the name is committed, and a refusal brings the focus back to the field.
void QuickLaunchViewController::scheduleRenameCheck() {
    if (!renamingID_ || endingRename_) return;
    deferred([](QuickLaunchViewController& controller) {
        if (!controller.renamingID_ || controller.nameField_->hasFocus()) return;
        if (!controller.commitRename() && controller.root_->window()) controller.nameField_->setFocus(Qt::OtherFocusReason);
    });
}

// Ends one thing per call, in this order: a rename, the web editor, a shown error or pin refusal,
// and at last the panel itself. Pressing Escape during a rename therefore leaves the panel open.
void QuickLaunchViewController::cancel() {
    if (renamingID_) {
        endingRename_ = true;
        // Cleared before the field is hidden, so the loss of focus finds no rename to commit and
        // the abandoned text is not saved.
        renamingID_.reset();
        store_.hasDraft = false;
        nameField_->hide();
        nameField_->setParent(nullptr);
        store_.saved();
        refresh();
        focusForPresentation();
        endingRename_ = false;
        return;
    }
    if (webEditing_) {
        webEditing_ = false;
        store_.hasDraft = false;
        editingID_.reset();
        store_.saved();
        refresh();
        focusForPresentation();
        return;
    }
    if (!store_.error() && !capacityID_) {
        if (closePanel) closePanel();
        return;
    }
    capacityID_.reset();
    store_.saved();
    refresh();
}

void QuickLaunchViewController::textChanged(QObject* field) {
    Q_UNUSED(field);
    // Typing withdraws the last error until the next save attempt; the flag has to drop before
    // updateValidation() reads it.
    validationAttempted_ = false;
    store_.saved();
    updateValidation(false);
    if (saveButton_) saveButton_->setEnabled(hasWebAddressInput());
    panel_->update();
}

}  // namespace quillon
