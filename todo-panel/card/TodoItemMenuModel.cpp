/*
 * Turns one to-do and the current snapshot into the plain values behind its menu, and those values
 * into an ordered list of entries. Nothing is kept between calls, so values() can be compared or
 * changed before entries() reads the result. Both languages' words are written side by side at
 * each entry, and the caller's english flag picks one.
 */
#include "todo-panel/card/TodoItemMenuModel.h"

namespace quillon::TodoItemMenuModel {

namespace {

// The Chinese literals are UTF-16 and the English ones UTF-8, so each needs its own conversion;
// UTF-8 also carries the "…" in the English titles.
QString pick(bool english, const char16_t* chinese, const char* englishText) {
    return english ? QString::fromUtf8(englishText) : QString::fromUtf16(chinese);
}

// An entry without a command is what isSeparator() recognises.
TodoItemMenuEntry separator() { return {}; }

}  // namespace

TodoItemMenuValues values(const TodoSnapshot& snapshot, const TodoItem& item) {
    TodoItemMenuValues result;
    result.title = item.title;
    result.isDisplayed = snapshot.displayedID() == item.id;
    // The mode stays empty when the session times another to-do, so this menu then offers a plain
    // start. offersReminder keeps its default of true; a caller that wants no reminder entry
    // clears it afterwards.
    if (snapshot.session && snapshot.session->itemID == item.id) result.timerMode = snapshot.session->mode;
    result.hasReminder = item.reminder.has_value();
    return result;
}

QList<TodoItemMenuEntry> entries(const TodoItemMenuValues& values, bool english) {
    using Command = TodoItemMenuCommand;
    using Glyph = TodoItemMenuGlyph;
    QList<TodoItemMenuEntry> result;
    result.append({Command::toggleDisplay,
                   values.isDisplayed ? pick(english, u"取消菜单栏显示", "Remove from Menu Bar")
                                      : pick(english, u"设为菜单栏显示", "Show in Menu Bar"),
                   Glyph::display, false});
    result.append({Command::rename, pick(english, u"重命名", "Rename"), Glyph::rename, false});
    result.append({Command::addChild, pick(english, u"添加子任务", "Add Subtask"), Glyph::add, false});
    // The separator goes in together with the entry, so leaving the reminder out never puts two
    // separators next to each other.
    if (values.offersReminder) {
        result.append(separator());
        result.append({Command::editReminder,
                       values.hasReminder ? pick(english, u"编辑提醒…", "Edit Reminder…")
                                          : pick(english, u"添加提醒…", "Add Reminder…"),
                       Glyph::bell, false});
    }
    result.append(separator());

    // These titles hold when no session times this to-do. With a running countdown they become
    // "Switch to Stopwatch…" and "Reset Countdown…", while the commands stay startStopwatch and
    // startCountdown.
    QString stopwatch = pick(english, u"开始计时", "Start Stopwatch");
    QString countdown = pick(english, u"开启倒计时", "Start Countdown");
    if (values.timerMode == ClockMode::stopwatch) {
        stopwatch = pick(english, u"重新开始计时…", "Restart Stopwatch…");
        countdown = pick(english, u"切换为倒计时…", "Switch to Countdown…");
    } else if (values.timerMode == ClockMode::countdown) {
        stopwatch = pick(english, u"切换为正计时…", "Switch to Stopwatch…");
        countdown = pick(english, u"重新设置倒计时…", "Reset Countdown…");
    }
    result.append({Command::startStopwatch, stopwatch, Glyph::stopwatch, false});
    result.append({Command::startCountdown, countdown, Glyph::countdown, false});
    result.append(separator());
    result.append({Command::deleteItem, pick(english, u"删除待办", "Delete To-do"), Glyph::deleteItem, true});
    return result;
}

QString buttonName(const QString& title, bool english) {
    return pick(english, u"更多：", "More: ") + title;
}

QString buttonToolTip(bool english) { return pick(english, u"更多操作", "More actions"); }

}  // namespace quillon::TodoItemMenuModel
