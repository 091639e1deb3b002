/*
 * Builds one pop-up menu whose entries run the callbacks handed in, with an Edit submenu that acts
 * on the focused widget. Entries are created with empty titles, and writeTitles fills them in,
 * both at the end of construction and after a change of language. The two application shortcuts do
 * not depend on Qt's own matching: performKeyEquivalent picks the action and queues its trigger,
 * so a key press and a click end in the same handler.
 */
#include "shell/app/MainMenu.h"

#include <QApplication>
#include <QKeySequence>

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

namespace {

// Both texts are decoded as UTF-8, since even the English ones can hold a character outside ASCII,
// such as the ellipsis.
QString choose(bool english, const char* en, const char* zh) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(zh);
}

// Sends an editing command to the focused widget when it has that slot (text fields do).
void sendToFocus(const char* slot) {
    if (QWidget* focus = QApplication::focusWidget()) {
        // "undo" is looked up as "undo()". Checking first means a focused widget without that slot
        // is left alone, with no failed call.
        if (focus->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(QByteArray(slot) + "()")) >= 0) {
            QMetaObject::invokeMethod(focus, slot);
        }
    }
}

}  // namespace

// The handlers capture this, which holds because the object cannot be copied and owns the menu.
// The callbacks are declared before the menu, so they are still there while it is destroyed.
MainMenu::MainMenu(bool english, MainMenuActions actions)
    : english_(english), actions_(std::move(actions)), menu_(std::make_unique<QMenu>()) {
    about_ = menu_->addAction(QString());
    QObject::connect(about_, &QAction::triggered, [this] {
        if (actions_.showAbout) actions_.showAbout();
    });
    // Whether the entry exists is settled here once; without the callback its pointer stays null,
    // and later code checks for that.
    if (actions_.checkForUpdates) {
        checkForUpdates_ = menu_->addAction(QString());
        QObject::connect(checkForUpdates_, &QAction::triggered, [this] {
            if (actions_.checkForUpdates) actions_.checkForUpdates();
        });
        QObject::connect(menu_.get(), &QMenu::aboutToShow, [this] { validateCheckForUpdates(); });
        // Sets the state at once, so it is right even before the menu first opens.
        validateCheckForUpdates();
    }
    menu_->addSeparator();
    settings_ = menu_->addAction(QString());
    // The keys are shown here and reach the entries through performKeyEquivalent.
    settings_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // Narrows Qt's own matching of the key, so that one press does not run the entry both there
    // and through performKeyEquivalent.
    settings_->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(settings_, &QAction::triggered, [this] {
        if (actions_.showSettings) actions_.showSettings();
    });
    welcome_ = menu_->addAction(QString());
    QObject::connect(welcome_, &QAction::triggered, [this] {
        if (actions_.showWelcome) actions_.showWelcome();
    });
    menu_->addSeparator();
    quit_ = menu_->addAction(QString());
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit_->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(quit_, &QAction::triggered, [this] {
        if (actions_.quit) actions_.quit();
    });
    // Must come before writeTitles, which uses the Edit submenu without a null check.
    addEditMenu();
    writeTitles();
}

MainMenu::~MainMenu() = default;

void MainMenu::setEnglish(bool english) {
    if (english_ == english) return;
    english_ = english;
    writeTitles();
}

// Needs all entries except the update check to exist. The prefixes end in a space where the name
// follows: "About " and "PirelMenu" give "About PirelMenu".
void MainMenu::writeTitles() {
    const QString name = displayName(english_);
    menu_->setTitle(name);
    about_->setText(choose(english_, "About ", "关于 ") + name);
    if (checkForUpdates_) checkForUpdates_->setText(choose(english_, "Check for Updates…", "检查更新…"));
    settings_->setText(choose(english_, "Settings…", "设置…"));
    // This title holds an ampersand, which Qt menus read as the mark of an access key, so it goes
    // through menuText.
    welcome_->setText(menuText(choose(english_, "Welcome & Getting Started…", "欢迎与使用指南…")));
    quit_->setText(choose(english_, "Quit ", "退出 ") + name);
    edit_->setTitle(choose(english_, "Edit", "编辑"));
    for (const EditEntry& entry : editEntries_) entry.action->setText(choose(english_, entry.english, entry.chinese));
}

void MainMenu::validateCheckForUpdates() {
    // Without canCheckForUpdates the entry stays disabled.
    if (checkForUpdates_) checkForUpdates_->setEnabled(actions_.canCheckForUpdates && actions_.canCheckForUpdates());
}

QString MainMenu::displayName(bool english) {
    return choose(english, "PirelMenu", "皮瑞菜单");
}

void MainMenu::addEditMenu() {
    edit_ = menu_->addMenu(QString());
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
        // A row without a title stands for a separator, here between Redo and Cut.
        if (!entry.en) {
            edit_->addSeparator();
            continue;
        }
        QAction* action = edit_->addAction(QString());
        // Keeps only pointers to the two titles. They are string literals and outlast the local
        // table, so writeTitles can use them later.
        editEntries_.push_back({action, entry.en, entry.zh});
        // Shown for reference only: the text fields handle these keys themselves.
        action->setShortcut(entry.keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        // Copied out because the lambda outlives the loop's entry; the literal it points to
        // remains.
        const char* slot = entry.slot;
        QObject::connect(action, &QAction::triggered, [slot] { sendToFocus(slot); });
    }
}

void MainMenu::popup(QPoint globalPosition) {
    menu_->popup(globalPosition);
}

bool MainMenu::performKeyEquivalent(int key, Qt::KeyboardModifiers modifiers, bool repeated) {
    // Drops flags such as the keypad one before comparing, so they do not spoil a match.
    // Ctrl+Shift+Q keeps two modifiers and is refused.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::ControlModifier) return false;
    QAction* action = key == Qt::Key_Comma ? settings_ : key == Qt::Key_Q ? quit_ : nullptr;
    if (!action) return false;
    // A repeat is reported as used before any pop-up is closed or action queued.
    if (repeated) return true;
    // A pop-up menu (this one, or a panel's item menu waiting in its own loop) goes
    // first, as a chosen entry closes its menu; the action then runs once that loop has ended.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        // A pop-up that refuses to close would stay the active one, so the loop gives up instead
        // of spinning.
        if (!popup->close()) break;
    }
    // The action may be gone or disabled by the time the queued call runs, so both are checked
    // then. With the menu as context, Qt drops the call if the menu is destroyed first.
    QPointer<QAction> target(action);
    QMetaObject::invokeMethod(
        menu_.get(),
        [target] {
            if (target && target->isEnabled()) target->trigger();
        },
        Qt::QueuedConnection);
    return true;
}

}  // namespace quillon
