#include "todo-panel/model/TodoPanelText.h"

#include <QHash>

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

QString todoPanelText(const QString& chineseKey, bool english) {
    if (!english) return chineseKey;
    static const QHash<QString, QString> table{
        {QStringLiteral("尚无已完成的待办"), QStringLiteral("No completed to-dos yet")},
        {QStringLiteral("倒计时"), QStringLiteral("Countdown")},
        {QStringLiteral("开始倒计时"), QStringLiteral("Start countdown")},
        {QStringLiteral("请输入 1–480 分钟的整数"), QStringLiteral("Enter a whole number from 1 to 480")},
        {QStringLiteral("1–480 分钟"), QStringLiteral("1–480 min")},
        {QStringLiteral("恢复"), QStringLiteral("Restore")},
        // The capsule is 96 points wide: "Stop Ringing" beside the glyph would need 98.5.
        // "Stop", as the Pomodoro panel says; the tooltip says what stops.
        {QStringLiteral("停止响铃"), QStringLiteral("Stop")},
        {QStringLiteral("停止声音，保留待处理提醒"), QStringLiteral("Stop the sound and keep pending reminders")},
        {QStringLiteral("完成排序"), QStringLiteral("Done")},
    };
    const auto found = table.constFind(chineseKey);
    return found != table.constEnd() ? *found : interfaceText(chineseKey, english);
}

}  // namespace quillon
