// The updater's place in the application delegate: started after the reminders
// with the restart guard installed and told when the machine wakes, the "Check for
// Updates…" menu entry, and the install of a staged update at a normal quit.
#include <QMessageBox>
#include <QPointer>

#include "mottos/store/MottoStore.h"
#include "platform/session/time/SystemTimeEvents.h"
#include "quick-launch/store/QuickLaunchStore.h"
#include "shell/app/MainMenu.h"
#include "shell/app/QuillonTodoApp.h"
#include "ui-kit/style/AppWindowLook.h"
#include "updates/controller/AppUpdater.h"

namespace quillon {

// Connects the app to an updater it is handed and does not own; without one, setup, shutdown and
// the menu entries do nothing. The restart guard is set before the updater starts, so it is in
// place for whatever the start brings. When asked, the guard looks for an unfinished edit and, on
// finding one, tells the user and answers false.
void QuillonTodoApp::configureUpdater() {
    AppUpdater* updater = services_.updater;
    if (!updater) return;
    QPointer<QuillonTodoApp> self(this);
    updater->setPrepareForRestart([self] { return self && self->prepareForRestart(); });
    updater->start();
    // A retry that fell due while the machine slept runs as it wakes.
    if (SystemTimeEvents* events = services_.timeEvents) {
        QPointer<AppUpdater> held(updater);
        // With this object as context the connection ends when the app object is destroyed; the
        // held pointer covers the updater going first.
        connect(events, &SystemTimeEvents::didWake, this, [held] {
            if (held) held->machineDidWake();
        });
    }
}

void QuillonTodoApp::stopUpdater() {
    if (services_.updater) services_.updater->applicationWillTerminate();
}

void QuillonTodoApp::addUpdateMenuActions(MainMenuActions& actions) {
    AppUpdater* updater = services_.updater;
    if (!updater) return;
    QPointer<AppUpdater> held(updater);
    actions.checkForUpdates = [held] {
        if (held) held->checkForUpdates();
    };
    // Reads the updater's state at each call, and answers false once the updater is gone.
    actions.canCheckForUpdates = [held] { return held && held->canCheckForUpdates(); };
}

// Returns the name of the first edit found, in the order tested, or an empty string for none. A
// motto draft of only spaces trims to nothing, so the search goes on to the composition text.
QString QuillonTodoApp::editInProgress() const {
    if (const auto& draft = mottos_->draft(); draft && !draft->trimmed().isEmpty()) return QStringLiteral("motto_draft");
    if (mottos_->compositionText()) return QStringLiteral("motto_composition");
    if (quickLaunch_ && quickLaunch_->hasDraft) return QStringLiteral("quick_launch_draft");
    if (quickLaunch_ && quickLaunch_->choosingTarget) return QStringLiteral("quick_launch_chooser");
    if (todoPanelEditing_ && todoPanelEditing_()) return QStringLiteral("todo_edit");
    return {};
}

// The message box runs modally, so in that case the answer comes only after the user dismisses it.
bool QuillonTodoApp::prepareForRestart() {
    if (editInProgress().isEmpty()) return true;
    const bool english = preferences_->isEnglish();
    const QString message = english ? QStringLiteral("Finish editing before updating") : QString::fromUtf8("请先完成正在编辑的内容");
    const QString informative = english ? QStringLiteral("Save or cancel your edit, then restart to update.")
                                        : QString::fromUtf8("请先保存或取消正在编辑的内容，再点击「重启更新」。");
    const QString button = english ? QStringLiteral("OK") : QString::fromUtf8("好");
    if (services_.showRestartBlockedAlert) {
        services_.showRestartBlockedAlert(message, informative, button);
    } else {
        QMessageBox box;
        AppWindowLook::followInDialog(box);
        box.setWindowTitle(MainMenu::displayName(english));
        box.setIcon(QMessageBox::Information);
        box.setText(message);
        box.setInformativeText(informative);
        box.addButton(button, QMessageBox::AcceptRole);
        box.exec();
    }
    return false;
}

}  // namespace quillon
