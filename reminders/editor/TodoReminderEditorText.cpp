/*
 * Looks up the editor's English texts by their Chinese originals. Chinese returns the key
 * untouched; English tries the editor's own table first and then the shared interface texts, which
 * is the way a key such as 取消 takes.
 */
#include "reminders/editor/TodoReminderEditorText.h"

#include <QHash>

#include "ui-kit/style/InterfaceText.h"

namespace quillon::TodoReminderEditorText {

QString localized(const QString& key, bool english) {
    // Built once, on the first call, and shared by later ones.
    static const QHash<QString, QString> table{
        {QStringLiteral("1 分钟"), QStringLiteral("1 min")},
        {QStringLiteral("15 分钟"), QStringLiteral("15 min")},
        {QStringLiteral("1 小时"), QStringLiteral("1 hr")},
        {QStringLiteral("6 小时"), QStringLiteral("6 hr")},
        {QStringLiteral("24 小时"), QStringLiteral("24 hr")},
        {QStringLiteral("指定日期和时间…"), QStringLiteral("Choose Date and Time…")},
        {QStringLiteral("移除提醒"), QStringLiteral("Remove Reminder")},
        {QStringLiteral("时间"), QStringLiteral("Time")},
    };
    if (!english) return key;
    const auto found = table.constFind(key);
    return found != table.constEnd() ? *found : interfaceText(key, true);
}

}  // namespace quillon::TodoReminderEditorText
