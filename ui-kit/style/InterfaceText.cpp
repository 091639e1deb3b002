/*
 * Finds the English for interface words given in Chinese and escapes text for menus. The key is
 * also the Chinese wording, so it comes back unchanged when English is off or the table lacks it.
 */
#include "ui-kit/style/InterfaceText.h"

#include <QHash>

namespace quillon {

QString interfaceText(const QString& chineseKey, bool english) {
    if (!english) return chineseKey;
    // Built once, at the first call that asks for English.
    static const QHash<QString, QString> table{
        {QStringLiteral("取消"), QStringLiteral("Cancel")},
        {QStringLiteral("删除"), QStringLiteral("Delete")},
        {QStringLiteral("拖拽排序"), QStringLiteral("Drag to reorder")},
        {QStringLiteral("自定义…"), QStringLiteral("Custom…")},
        {QStringLiteral("分钟"), QStringLiteral("min")},
    };
    return table.value(chineseKey, chineseKey);
}

QString productTagline(bool english) {
    return english ? QStringLiteral("Small tools for every day, right in your menu bar.")
                   : QString::fromUtf8("日常小工具，尽在菜单栏。");
}

QString menuText(const QString& text) {
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace quillon
