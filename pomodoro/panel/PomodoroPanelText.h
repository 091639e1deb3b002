#pragma once
// The English of the Pomodoro panel's translatable Chinese texts. A key without an
// entry (and every text in Chinese mode) is shown as it is; the number formats
// take their figures in order.
#include <QString>
#include <QtGlobal>

#include "pomodoro/model/PomodoroKind.h"

namespace quillon::PomodoroPanelText {

QString text(const QString& chineseKey, bool english);

// The Chinese key of a period's kind: "专注" or "休息".
QString kindWord(PomodoroKind kind);

// "专注 25 分钟 · 休息 5 分钟"
QString plannedSummary(qint64 focusMinutes, qint64 restMinutes, bool english);
// "50 分钟 · 2 次"
QString todayTotals(qint64 minutes, qint64 completions, bool english);
// "12 分钟"
QString recordMinutes(qint64 minutes, bool english);

}  // namespace quillon::PomodoroPanelText
