#include "shell/menubar/MenuBarStatusItems.h"

#include <algorithm>

#include "platform/menubar/StatusBar.h"
#include "platform/menubar/StatusButton.h"
#include "platform/menubar/StatusItem.h"
#include "platform/menubar/tray/TrayIconPacer.h"
#include "pomodoro/menubar/PomodoroStatusReminder.h"
#include "reminders/menubar/StatusButtonAlertSink.h"
#include "reminders/menubar/TodoReminderAlertController.h"
#include "shell/menubar/MenuBarSpacing.h"
#include "shell/menubar/StatusItemSquareText.h"
#include "shell/menubar/TodoStatusText.h"

namespace quillon {

namespace {
// How much later than the tray's words interval the clock's words are handed over.
constexpr double kWordsSlack = 0.5;
}  // namespace

MenuBarStatusItems::MenuBarStatusItems(StatusBar& bar, MenuBarArtwork artwork, MenuBarStatusActions actions,
                                       const Clock& clock, TimerSource& timers, MenuBarDiagnostics diagnostics)
    : clock_(clock),
      artwork_(std::move(artwork)),
      actions_(std::move(actions)),
      menuBar_(bar, kAutosavePrefix, clock, timers, std::move(diagnostics)),
      titles_(menuBar_) {
    menuBar_.nativeOrderChanged = [this](const NativeMenuBar::Order& order) {
        return actions_.saveModuleOrder && actions_.saveModuleOrder(order);
    };
    menuBar_.moduleHoverChanged = [this](SettingsModule module, bool inside) {
        if (const auto found = selfDrawn_.find(module); found != selfDrawn_.end() && found->second.hoverChanged) {
            found->second.hoverChanged(inside);
        }
    };
    // A bar that turns into the tray, or back, or whose tray comes and goes: the items
    // are drawn for what it shows now (the strip's pictures, the tray's fresh words).
    shownChanged_ = QObject::connect(&bar, &StatusBar::itemsShownChanged, &bar, [this] {
        redrawTodo();
        redrawPomodoro();
    });
}

MenuBarStatusItems::~MenuBarStatusItems() {
    QObject::disconnect(shownChanged_);
    menuBar_.moduleHoverChanged = [](SettingsModule, bool) {};
    if (reminderAlert_) reminderAlert_->stop();
    if (pomodoroReminder_) pomodoroReminder_->detach();
}

void MenuBarStatusItems::setPomodoroReminder(std::unique_ptr<PomodoroStatusReminder> reminder) {
    pomodoroReminder_ = std::move(reminder);
    redrawPomodoro();
}

void MenuBarStatusItems::updatePomodoro(const QString& text,
                                        const std::optional<PomodoroCompletionReminder>& reminder) {
    // The store and the to-do clock both tick every second: draw only what changed
    // (rebuilds and released widths redraw on their own).
    if (pomodoroDrawn_ && text == pomodoroText_ && reminder == pomodoroRinging_) return;
    // The same words with other digits: only the countdown moved.
    const auto letters = [](const QString& words) {
        QString kept;
        for (const QChar c : words) {
            if (!c.isDigit()) kept.append(c);
        }
        return kept;
    };
    const bool clockOnly = pomodoroDrawn_ && reminder == pomodoroRinging_ && letters(text) == letters(pomodoroText_);
    pomodoroDrawn_ = true;
    pomodoroText_ = text;
    pomodoroRinging_ = reminder;
    redrawPomodoro(clockOnly ? Words::atTrayPace : Words::now);
}

bool MenuBarStatusItems::showsOwnPictures() const {
    // A bar without item frames is the tray, whose icons show the items' square forms.
    return menuBar_.bar().reportsGeometry();
}

QString MenuBarStatusItems::squareWords(std::optional<QString>& given, std::optional<double>& givenAt,
                                        const QString& text, Words words) const {
    const double now = clock_.uptime();
    // The tray sends an icon's words every ten seconds at most, from its last send on:
    // words changed by the clock alone wait for the first tick past that (half a second
    // of slack for a tray that sent a moment after they were given), on which the tray
    // sends them at once, so it needs no wake-up of its own for them.
    const bool mayWait = words == Words::atTrayPace && !showsOwnPictures() && given && givenAt &&
                         now >= *givenAt && now - *givenAt < tray::TrayIconPacer::wordsInterval + kWordsSlack;
    if (mayWait) return *given;
    given = text;
    givenAt = now;
    return text;
}

const StatusImage& MenuBarStatusItems::pomodoroGlyph() {
    const double scale = menuBar_.bar().largestScale();
    if (pomodoroGlyph_.isNull() || pomodoroGlyphScale_ != scale) {
        pomodoroGlyph_ = PomodoroStatusReminder::idleIcon(scale);
        pomodoroGlyphScale_ = scale;
    }
    return pomodoroGlyph_;
}

void MenuBarStatusItems::redrawPomodoro(Words words) {
    MenuBarSlot* slot = menuBar_.slot(SettingsModule::pomodoro);
    StatusButton* button = slot ? slot->button() : nullptr;
    if (!button || !pomodoroReminder_) return;
    const QString& text = pomodoroText_;
    const bool reminding = pomodoroRinging_.has_value();
    // On the tray the idle item is its glyph and words (the square form below): the line
    // the strip would show is neither measured nor drawn there.
    const bool drawn = reminding || showsOwnPictures();
    double length = 0;
    if (drawn) {
        const StatusArtworkMeasure measure{
            [](const StatusButton& target) { return MenuBarSpacing::nativeArtwork(target); },
            [](const QImage& image) { return MenuBarSpacing::inkBounds(image); }};
        // Sets the glyph and clears the title before it measures.
        length = PomodoroStatusReminder::requiredLength(*button, text, reminding, measure,
                                                        menuBar_.bar().largestScale());
        const std::optional<double> locked = titles_.lockedWidth(SettingsModule::pomodoro);
        if (locked) {
            length = std::max(*locked, length);
            titles_.raiseLockedWidth(SettingsModule::pomodoro, length);
        }
        if (StatusItem* item = slot->statusItem(); item && item->length() != length) item->setLength(length);
    }
    const QString label = QStringLiteral("番茄钟");
    if (!text.isEmpty()) {
        button->setTitle(QStringLiteral("  ") + text);
        button->setImagePosition(ImagePosition::imageLeading);
        button->setAccessibilityLabel(label + QStringLiteral("：") + text);
    } else {
        button->setTitle(QString());
        button->setImagePosition(ImagePosition::imageOnly);
        button->setAccessibilityLabel(label);
    }
    pomodoroReminder_->present(button, text, pomodoroRinging_);
    // On a bar of square icons: the glyph, with the running time as the icon's words.
    if (reminding) {
        presentSquareText(*button, std::nullopt, text);
    } else {
        presentSquareText(*button, pomodoroGlyph(), squareWords(pomodoroWords_, pomodoroWordsAt_, text, words));
    }
    if (reminding || !drawn) return;  // the reminder view draws the ringing item
    // The glyph and the text as the bar would draw them; with text the ink runs from the
    // first ink column to the right edge, so changing digits do not shift it.
    const StatusImage artwork = MenuBarSpacing::nativeArtwork(*button);
    const double ratio = artwork.image.devicePixelRatio() > 0 ? artwork.image.devicePixelRatio() : 1;
    const QRectF whole(0, 0, artwork.image.width() / ratio, artwork.image.height() / ratio);
    const std::optional<QRectF> found = MenuBarSpacing::inkBounds(artwork.image);
    QRectF ink = found.value_or(whole);
    if (!text.isEmpty()) ink = QRectF(found ? found->x() : 0, 0, whole.width() - (found ? found->x() : 0), whole.height());
    MenuBarSpacing::present(MenuBarSpacing::Layout{artwork, ink}, *slot, titles_.lockedWidth(SettingsModule::pomodoro));
    if (titles_.isLocked()) {
        titles_.raiseLockedWidth(SettingsModule::pomodoro, std::max(length, ink.width() + MenuBarSpacing::kSideMargin));
    }
}

void MenuBarStatusItems::setReminderAlert(std::unique_ptr<TodoReminderAlertController> alert) {
    reminderAlert_ = std::move(alert);
    redrawTodo();
}

void MenuBarStatusItems::silenceReminderAlert() {
    if (!reminderAlert_) return;
    reminderAlert_->silence();
    redrawTodo();
}

std::optional<QUuid> MenuBarStatusItems::reminderAlertTarget() const {
    if (!reminderAlert_) return std::nullopt;
    return reminderAlert_->menuState().targetID;
}

void MenuBarStatusItems::setSelfDrawn(SettingsModule module, SelfDrawnItem item) {
    selfDrawn_[module] = std::move(item);
    redrawSelfDrawn();
}

void MenuBarStatusItems::redrawSelfDrawn() {
    for (const auto& [module, item] : selfDrawn_) {
        if (item.redraw) item.redraw();
    }
}

QString MenuBarStatusItems::appItemText(bool english) {
    return english ? QStringLiteral("PirelMenu Settings") : QStringLiteral("皮瑞菜单 设置");
}

QString MenuBarStatusItems::moduleToolTip(SettingsModule module) {
    return QStringLiteral("打开") + localizedTitle(module, false);
}

StatusImage MenuBarStatusItems::moduleIcon(SettingsModule module) const {
    return artwork_.moduleIcon ? artwork_.moduleIcon(module) : StatusImage{};
}

void MenuBarStatusItems::apply(const Preferences& preferences, bool english) {
    preferences_ = preferences;
    // The app item's words follow the language at every change, its name as much as its tooltip.
    if (MenuBarSlot* app = menuBar_.app(); app && app->button()) {
        app->button()->setToolTip(appItemText(english));
        app->button()->setAccessibilityLabel(appItemText(english));
    }
    if (menuBar_.moduleOrder() != preferences.moduleOrder) rebuild(preferences, english);
    updateVisibility(preferences);
    redrawTodo();
}

void MenuBarStatusItems::rebuild(const Preferences& preferences, bool english) {
    if (actions_.closeAllPanels) actions_.closeAllPanels();
    titles_.clearLocks();
    menuBar_.configure(
        preferences.moduleOrder,
        [this](SettingsModule module) {
            if (actions_.toggle) actions_.toggle(module);
        },
        [this] {
            if (actions_.openSettings) actions_.openSettings();
        });
    if (MenuBarSlot* app = menuBar_.app()) {
        MenuBarSpacing::present(MenuBarSpacing::layoutOf(artwork_.appIcon), *app, std::nullopt);
        if (StatusButton* button = app->button()) {
            button->setImagePosition(ImagePosition::imageOnly);
            button->setAccessibilityLabel(appItemText(english));
            button->setToolTip(appItemText(english));
        }
    }
    for (SettingsModule module : preferences.moduleOrder) presentModule(module);
    todoIcon_ = artwork_.todoIdle.isNull() ? moduleIcon(SettingsModule::todo) : artwork_.todoIdle;
    MenuBarSlot* todo = menuBar_.slot(SettingsModule::todo);
    todoAlertSink_ = std::make_shared<StatusButtonAlertSink>(todo ? todo->button() : nullptr);
    redrawPomodoro();
    redrawSelfDrawn();
}

void MenuBarStatusItems::presentModule(SettingsModule module) {
    MenuBarSlot* slot = menuBar_.slot(module);
    StatusButton* button = slot ? slot->button() : nullptr;
    if (!button) return;
    button->setFont(artwork_.font);
    button->setToolTip(moduleToolTip(module));
    button->setAccessibilityLabel(localizedTitle(module, false));
    if (selfDrawn_.count(module)) return;  // its module draws the picture
    const StatusImage icon = moduleIcon(module);
    button->setImage(icon);
    button->setImagePosition(ImagePosition::imageLeading);
    if (module == SettingsModule::quickLaunch) {
        MenuBarSpacing::present(MenuBarSpacing::layoutOf(icon), *slot, std::nullopt);
        button->setImagePosition(ImagePosition::imageOnly);
        button->setAccessibilityLabel(QStringLiteral("打开快捷启动"));
    }
}

void MenuBarStatusItems::setVisible(MenuBarSlot& slot, bool visible) {
    StatusItem* item = slot.statusItem();
    if (!item || item->isVisible() == visible) return;
    item->setVisible(visible);
    if (!visible) slot.nativeHoverChanged(false);
    slot.visibilityChanged();
}

void MenuBarStatusItems::updateVisibility(const Preferences& preferences) {
    const bool remindersWait = todo_ && !todo_->pendingTitles.isEmpty();
    for (SettingsModule module : preferences.moduleOrder) {
        MenuBarSlot* slot = menuBar_.slot(module);
        if (!slot || !slot->statusItem()) continue;
        const bool visible = !preferences.hiddenModules.count(module) || (module == SettingsModule::todo && remindersWait);
        if (visible == slot->isVisible()) continue;
        if (!visible && actions_.closePanel) actions_.closePanel(module);
        // Closing the panel may have rebuilt or removed the items.
        if (MenuBarSlot* still = menuBar_.slot(module)) setVisible(*still, visible);
    }
    if (MenuBarSlot* app = menuBar_.app()) setVisible(*app, preferences.showAppIcon);
}

void MenuBarStatusItems::updateTodo(const TodoStatusInput& input) {
    const bool clockOnly = todo_ && input.snapshot == todo_->snapshot && input.pendingTitles == todo_->pendingTitles &&
                           input.pending == todo_->pending;
    todo_ = input;
    redrawTodo(clockOnly ? Words::atTrayPace : Words::now);
}

void MenuBarStatusItems::redrawTodo(Words words) {
    if (!preferences_ || !todo_) return;
    const TodoStatusInput& todo = *todo_;
    const bool showTime = preferences_->showTodoTime;
    MenuBarSlot* slot = menuBar_.slot(SettingsModule::todo);
    if (StatusButton* button = slot ? slot->button() : nullptr) {
        const QString text = TodoStatusText::menuBarText(todo.snapshot, todo.now, showTime);
        const std::optional<QString> time = TodoStatusText::timeText(todo.snapshot, todo.now, showTime);
        const std::optional<double> alertWidth =
            reminderAlert_ ? reminderAlert_->redraw(todo.pending, todo.now, todo.snapshot, todoAlertSink_) : std::nullopt;
        if (alertWidth) {
            // The capsule is on the button; the item is as wide as it, or its frozen width.
            const double width = std::max(*alertWidth, titles_.lockedWidth(SettingsModule::todo).value_or(0));
            if (StatusItem* item = slot->statusItem()) item->setLength(width);
            if (titles_.isLocked()) titles_.raiseLockedWidth(SettingsModule::todo, width);
        } else if (showsOwnPictures() || todoIcon_.isNull()) {
            // The tray shows the glyph and words below instead (without a glyph, this picture).
            titles_.updateStatusItem(SettingsModule::todo, todoIcon_, text, time);
        }
        // On a bar of square icons the alert's badge is the picture; else the glyph,
        // with the title and its timer as the icon's words.
        if (alertWidth) {
            presentSquareText(*button, std::nullopt, text);
        } else {
            presentSquareText(*button, todoIcon_, squareWords(todoWords_, todoWordsAt_, text, words));
        }
        // With no reminder waiting, the alert's own words (an expired countdown's "<title> · 时间到").
        const std::optional<QString> alertText =
            reminderAlert_ ? reminderAlert_->menuState().text : std::optional<QString>();
        const QString toolTip = TodoStatusText::toolTip(todo.pendingTitles, alertText);
        button->setToolTip(toolTip);
        button->setAccessibilityLabel(TodoStatusText::accessibilityLabel(toolTip, text));
    }
    updateVisibility(*preferences_);
}

void MenuBarStatusItems::lockWidths() {
    titles_.lock(preferences_ ? preferences_->moduleOrder : menuBar_.moduleOrder());
}

void MenuBarStatusItems::unlockWidths() {
    if (!titles_.unlock()) return;
    redrawTodo();
    redrawPomodoro();
    redrawSelfDrawn();
}

void MenuBarStatusItems::remove() {
    if (reminderAlert_) reminderAlert_->stop();
    if (pomodoroReminder_) pomodoroReminder_->detach();
    menuBar_.remove();
}

}  // namespace quillon
