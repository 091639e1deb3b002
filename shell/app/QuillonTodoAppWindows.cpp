// The main menu and its keys, the Ctrl+Z undo of the to-do panel, the settings window and the
// activation policy.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/log/DiagnosticLog.h"
#include "core/store/AppStore.h"
#include "platform/session/activation/ActivationPolicyController.h"
#include "preferences/PreferencesStore.h"
#include "preferences/sound/ModuleSoundPlayer.h"
#include "reminders/system/SystemIntegration.h"
#include "shell/app/MainMenu.h"
#include "shell/app/ModulePanel.h"
#include "shell/app/PanelReasons.h"
#include "shell/app/QuillonTodoApp.h"
#include "shell/app/SettingsWindow.h"
#include "ui-kit/style/AppWindowLook.h"

namespace quillon {

namespace {

const QString kSettingsModule = QStringLiteral("settings");

bool isTextEditor(const QWidget* widget) {
    return qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

void stopPreview(ModuleSoundPlayer& player) {
    if (player.source() && !player.source()->isAlert()) player.stop();
}

}  // namespace

void QuillonTodoApp::installMainMenu() {
    // Built once; a new language retitles it, since the tray may hold the menu (a tray
    // icon handed a new menu would free its export of the old one a second time).
    if (mainMenu_) {
        mainMenu_->setEnglish(preferences_->isEnglish());
        return;
    }
    QPointer<QuillonTodoApp> self(this);
    MainMenuActions actions;
    actions.showAbout = [self] {
        if (self) self->showAbout();
    };
    actions.showSettings = [self] {
        if (self) self->showSettings();
    };
    actions.showWelcome = [self] {
        if (self) self->showWelcome();
    };
    actions.quit = [] { QCoreApplication::quit(); };
    addUpdateMenuActions(actions);
    mainMenu_ = std::make_unique<MainMenu>(preferences_->isEnglish(), std::move(actions));
    // A window of its own: drawn in the app's appearance, not the desktop's, and kept in it.
    AppWindowLook::followInMenu(*mainMenu_->menu(), *services_.style);
    // Ctrl+, and Ctrl+Q from whichever of our windows has the keyboard (settings,
    // welcome, a panel, the menu itself).
    if (services_.monitors && !mainMenuKeysMonitor_) {
        mainMenuKeysMonitor_ = services_.monitors->addLocalKeyDownMonitor([self](const MonitoredEvent& event) {
            return self && self->mainMenu_ &&
                   self->mainMenu_->performKeyEquivalent(event.key, event.modifiers, event.autoRepeat);
        });
    }
}

void QuillonTodoApp::installTodoUndoShortcut() {
    if (todoUndoMonitor_ || !services_.monitors) return;
    QPointer<QuillonTodoApp> self(this);
    todoUndoMonitor_ = services_.monitors->addLocalKeyDownMonitor([self](const MonitoredEvent& event) {
        return self && self->handleUndoKey(event);
    });
}

bool QuillonTodoApp::handleUndoKey(const MonitoredEvent& event) {
    ModulePanel* todo = panel(SettingsModule::todo);
    if (!todo || !todo->isVisible()) return false;
    if (event.key != Qt::Key_Z) return false;
    const Qt::KeyboardModifiers modifiers =
        event.modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers != Qt::ControlModifier) return false;
    // An inline editor with focus undoes its own typing.
    if (isTextEditor(QApplication::focusWidget())) return false;
    // The store undoes only when it holds an undo record; the key is consumed exactly
    // when it did (a published change, or the failure of one).
    bool acted = false;
    const QMetaObject::Connection changed = connect(store_.get(), &AppStore::snapshotChanged, this, [&acted] { acted = true; });
    const QMetaObject::Connection failed =
        connect(store_.get(), &AppStore::storageErrorChanged, this, [&acted] { acted = true; });
    store_->undo();
    disconnect(changed);
    disconnect(failed);
    return acted;
}

void QuillonTodoApp::openSettings(SettingsModule page) {
    closePanels(panelReason::openSettings);
    record(kSettingsModule, QStringLiteral("window.opened"), {{QStringLiteral("module"), caseName(page)}});
    if (!settingsWindow_) {
        settingsWindow_ = std::make_unique<SettingsWindow>();
        QPointer<QuillonTodoApp> self(this);
        settingsWindow_->willClose = [self] {
            if (self) self->settingsWindowWillClose();
        };
    }
    settingsWindow_->showPage(page);
    installSettingsContent(page);
    services_.activation->setPolicy(ActivationPolicy::regular);
    settingsWindow_->show();
    settingsWindow_->raise();
    settingsWindow_->activateWindow();
    if (system_) system_->refresh();
}

void QuillonTodoApp::settingsWindowWillClose() {
    record(kSettingsModule, QStringLiteral("window.closed"), {});
    stopPreview(*pomodoroSound_);
    stopPreview(*todoSound_);
    // Sent here from the welcome window: it comes back (and sets the policy itself).
    if (welcome_ && welcome_->settingsWindowClosing()) return;
    // After the close has finished: the window no longer counts as shown.
    QMetaObject::invokeMethod(this, [this] { restoreWindowActivationPolicy(); }, Qt::QueuedConnection);
}

void QuillonTodoApp::restoreWindowActivationPolicy() {
    const bool keepInDock = previousPreferences_ ? previousPreferences_->keepInDock : preferences_->value().keepInDock;
    const bool windowShown = (settingsWindow_ && settingsWindow_->isVisible()) ||
                             (welcome_ && (welcome_->isWindowVisible() || welcome_->isHintShown()));
    services_.activation->setPolicy(keepInDock || windowShown ? ActivationPolicy::regular : ActivationPolicy::accessory);
}

}  // namespace quillon
