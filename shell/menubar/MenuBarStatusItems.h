#pragma once
// The shell's status items as the application delegate drives them: built from the
// published preferences (one item per module in the saved order, the app's own item
// unless hidden), shown and hidden with them, the to-do item redrawn from the to-do
// state and clock, widths frozen while a panel is open, and a Ctrl-drag in the bar
// handed back as a new module order to save.
//
// Pictures nobody sees are not drawn: on a bar of square icons (the tray) the to-do
// item and the idle Pomodoro show their glyph and words (a square form), so the
// line the strip would show is not rendered there, and a tick that only moves their
// clock hands the tray new words at the tray's own pace (every ten seconds), on the
// tick itself. A bar that starts showing those pictures again gets them drawn at once.
//
// The stores are not known here: their values come in as plain arguments and their
// operations go out through MenuBarStatusActions. The other modules draw their own
// items (Pomodoro, motto, system status, pinned shortcuts); until they do, their
// items show the module's icon. GUI thread only.
#include <QFont>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/todo/TodoSnapshot.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Timer.h"
#include "platform/menubar/StatusImage.h"
#include "pomodoro/store/PomodoroCompletionReminder.h"
#include "preferences/Preferences.h"
#include "shell/menubar/MenuBarDiagnostics.h"
#include "shell/menubar/MenuBarTextLayout.h"
#include "shell/menubar/NativeMenuBar.h"
#include "shell/menubar/StatusItemTitles.h"

namespace quillon {

class StatusBar;
class PomodoroStatusReminder;
class StatusButtonAlertSink;
class TodoReminderAlertController;

// A module item whose picture its module draws itself (the motto view): the items
// leave its image alone and tell it when to draw again and when the pointer comes
// and goes.
struct SelfDrawnItem {
    // The items were rebuilt, or the frozen widths released.
    std::function<void()> redraw;
    std::function<void(bool inside)> hoverChanged;
};

// The pictures and the font the items are drawn with.
struct MenuBarArtwork {
    // The module's 18 px glyph (a template image).
    std::function<StatusImage(SettingsModule)> moduleIcon;
    // The app's own menu-bar icon.
    StatusImage appIcon;
    // The to-do item's picture while no reminder alert is due; the module's glyph when null.
    StatusImage todoIdle;
    // The module items' font (the standard menu-bar font).
    QFont font = MenuBarTextLayout::standardFont();
};

// What the items ask of the rest of the app.
struct MenuBarStatusActions {
    // A module item was clicked: open its panel, or close it when open.
    std::function<void(SettingsModule)> toggle;
    // The app's item was clicked: the settings window on its General page.
    std::function<void()> openSettings;
    // A Ctrl-drag gave this module order: save it as the preferences' `moduleOrder`
    // under the event NativeMenuBar::kNativeOrderEvent; answer whether it was saved.
    std::function<bool(const std::vector<SettingsModule>&)> saveModuleOrder;
    // The items are about to be rebuilt: close every open panel ("dismissed").
    std::function<void()> closeAllPanels;
    // The module's item is about to be hidden: close its panel if open.
    std::function<void(SettingsModule)> closePanel;
};

// What the to-do item is drawn from: the store's snapshot and clock, and the titles
// of the to-dos whose reminders are due (in the store's order).
struct TodoStatusInput {
    TodoSnapshot snapshot;
    Date now;
    QStringList pendingTitles;
    // The due reminders themselves, earliest first (the reminder alert's input).
    QList<TodoItem> pending;
};

class MenuBarStatusItems {
public:
    // The autosave prefix of every item.
    static inline const QString kAutosavePrefix = QStringLiteral("Quillon");

    MenuBarStatusItems(StatusBar& bar, MenuBarArtwork artwork, MenuBarStatusActions actions,
                       const Clock& clock = SystemClock::shared(), TimerSource& timers = QtTimerSource::shared(),
                       MenuBarDiagnostics diagnostics = sharedLogDiagnostics());
    // The items' removal reports hover exits; the self-drawn items are gone by then.
    ~MenuBarStatusItems();

    // Applies one published preferences value: rebuilds the items when the module
    // order differs from the bar's (closing the panels first and releasing frozen
    // widths), sets the app item's tooltip in the interface language, shows and hides
    // the items and redraws the to-do item. The first value creates the items.
    void apply(const Preferences& preferences, bool english);

    // The to-do state or its clock changed (every second while the store ticks).
    void updateTodo(const TodoStatusInput& input);

    // A panel is about to open: freeze the visible items' widths.
    void lockWidths();
    // The last panel closed (or one failed to open): release the widths and redraw.
    void unlockWidths();

    // Due reminders show as the orange capsule on the to-do item, drawn by `alert`;
    // without one the item keeps its title.
    void setReminderAlert(std::unique_ptr<TodoReminderAlertController> alert);
    // The ringing reminder sound was stopped: the capsule's mark stops moving.
    void silenceReminderAlert();
    // The to-do the alert names (opening the to-do panel brings it into view).
    std::optional<QUuid> reminderAlertTarget() const;

    // The Pomodoro item: its glyph and `text` (the store's menu text), or while
    // `reminder` rings, the capsule drawn by the Pomodoro reminder view.
    void setPomodoroReminder(std::unique_ptr<PomodoroStatusReminder> reminder);
    void updatePomodoro(const QString& text, const std::optional<PomodoroCompletionReminder>& reminder);

    // Hands `module`'s item picture to its module from now on (redrawn at once).
    void setSelfDrawn(SettingsModule module, SelfDrawnItem item);

    // Removes every item and stops the order watch (termination).
    void remove();

    NativeMenuBar& menuBar() { return menuBar_; }
    StatusItemTitles& titles() { return titles_; }

    // The app item's tooltip: "皮瑞菜单 设置" / "PirelMenu Settings".
    static QString appItemText(bool english);
    // A module item's tooltip: "打开" and the module's Chinese title.
    static QString moduleToolTip(SettingsModule module);

private:
    // How the words of a square form are handed over: with every change, or, when
    // only the clock moved, once the tray's interval has passed since the last ones.
    enum class Words { now, atTrayPace };

    // True where the bar shows an item's own picture (the strip); false on a bar of
    // square icons (the tray), which shows the square form instead.
    bool showsOwnPictures() const;
    // The words to give a square form: `text`, or the last ones given while they may wait.
    QString squareWords(std::optional<QString>& given, std::optional<double>& givenAt, const QString& text,
                        Words words) const;
    void rebuild(const Preferences& preferences, bool english);
    void presentModule(SettingsModule module);
    void updateVisibility(const Preferences& preferences);
    void setVisible(MenuBarSlot& slot, bool visible);
    void redrawTodo(Words words = Words::now);
    void redrawSelfDrawn();
    void redrawPomodoro(Words words = Words::now);
    StatusImage moduleIcon(SettingsModule module) const;
    // The Pomodoro glyph at the bar's scale, drawn once per scale.
    const StatusImage& pomodoroGlyph();

    const Clock& clock_;
    MenuBarArtwork artwork_;
    MenuBarStatusActions actions_;
    NativeMenuBar menuBar_;
    StatusItemTitles titles_;
    StatusImage todoIcon_;  // drawn once per rebuild, not on every tick
    std::optional<Preferences> preferences_;
    std::optional<TodoStatusInput> todo_;
    std::map<SettingsModule, SelfDrawnItem> selfDrawn_;
    std::unique_ptr<TodoReminderAlertController> reminderAlert_;
    std::unique_ptr<PomodoroStatusReminder> pomodoroReminder_;
    QString pomodoroText_;
    std::optional<PomodoroCompletionReminder> pomodoroRinging_;
    bool pomodoroDrawn_ = false;
    std::shared_ptr<StatusButtonAlertSink> todoAlertSink_;
    StatusImage pomodoroGlyph_;
    double pomodoroGlyphScale_ = 0;
    // The words last given to the square forms, and when (uptime).
    std::optional<QString> todoWords_, pomodoroWords_;
    std::optional<double> todoWordsAt_, pomodoroWordsAt_;
    QMetaObject::Connection shownChanged_;
};

}  // namespace quillon
