#include "shell/app/MainMenu.h"

#include <QApplication>
#include <QKeySequence>

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

namespace {

QString choose(bool english, const char* en, const char* zh) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(zh);
}

// Sends an editing command to the focused widget when it has that slot (text fields do).
void sendToFocus(const char* slot) {
    if (QWidget* focus = QApplication::focusWidget()) {
        if (focus->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(QByteArray(slot) + "()")) >= 0) {
            QMetaObject::invokeMethod(focus, slot);
        }
    }
}

}  // namespace

MainMenu::MainMenu(bool english, MainMenuActions actions)
    : english_(english), actions_(std::move(actions)), menu_(std::make_unique<QMenu>()),
      shortcutHost_(std::make_unique<QWidget>()) {
    const QString name = displayName(english);
    menu_->setTitle(name);
    about_ = menu_->addAction(choose(english, "About ", "关于 ") + name);
    QObject::connect(about_, &QAction::triggered, [this] {
        if (actions_.showAbout) actions_.showAbout();
    });
    if (actions_.checkForUpdates) {
        checkForUpdates_ = menu_->addAction(choose(english, "Check for Updates…", "检查更新…"));
        QObject::connect(checkForUpdates_, &QAction::triggered, [this] {
            if (actions_.checkForUpdates) actions_.checkForUpdates();
        });
        QObject::connect(menu_.get(), &QMenu::aboutToShow, [this] { validateCheckForUpdates(); });
        validateCheckForUpdates();
    }
    menu_->addSeparator();
    settings_ = menu_->addAction(choose(english, "Settings…", "设置…"));
    settings_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings_->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(settings_, &QAction::triggered, [this] {
        if (actions_.showSettings) actions_.showSettings();
    });
    welcome_ = menu_->addAction(menuText(choose(english, "Welcome & Getting Started…", "欢迎与使用指南…")));
    QObject::connect(welcome_, &QAction::triggered, [this] {
        if (actions_.showWelcome) actions_.showWelcome();
    });
    menu_->addSeparator();
    quit_ = menu_->addAction(choose(english, "Quit ", "退出 ") + name);
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit_->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit_, &QAction::triggered, [this] {
        if (actions_.quit) actions_.quit();
    });
    addEditMenu();
    shortcutHost_->addAction(settings_);
    shortcutHost_->addAction(quit_);
}

MainMenu::~MainMenu() = default;

void MainMenu::validateCheckForUpdates() {
    if (checkForUpdates_) checkForUpdates_->setEnabled(actions_.canCheckForUpdates && actions_.canCheckForUpdates());
}

QString MainMenu::displayName(bool english) {
    return choose(english, "PirelMenu", "皮瑞菜单");
}

void MainMenu::addEditMenu() {
    QMenu* edit = menu_->addMenu(choose(english_, "Edit", "编辑"));
    struct Entry {
        const char* en;
        const char* zh;
        const char* slot;
        QKeySequence keys;
    };
    const Entry entries[] = {
        {"Undo", "撤销", "undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"Redo", "重做", "redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {nullptr, nullptr, nullptr, {}},
        {"Cut", "剪切", "cut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"Copy", "复制", "copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"Paste", "粘贴", "paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"Select All", "全选", "selectAll", QKeySequence(Qt::CTRL | Qt::Key_A)},
    };
    for (const Entry& entry : entries) {
        if (!entry.en) {
            edit->addSeparator();
            continue;
        }
        QAction* action = edit->addAction(choose(english_, entry.en, entry.zh));
        // Shown for reference only: the text fields handle these keys themselves.
        action->setShortcut(entry.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        const char* slot = entry.slot;
        QObject::connect(action, &QAction::triggered, [slot] { sendToFocus(slot); });
    }
}

void MainMenu::popup(QPoint globalPosition) {
    menu_->popup(globalPosition);
}

}  // namespace quillon
