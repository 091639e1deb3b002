/*
 * Turns a selection state, a prefix and a language flag into the duration selector's strings and
 * the lit state of its chips. Nothing is kept between calls, so a new selection or language shows
 * once the caller asks again.
 */
#include "ui-kit/controls/DurationSelectorText.h"

#include "ui-kit/style/InterfaceText.h"

namespace quillon {

bool DurationSelectorText::isPresetSelected(const DurationSelectionState& state, int preset) {
    // The first two checks matter when the minutes happen to equal a preset: with a custom length
    // of 25 chosen, the 25 chip stays unselected.
    return !state.draft && !state.customSelected && state.minutes == preset;
}

QString DurationSelectorText::chipLabel(int preset) { return QString::number(preset); }

QString DurationSelectorText::chipAccessibleName(const QString& prefix, int preset) {
    return prefix + QString::number(preset) + QStringLiteral(" 分钟");
}

QString DurationSelectorText::customTitle(std::optional<int> customMinutes, bool english) {
    if (!customMinutes) return interfaceText(QStringLiteral("自定义…"), english);
    return QString::number(*customMinutes) + (english ? QStringLiteral(" min") : QStringLiteral(" 分钟"));
}

QString DurationSelectorText::customToolTip(const QString& prefix) {
    // Trimmed, "专注 " gives "自定义专注时长"; chipAccessibleName keeps the space to part the prefix from
    // the number.
    return QStringLiteral("自定义") + prefix.trimmed() + QStringLiteral("时长");
}

QString DurationSelectorText::customAccessibleName(const QString& prefix, std::optional<int> customMinutes) {
    QString name = customToolTip(prefix);
    if (customMinutes) name += QStringLiteral("，当前 ") + QString::number(*customMinutes) + QStringLiteral(" 分钟，可编辑");
    return name;
}

QString DurationSelectorText::customInputAccessibleName(const QString& prefix) {
    return QStringLiteral("自定义") + prefix.trimmed() + QStringLiteral("分钟数");
}

QString DurationSelectorText::minutesWord(bool english) { return interfaceText(QStringLiteral("分钟"), english); }

}  // namespace quillon
