/*
 * Cuts a tooltip's text into title and detail by scanning for line breaks, and turns a measured
 * line width into the width of the whole tooltip. Both functions depend on their arguments alone.
 */
#include "quick-launch/menubar/ShortcutTooltipText.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B) || c == QChar(0x0C) ||
           c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

ShortcutTooltipText ShortcutTooltipText::split(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && isLineBreak(text[start])) ++start;
    if (start == text.size()) return {text, std::nullopt};
    qsizetype end = start;
    while (end < text.size() && !isLineBreak(text[end])) ++end;
    ShortcutTooltipText result{text.mid(start, end - start), std::nullopt};
    // The rest after the one break that ends the title (a CR LF pair counts as one),
    // further breaks included.
    qsizetype restStart = std::min(end + 1, text.size());
    // For "A\r\nB" the title ends at index 1 and the rest starts at 3, giving "B"; without this
    // step the detail would begin with a stray line feed.
    if (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n')) ++restStart;
    const QString rest = text.mid(restStart);
    if (!rest.isEmpty()) result.detail = rest;
    return result;
}

double ShortcutTooltipText::width(double widestNaturalLineWidth, double offeredWidth) {
    const double content = std::ceil(widestNaturalLineWidth) + labelAllowance;
    // A line of 100.2 needs 101 + 6 + 20 = 127. Offered 300 it gets 127, offered 100 it gets 100,
    // and offered 10 it gets 40.
    const double limit = std::min(std::max(offeredWidth, minimumWidth), maximumWidth);
    return std::min(content + horizontalPadding, limit);
}

}  // namespace quillon
