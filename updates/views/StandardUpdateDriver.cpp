/*
 * Turns the engine's questions into message boxes that do not block: each call returns once its
 * box is shown, and the reply or acknowledgement runs later from the box's finished signal. open()
 * builds each box and records it in window_, so release notes, dismissal and focus requests act on
 * the latest one.
 */
#include "updates/views/StandardUpdateDriver.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

#include "platform/foundation/Bilingual.h"
#include "ui-kit/style/AppWindowLook.h"
#include "ui-kit/style/InterfaceText.h"

namespace quillon {

StandardUpdateDriver::StandardUpdateDriver(bool english) : english_(english) {}

StandardUpdateDriver::~StandardUpdateDriver() {
    if (window_) window_->deleteLater();
}

// The signature is checked before anything else, so an item that failed it never reaches the list
// with install.
std::vector<UpdateChoice> StandardUpdateDriver::choicesFor(const AppcastItem& item) {
    if (item.signingValidationStatus == AppcastItem::signingFailed) return {UpdateChoice::dismiss};
    if (item.isInformationOnlyUpdate) return {UpdateChoice::dismiss};
    return {UpdateChoice::install, UpdateChoice::skip, UpdateChoice::dismiss};
}

QMessageBox* StandardUpdateDriver::open(const QString& text, const QString& informative) {
    // Only one box is tracked, so a former one is scheduled for deletion before window_ moves on.
    // Boxes have no parent and delete themselves when closed, which also resets the QPointer to
    // null.
    if (window_) window_->deleteLater();
    auto* box = new QMessageBox();
    box->setAttribute(Qt::WA_DeleteOnClose);
    AppWindowLook::followInDialog(*box);
    box->setWindowTitle(pick(english_, "Software Update", "软件更新"));
    box->setText(text);
    box->setInformativeText(informative);
    box->setTextFormat(Qt::PlainText);
    window_ = box;
    return box;
}

void StandardUpdateDriver::showUpdatePermissionRequest(PermissionReply reply) {
    auto* box = open(pick(english_, "Check for updates automatically?", "自动检查更新？"),
                     pick(english_, "Updates are downloaded in the background and installed when you quit.",
                          "更新会在后台下载，并在退出应用时安装。"));
    auto* yes = box->addButton(pick(english_, "Check Automatically", "自动检查"), QMessageBox::AcceptRole);
    box->addButton(pick(english_, "Don't Check", "不检查"), QMessageBox::RejectRole);
    QObject::connect(box, &QMessageBox::finished, box, [box, yes, reply] {
        // Any other way of closing the box counts as no. Both fields of the permission get the
        // same answer.
        const bool on = box->clickedButton() == yes;
        reply(UpdatePermission{on, on});
    });
    box->open();
}

void StandardUpdateDriver::showUpdateFound(const AppcastItem& item, const UpdateState&, ChoiceReply reply) {
    const std::vector<UpdateChoice> choices = choicesFor(item);
    QMessageBox* box = nullptr;
    if (item.signingValidationStatus == AppcastItem::signingFailed) {
        box = open(pick(english_, "The update couldn't be verified", "更新无法通过校验"),
                   pick(english_, "Its signature is not valid, so it will not be installed.", "更新包签名无效，不会安装。"));
        box->setIcon(QMessageBox::Critical);
    } else if (item.isInformationOnlyUpdate) {
        box = open(pick(english_, "A new version is available", "有新版本可用") + QStringLiteral(" ") + item.displayVersionString,
                   item.infoURL.toString());
    } else {
        box = open(pick(english_, "Version %1 is available", "发现新版本 %1").arg(item.displayVersionString), item.releaseNotes);
    }
    // Pairs each button with its answer, so the finished handler can look up the clicked one
    // without relying on texts or positions. Dismiss alone has the reject role, which lets Qt use
    // it for the Escape key.
    std::vector<std::pair<QAbstractButton*, UpdateChoice>> buttons;
    for (UpdateChoice choice : choices) {
        switch (choice) {
            case UpdateChoice::install:
                buttons.emplace_back(box->addButton(pick(english_, "Install Update", "安装更新"), QMessageBox::AcceptRole), choice);
                break;
            case UpdateChoice::skip:
                buttons.emplace_back(box->addButton(pick(english_, "Skip This Version", "跳过此版本"), QMessageBox::DestructiveRole), choice);
                break;
            case UpdateChoice::dismiss:
                buttons.emplace_back(box->addButton(pick(english_, "Not Now", "以后再说"), QMessageBox::RejectRole), choice);
                break;
        }
    }
    // Copied because the handler runs after this call has returned, when the referenced item may
    // be gone.
    const QUrl info = item.infoURL;
    const bool informationOnly = item.isInformationOnlyUpdate && info.scheme() == QLatin1String("https");
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, reply, informationOnly, info] {
        // Stands when no button matches, as when the box is closed from its title bar.
        UpdateChoice answer = UpdateChoice::dismiss;
        for (const auto& [button, choice] : buttons) {
            if (box->clickedButton() == button) answer = choice;
        }
        if (informationOnly) QDesktopServices::openUrl(info);
        reply(answer);
    });
    box->open();
}

void StandardUpdateDriver::showUpdateReleaseNotes(const QByteArray& data) {
    // Notes go into the expandable details of the current box; with no box open they are dropped.
    if (window_) window_->setDetailedText(QString::fromUtf8(data));
}

void StandardUpdateDriver::showUpdaterError(const UpdateError& error, Acknowledgement acknowledgement) {
    auto* box = open(pick(english_, "Update failed", "更新失败"), error.description);
    box->setIcon(QMessageBox::Warning);
    box->addButton(QMessageBox::Ok);
    // Runs however the box is closed, so the engine is not left waiting for a click on OK.
    QObject::connect(box, &QMessageBox::finished, box, [acknowledgement] { acknowledgement(); });
    box->open();
}

void StandardUpdateDriver::showReadyToInstallAndRelaunch(ChoiceReply reply) {
    auto* box = open(pick(english_, "Update is ready", "更新已准备就绪"), {});
    // The English label contains an ampersand, which Qt button text reads as a shortcut mark,
    // hence the pass through menuText().
    auto* install = box->addButton(menuText(pick(english_, "Restart & Install", "重启并安装")), QMessageBox::AcceptRole);
    box->addButton(pick(english_, "Later", "稍后"), QMessageBox::RejectRole);
    QObject::connect(box, &QMessageBox::finished, box, [box, install, reply] {
        reply(box->clickedButton() == install ? UpdateChoice::install : UpdateChoice::dismiss);
    });
    box->open();
}

void StandardUpdateDriver::showInstallingUpdate(bool, Cancellation) {
    auto* box = open(pick(english_, "Installing update…", "正在安装更新…"), {});
    // Said outright because Qt adds an OK button to a message box shown without any being set.
    box->setStandardButtons(QMessageBox::NoButton);
    box->show();
}

void StandardUpdateDriver::dismissUpdateInstallation() {
    if (window_) window_->close();
}

void StandardUpdateDriver::showUpdateInFocus() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

}  // namespace quillon
