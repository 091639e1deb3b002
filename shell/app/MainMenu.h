#pragma once
// The application's main menu. Linux has no global menu bar, so the entries open
// from the app's own status item (secondary click) as a pop-up menu. The two
// keyboard shortcuts of the menu, Ctrl+, (settings) and Ctrl+Q (quit), work in every
// window of ours that has the keyboard: the owner hands every key press of the app to
// `performKeyEquivalent` (Qt would match an action's shortcut only through a shown
// widget holding the action, and a panel that grabs the keyboard is not even Qt's
// active window). Titles follow the interface language; a new language retitles the
// same menu, so that a tray holding it keeps a live menu.
//
// The Edit entries (undo, redo, cut, copy, paste, select all) go to the focused
// text field, as the first responder would receive them; their keys are the text
// fields' own, so the menu only shows them.
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

struct MainMenuActions {
    std::function<void()> showAbout;
    // "Check for Updates…": enabled while `canCheckForUpdates` answers true (asked each
    // time the menu opens); without `checkForUpdates` the entry is not shown.
    std::function<void()> checkForUpdates;
    std::function<bool()> canCheckForUpdates;
    std::function<void()> showSettings;
    // "Welcome & Getting Started…".
    std::function<void()> showWelcome;
    std::function<void()> quit;
};

class MainMenu {
public:
    MainMenu(bool english, MainMenuActions actions);
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // "PirelMenu" / "皮瑞菜单".
    static QString displayName(bool english);

    bool isEnglish() const { return english_; }
    // Retitles every entry in place: the menu and its actions stay the same objects.
    void setEnglish(bool english);
    // The pop-up: the app entries, then the Edit submenu.
    QMenu* menu() const { return menu_.get(); }
    QAction* settingsAction() const { return settings_; }
    QAction* quitAction() const { return quit_; }
    QAction* aboutAction() const { return about_; }
    QAction* welcomeAction() const { return welcome_; }
    // Null without a check-for-updates action.
    QAction* checkForUpdatesAction() const { return checkForUpdates_; }
    // Enables "Check for Updates…" by the updater's current answer.
    void validateCheckForUpdates();

    // Opens the pop-up at a global (y-down) point without blocking.
    void popup(QPoint globalPosition);

    // A key press anywhere in the app: Ctrl+, and Ctrl+Q (no other modifier) close any
    // open pop-up menu and run their entry on the next pass of the event loop (after the
    // menu's own loop has ended), answering true (the press is used); any other key
    // answers false. The repeats of a held key (`repeated`) are used too, but run nothing:
    // a held Ctrl+, opens the settings once.
    bool performKeyEquivalent(int key, Qt::KeyboardModifiers modifiers, bool repeated = false);

private:
    struct EditEntry {
        QAction* action;
        const char* english;
        const char* chinese;
    };
    void addEditMenu();
    void writeTitles();

    bool english_;
    MainMenuActions actions_;
    std::unique_ptr<QMenu> menu_;
    QAction* about_ = nullptr;
    QAction* checkForUpdates_ = nullptr;
    QAction* settings_ = nullptr;
    QAction* welcome_ = nullptr;
    QAction* quit_ = nullptr;
    QMenu* edit_ = nullptr;
    std::vector<EditEntry> editEntries_;
};

}  // namespace quillon
