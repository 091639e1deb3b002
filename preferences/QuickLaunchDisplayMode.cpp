/*
 * Gives each shortcut style a name for storage, a title and a description, and turns a stored name
 * back into a style. Reading accepts more names than writing produces: toJson goes through
 * caseName, so a style read under an older name is written back under its current one.
 */
#include "preferences/QuickLaunchDisplayMode.h"

namespace quillon {

// These texts are stored data, not labels. Renaming one makes records that hold the old text
// unreadable unless quickLaunchDisplayModeFromJson goes on accepting it.
QString caseName(QuickLaunchDisplayMode mode) {
    switch (mode) {
    case QuickLaunchDisplayMode::iconWithTooltip: return QStringLiteral("iconWithTooltip");
    case QuickLaunchDisplayMode::iconWithText: return QStringLiteral("iconWithText");
    case QuickLaunchDisplayMode::cornerLabel: return QStringLiteral("cornerLabel");
    }
    // Reached only by a value outside the enum, since each enumerator returns above; the result is
    // then a null string.
    return {};
}

QString title(QuickLaunchDisplayMode mode, bool english) {
    switch (mode) {
    case QuickLaunchDisplayMode::iconWithTooltip: return english ? QStringLiteral("Icon") : QStringLiteral("图标模式");
    case QuickLaunchDisplayMode::iconWithText: return english ? QStringLiteral("Icon and Text") : QStringLiteral("图文模式");
    case QuickLaunchDisplayMode::cornerLabel: return english ? QStringLiteral("Icon with Badge") : QStringLiteral("角标模式");
    }
    return {};
}

QString detail(QuickLaunchDisplayMode mode, bool english) {
    switch (mode) {
    case QuickLaunchDisplayMode::iconWithTooltip:
        return english ? QStringLiteral("Show the target immediately on hover, including while the app is in the background.")
                       : QStringLiteral("鼠标移到图标时立即显示目标，应用在后台时也有效。");
    case QuickLaunchDisplayMode::iconWithText:
        return english ? QStringLiteral("Show the name beside the icon. Long names are shortened; hover to see the full target.")
                       : QStringLiteral("名称显示在图标右侧。长名称自动省略，悬停查看完整目标。");
    case QuickLaunchDisplayMode::cornerLabel:
        return english ? QStringLiteral("Show a subtle rounded label at the lower right. Long names are shortened; hover for the full target.")
                       : QStringLiteral("右下角以轻透的全圆角角标显示名称。长名称自动省略，悬停查看完整目标。");
    }
    return {};
}

Json toJson(QuickLaunchDisplayMode mode) { return json::utf8(caseName(mode)); }

// The match is exact and case-sensitive. "underIcon" becomes iconWithText and is next written as
// "iconWithText", while "undericon" is refused.
QuickLaunchDisplayMode quickLaunchDisplayModeFromJson(const Json& value) {
    const QString name = json::toString(value, "quickLaunchDisplay");
    if (name == QLatin1String("iconWithTooltip") || name == QLatin1String("iconOnly")) {
        return QuickLaunchDisplayMode::iconWithTooltip;
    }
    if (name == QLatin1String("iconWithText") || name == QLatin1String("underIcon") ||
        name == QLatin1String("sharedType") || name == QLatin1String("nameOnly")) {
        return QuickLaunchDisplayMode::iconWithText;
    }
    if (name == QLatin1String("cornerLabel")) return QuickLaunchDisplayMode::cornerLabel;
    // corrupt throws and does not return, which is why no value follows.
    json::corrupt("Unknown shortcut display mode");
}

}  // namespace quillon
