#pragma once
// The text and width rules of a shortcut tooltip: its title (the first non-empty
// line) and optional detail (everything after that line's break), and the width
// of the tooltip from its content and the room offered. Pure.
#include <QString>
#include <optional>

namespace quillon {

struct ShortcutTooltipText {
    static constexpr double minimumWidth = 40;
    static constexpr double maximumWidth = 420;
    static constexpr double horizontalPadding = 20;  // 10 on each side
    static constexpr double labelAllowance = 6;      // added to each line's natural width

    QString title;
    std::optional<QString> detail;

    // Leading line breaks are skipped; a text of line breaks only (or empty) is all title.
    static ShortcutTooltipText split(const QString& text);
    // The tooltip's width: the widest natural line width rounded up plus 6 plus 20,
    // at most the offered width, which itself counts as at least 40 and at most 420.
    static double width(double widestNaturalLineWidth, double offeredWidth);

    bool operator==(const ShortcutTooltipText&) const = default;
};

}  // namespace quillon
