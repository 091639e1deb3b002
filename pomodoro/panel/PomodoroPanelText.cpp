/*
 * Supplies the words of the Pomodoro panel in Chinese or English. Fixed texts are looked up by the
 * Chinese text itself, while texts with figures are built from one format per language. The kind
 * of a period comes back as a Chinese key, which still has to go through the lookup to become
 * English.
 */
#include "pomodoro/panel/PomodoroPanelText.h"

#include <QHash>

#include "ui-kit/style/InterfaceText.h"

namespace quillon::PomodoroPanelText {

QString text(const QString& chineseKey, bool english) {
    if (!english) return chineseKey;
    // Built on the first English call and kept from then on. A key must match the caller's literal
    // character for character, punctuation included, or the lookup misses.
    static const QHash<QString, QString> table{
        {QStringLiteral("番茄钟"), QStringLiteral("Pomodoro")},
        {QStringLiteral("时长"), QStringLiteral("Duration")},
        {QStringLiteral("剩余时间"), QStringLiteral("Time left")},
        {QStringLiteral("停止响铃"), QStringLiteral("Stop")},
        {QStringLiteral("停止声音和菜单栏提醒，不影响当前计时"),
         QStringLiteral("Stops the sound and the menu bar alert; the timer keeps running")},
        {QStringLiteral("提前结束本次专注？"), QStringLiteral("End this focus early?")},
        {QStringLiteral("已专注的时间会保留，本次不计入完成次数，也不会开始休息。"),
         QStringLiteral("The time you focused is kept. This focus won't count as completed, and no rest will start.")},
        {QStringLiteral("结束专注"), QStringLiteral("End Focus")},
        {QStringLiteral("输入 1–480 分钟的整数"), QStringLiteral("Whole minutes, 1–480")},
        {QStringLiteral("今日专注"), QStringLiteral("Focus today")},
        {QStringLiteral("今天还没有专注记录"), QStringLiteral("No focus sessions today")},
        {QStringLiteral("专注完成"), QStringLiteral("Completed")},
        {QStringLiteral("提前结束"), QStringLiteral("Ended early")},
        {QStringLiteral("不足 1 分钟"), QStringLiteral("Under 1 min")},
    };
    // A miss goes on to the interface's common texts; "取消", which the stop question asks for, has
    // no entry here and takes that way.
    const auto found = table.constFind(chineseKey);
    return found != table.constEnd() ? *found : interfaceText(chineseKey, english);
}

QString plannedSummary(qint64 focusMinutes, qint64 restMinutes, bool english) {
    // Each arg() fills the lowest-numbered marker left, so the order of the calls counts: 25 and
    // then 5 give "Focus 25 min · Rest 5 min".
    return english ? QStringLiteral("Focus %1 min · Rest %2 min").arg(focusMinutes).arg(restMinutes)
                   : QStringLiteral("专注 %1 分钟 · 休息 %2 分钟").arg(focusMinutes).arg(restMinutes);
}

QString todayTotals(qint64 minutes, qint64 completions, bool english) {
    return english ? QStringLiteral("%1 min · %2 done").arg(minutes).arg(completions)
                   : QStringLiteral("%1 分钟 · %2 次").arg(minutes).arg(completions);
}

QString recordMinutes(qint64 minutes, bool english) {
    return english ? QStringLiteral("%1 min").arg(minutes) : QStringLiteral("%1 分钟").arg(minutes);
}

QString kindWord(PomodoroKind kind) {
    return kind == PomodoroKind::rest ? QStringLiteral("休息") : QStringLiteral("专注");
}

}  // namespace quillon::PomodoroPanelText
