#pragma once
// The texts and selection rules of the duration selector, as pure functions.
// Visible texts follow the interface language; tooltips and spoken labels are
// Chinese, built from the owner's accessibility prefix (such as "倒计时 ").
#include <QString>
#include <optional>

#include "ui-kit/controls/DurationSelectionState.h"

namespace quillon {

struct DurationSelectorText {
    // A preset chip is selected when no draft is open, the custom length is not
    // the choice, and the preset equals the minutes.
    static bool isPresetSelected(const DurationSelectionState& state, int preset);

    static QString chipLabel(int preset);
    // The prefix unchanged (trailing space kept), the number, " 分钟".
    static QString chipAccessibleName(const QString& prefix, int preset);

    // "自定义…" until a custom length exists, then "N 分钟" (English "Custom…", "N min").
    static QString customTitle(std::optional<int> customMinutes, bool english);
    // "自定义" + trimmed prefix + "时长".
    static QString customToolTip(const QString& prefix);
    // The tooltip, plus "，当前 N 分钟，可编辑" when a custom length exists.
    static QString customAccessibleName(const QString& prefix, std::optional<int> customMinutes);
    // "自定义" + trimmed prefix + "分钟数".
    static QString customInputAccessibleName(const QString& prefix);
    // The unit after the open field: "分钟" (English "min").
    static QString minutesWord(bool english);

    static QString customIdentifier(const QString& identifierPrefix) { return identifierPrefix + QStringLiteral(".custom"); }
    static QString customInputIdentifier(const QString& identifierPrefix) {
        return identifierPrefix + QStringLiteral(".custom-input");
    }
};

}  // namespace quillon
